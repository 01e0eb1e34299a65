// Conversions of console argument values.
#include "velk/console/variable.h"

#include "velk/utils/string/stringstream.h"

namespace velk {

double CVariableString::GetNumber() const
{
    double number = 0.0;
    ConvertFromString(mText, number);
    return number;
}

void CVariableString::SetNumber(double number)
{
    // The text keeps six significant digits, so a number stored here may read back changed:
    // 1234567 becomes "1.23457e+06", which GetNumber returns as 1234570.
    mText = ConvertToString(number);
}

std::string CVariableNumber::GetString() const
{
    return ConvertToString(mNumber);
}

void CVariableNumber::SetString(const std::string& text)
{
    ConvertFromString(text, mNumber);
}

}  // namespace velk
