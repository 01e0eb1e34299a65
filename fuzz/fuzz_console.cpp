// Feeds arbitrary text to the console language, line by line, as a start-up
// script or a typed line would reach it: statements, namespaces, comments,
// argument lists and assignments. A command checks what it was given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "velk/console/console.h"

namespace {

struct CheckingCommand : velk::CConsoleCommand
{
    std::string Execute() override { return "no list"; }
    std::string Execute(velk::CConsoleArgs* args) override
    {
        if (args == nullptr)
            std::abort();
        std::string joined;
        for (std::size_t i = 0; i < args->Count(); ++i) {
            if (!args->IsType(i, velk::CVariable::kTypeNumber) &&
                !args->IsType(i, velk::CVariable::kTypeString))
                std::abort();
            joined += args->GetString(i);
        }
        args->PopFront();
        return joined;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckingCommand command;
    int number = 0;
    velk::CConsole console;
    console.AddCommand("f", &command);
    console.AddVarRef("n", &number);

    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string::size_type start = 0;
    while (start <= text.size()) {
        std::string::size_type end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        console.Execute(text.substr(start, end - start), (end - start) % 2 == 0);
        start = end + 1;
    }
    return 0;
}
