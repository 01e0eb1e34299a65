// The argument list of one console call: an ordered list of owned values
// (texts and numbers). Commands receive it, and every task started from the
// console receives what is left of it as its start-up parameters.
#ifndef VELK_CONSOLE_CONSOLEARGS_H
#define VELK_CONSOLE_CONSOLEARGS_H

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "velk/console/variable.h"

namespace velk {

class CConsoleArgs
{
public:
    CConsoleArgs() = default;
    CConsoleArgs(const CConsoleArgs&) = delete;
    CConsoleArgs& operator=(const CConsoleArgs&) = delete;
    CConsoleArgs(CConsoleArgs&&) = default;
    CConsoleArgs& operator=(CConsoleArgs&&) = default;

    std::size_t Count() const { return mValues.size(); }
    bool Empty() const { return mValues.empty(); }

    // Argument i; i must be less than Count() (checked by assertion).
    CVariable& At(std::size_t i);
    const CVariable& At(std::size_t i) const;

    // The type of argument i (CVariable::kTypeString or kTypeNumber); 0 and
    // false for an i past the end, so a command may test before it counts.
    int GetType(std::size_t i) const;
    bool IsType(std::size_t i, int type) const;

    // Argument i read as a number or a text; i must be less than Count().
    double GetNumber(std::size_t i) const { return At(i).GetNumber(); }
    std::string GetString(std::size_t i) const { return At(i).GetString(); }
    // Argument i read as a number, truncated toward zero and held inside the
    // range of int (console input may hold any number of digits); NaN gives 0.
    int GetInt(std::size_t i) const;

    void AddString(const std::string& text);
    void AddNumber(double number);

    // Deletes argument 0; the others move down one place. Nothing on an
    // empty list.
    void PopFront();
    void DeleteAll() { mValues.clear(); }

private:
    std::vector<std::unique_ptr<CVariable>> mValues;  // owned
};

}  // namespace velk

#endif
