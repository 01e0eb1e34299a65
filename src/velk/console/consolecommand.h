// A verb of the console language. A console keeps pointers to the commands
// it knows and never deletes them; a command must outlive every console and
// command library that holds it.
//
//     class CCmdHello : public CConsoleCommand {
//         std::string Execute() override { return "Error: Hello( name ) needs a name."; }
//         std::string Execute(CConsoleArgs* args) override { ... }
//     };
//
// Commands throw nothing: they return "" on success or a usage or error
// text, and check the number and type of their arguments before reading
// them.
#ifndef VELK_CONSOLE_CONSOLECOMMAND_H
#define VELK_CONSOLE_CONSOLECOMMAND_H

#include <string>

#include "velk/console/consoleargs.h"

namespace velk {

class CConsoleCommand
{
public:
    virtual ~CConsoleCommand() = default;

    // The command called with parentheses. The console passes a list (maybe
    // empty) and deletes it afterwards, with whatever the command left in
    // it. A command whose Execute() forwards here gets null, so such a
    // command must accept a missing list. By default runs Execute().
    virtual std::string Execute(CConsoleArgs* args)
    {
        (void)args;
        return Execute();
    }

    // The command named without parentheses; most return their usage text.
    virtual std::string Execute() = 0;
};

}  // namespace velk

#endif
