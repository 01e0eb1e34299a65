// The "basic" command library: what a start-up script needs to build the
// running system. Loaded into the main console when it is made.
//
//     quit()                                  the loop ends after this pass
//     load(file)                              runs a script in the main console
//     taskload(library)                       registers a library's task types
//     starttask(type [, name] [, priority] [, start-up parameters...])
//     pausetask(name)  resumetask(name)  stoptask(name)
//
// Missing or wrongly typed arguments give the usage text; errors of the task
// commands go to the log.
#ifndef VELK_CONSOLE_BASICCOMMANDS_H
#define VELK_CONSOLE_BASICCOMMANDS_H

#include <string>
#include <utility>

#include "velk/console/consolecommand.h"

namespace velk {

// Asks the kernel to quit; "bye bye", with or without arguments.
class CConsoleCmdQuit : public CConsoleCommand
{
public:
    std::string Execute() override;
};

// A command whose first argument must be a string: without one it answers
// its usage text, else it runs with that string.
class CConsoleCmdWithName : public CConsoleCommand
{
public:
    std::string Execute() override { return mUsage; }
    std::string Execute(CConsoleArgs* args) override;

protected:
    explicit CConsoleCmdWithName(std::string usage) : mUsage(std::move(usage)) {}
    virtual std::string Run(const std::string& name) = 0;

private:
    std::string mUsage;
};

// Runs a file in the main console, whichever console got the line.
class CConsoleCmdLoad : public CConsoleCmdWithName
{
public:
    CConsoleCmdLoad();

protected:
    std::string Run(const std::string& fileName) override;
};

class CConsoleCmdTaskLoad : public CConsoleCmdWithName
{
public:
    CConsoleCmdTaskLoad();

protected:
    std::string Run(const std::string& library) override;
};

// Type, then optionally a name (a string; default the type), a priority (a
// number, truncated toward zero; default 100), and start-up parameters. Says
// "<type> started" or "failed to start <type>".
class CConsoleCmdStartTask : public CConsoleCommand
{
public:
    std::string Execute() override;
    std::string Execute(CConsoleArgs* args) override;
};

class CConsoleCmdPauseTask : public CConsoleCmdWithName
{
public:
    CConsoleCmdPauseTask();

protected:
    std::string Run(const std::string& name) override;
};

class CConsoleCmdResumeTask : public CConsoleCmdWithName
{
public:
    CConsoleCmdResumeTask();

protected:
    std::string Run(const std::string& name) override;
};

class CConsoleCmdStopTask : public CConsoleCmdWithName
{
public:
    CConsoleCmdStopTask();

protected:
    std::string Run(const std::string& name) override;
};

// Fills the library "basic"; only the first call of a run does anything.
void RegisterBasicCommands();

}  // namespace velk

#endif
