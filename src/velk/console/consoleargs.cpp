// The console argument list.
#include "velk/console/consoleargs.h"

#include <cassert>
#include <cmath>
#include <limits>

namespace velk {

CVariable& CConsoleArgs::At(std::size_t i)
{
    assert(i < mValues.size());
    return *mValues[i];
}

const CVariable& CConsoleArgs::At(std::size_t i) const
{
    assert(i < mValues.size());
    return *mValues[i];
}

int CConsoleArgs::GetType(std::size_t i) const
{
    return i < mValues.size() ? mValues[i]->GetType() : 0;
}

bool CConsoleArgs::IsType(std::size_t i, int type) const
{
    return i < mValues.size() && mValues[i]->IsType(type);
}

int CConsoleArgs::GetInt(std::size_t i) const
{
    const double number = GetNumber(i);
    // NaN compares false with both bounds below, so without this test it would reach the cast,
    // where the conversion is undefined.
    if (std::isnan(number))
        return 0;
    // The bounds come before the cast because converting an out-of-range double to int is
    // undefined: 1e12 gives 2147483647, while -3.7 passes both tests and becomes -3.
    if (number >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (number <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(number);
}

void CConsoleArgs::AddString(const std::string& text)
{
    mValues.push_back(std::make_unique<CVariableString>(text));
}

void CConsoleArgs::AddNumber(double number)
{
    mValues.push_back(std::make_unique<CVariableNumber>(number));
}

void CConsoleArgs::PopFront()
{
    // Erasing begin() of an empty vector is undefined. Only the owning pointers move, so
    // references to the remaining values stay valid.
    if (!mValues.empty())
        mValues.erase(mValues.begin());
}

}  // namespace velk
