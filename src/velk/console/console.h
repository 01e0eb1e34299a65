// A console: a table of commands, a table of owned string variables and the
// line language that drives every configurable thing of the engine (the
// start-up script, key bindings, the developer console, sound requests).
//
//     blank or "// comment"     nothing, result ""
//     a = 1; b = 2              each statement in turn, results "1\n2\n"
//     Audio::PlayEffect("x")    the statement run in the namespace Audio
//     quit  or  quit()          a command, without or with an argument list
//     name = expression         assignment; result the new value
//     anything else             a variable's value, else the text itself
//
// ";", "::" and "//" inside double quotes do not count. Names of commands and
// variables are upper-cased unless the console is case-sensitive. The
// language has no error messages of its own: bad lines come back as text.
#ifndef VELK_CONSOLE_CONSOLE_H
#define VELK_CONSOLE_CONSOLE_H

#include <map>
#include <memory>
#include <string>

#include "velk/console/consoleargs.h"
#include "velk/console/consolecommand.h"
#include "velk/utils/containers/anycontainer/varref.h"

namespace velk {

class CConsole
{
public:
    using CommandTable = std::map<std::string, CConsoleCommand*>;

    // Files that run files (by "load") deeper than this are not opened.
    static constexpr int kMaxFileNesting = 32;
    // Assignments whose values are assignments (a = b = ... = 1) deeper than
    // this are refused as a whole; each level would take stack and a copy
    // of the rest of the line.
    static constexpr int kMaxAssignmentNesting = 256;

    CConsole() = default;
    // Deletes the variables; the commands are left alone.
    virtual ~CConsole();

    CConsole(const CConsole&) = delete;
    CConsole& operator=(const CConsole&) = delete;

    // Runs one line and returns its result text. The plain console ignores
    // echo; the main console logs echoed lines and their results.
    virtual std::string Execute(const std::string& line, bool echo);

    // Runs every line of a text file in turn (a "\r" before the line feed is
    // dropped; a last line without a line feed runs too), dropping the
    // results. A file that cannot be opened runs nothing and gives ""; a
    // folder, a pipe or a device in its place runs nothing either, with an
    // "[ERROR] " log line (a pipe would block the open for good). Files
    // nested deeper than kMaxFileNesting are refused with an "[ERROR] " log
    // line and an error text, so a script that loads itself ends.
    virtual std::string ExecuteFile(const std::string& fileName);

    // What a line that names no command means: an assignment when it has an
    // "=" outside quotes, else a variable read or the trimmed text itself.
    // commandName is the name Execute looked up in vain (unused here). A
    // chain of assignments nested deeper than kMaxAssignmentNesting assigns
    // nothing, gives "" and one "[ERROR] " log line.
    virtual std::string Evaluate(const std::string& line, const std::string& commandName);

    // Enters a command (not owned; it must outlive the console), replacing
    // the one of that name. RemoveCommand does not delete it.
    virtual void AddCommand(const std::string& name, CConsoleCommand* command);
    virtual void RemoveCommand(const std::string& name);
    // The command of that name, or null.
    virtual CConsoleCommand* GetCommand(const std::string& name) const;

    // Names already stored keep the form they were stored in.
    virtual void SetCaseSensitive(bool caseSensitive) { mCaseSensitive = caseSensitive; }
    virtual bool IsCaseSensitive() const { return mCaseSensitive; }

    // A copy of the command table, by name key.
    virtual CommandTable GetCommands() const { return mCommands; }

    // The text before the first "(" (the whole line without one), untrimmed.
    virtual std::string GetCommandName(const std::string& line) const;
    // Whether the line has "::", ";" or "//" outside quotes, or is blank.
    virtual bool IsScript(const std::string& line) const;
    // Runs a line that IsScript: comments, ";"-separated statements and
    // namespace statements.
    virtual std::string ExecuteScript(const std::string& line);
    // Runs a statement in a namespace; the plain console ignores the
    // namespace and runs the statement itself.
    virtual std::string ExecuteInNamespace(const std::string& nameSpace,
                                           const std::string& statement);

    // The arguments between the first "(" and the last ")" split at commas
    // outside quotes; null when the line lacks either parenthesis. A piece
    // of only "0123456789.+-" is a number (0 when it reads as none), any
    // other a string, without its outer double quotes. Owned by the caller.
    static std::unique_ptr<CConsoleArgs> ParseArguments(const std::string& line);

    // Enters a variable, deleting one of the same name; the console owns it.
    void AddVariable(const std::string& name, CVarRefBase* variable);
    void RemoveVariable(const std::string& name);
    // The variable of that name, or null. Owned by the console.
    CVarRefBase* FindVariable(const std::string& name) const;
    // Writes the variable, making a string variable when there is none. A
    // reference to a program variable converts and honours read-only.
    void SetVariable(const std::string& name, const std::string& text);
    // Its value, or "" when there is none.
    std::string GetVariableValue(const std::string& name) const;

    // Makes a program variable reachable as a console variable: assigning
    // to it writes *target. The target must outlive the console.
    template <class T>
    void AddVarRef(const std::string& name, T* target)
    {
        AddVariable(name, new CVarRef<T>(target, name));
    }

private:
    std::string Key(const std::string& name) const;

    CommandTable mCommands;  // commands not owned
    std::map<std::string, std::unique_ptr<CVarRefBase>> mVariables;  // owned
    bool mCaseSensitive = false;
    int mFileNesting = 0;  // files being run by ExecuteFile right now
    int mAssignmentNesting = 0;  // assignments whose value is being worked out
    bool mAssignmentRefused = false;  // the chain in progress went too deep
};

}  // namespace velk

#endif
