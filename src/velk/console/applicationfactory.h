// The owner of the main console, into which the start-up script and every
// console line of the system go, the maker of further consoles for tasks
// that own commands, and the hand that gives out the log.
//
// Made on first use (by the task factory, before the program's entry);
// deleted by the application object, which deletes the main console and
// the log with it.
#ifndef VELK_CONSOLE_APPLICATIONFACTORY_H
#define VELK_CONSOLE_APPLICATIONFACTORY_H

#include <memory>

#include "velk/designpatterns/singleton.h"

namespace velk {

class CConsole;
class CLog;

class CApplicationFactory : public CStaticSingleton<CApplicationFactory>
{
public:
    // The maker of consoles of kind T.
    template <class T>
    class CTemplateMaker
    {
    public:
        virtual ~CTemplateMaker() = default;
        // A new, empty console; the caller owns it.
        virtual T* Create() = 0;
    };

    template <class C>
    class CConsoleMaker : public CTemplateMaker<CConsole>
    {
    public:
        CConsole* Create() override { return new C; }
    };

    // Makes its consoles as console bridges.
    CApplicationFactory();
    // Deletes the console maker, the main console and the log.
    ~CApplicationFactory() override;

    CApplicationFactory(const CApplicationFactory&) = delete;
    CApplicationFactory& operator=(const CApplicationFactory&) = delete;

    // The main console, made on the first call with the "basic" commands
    // loaded. Owned by the factory.
    CConsole* GetConsole();
    // A new console without commands or variables (no "basic" either); the
    // caller owns it. Tasks make their command namespaces with it.
    CConsole* CreateConsole();
    // The log singleton.
    CLog* GetLog();

private:
    std::unique_ptr<CConsole> mMainConsole;  // owned, null until asked for
    std::unique_ptr<CTemplateMaker<CConsole>> mConsoleMaker;  // owned
};

}  // namespace velk

#endif
