// Layout expressions over the string helpers and the expression calculator.
#include "velk/ui/layoutexpression.h"

#include <cmath>

#include "velk/ui/widget.h"
#include "velk/utils/calculator/calculator.h"
#include "velk/utils/string/stringhelpers.h"
#include "velk/utils/string/stringstream.h"

namespace velk::ui {

namespace {

// Computes layout coordinates from text. An expression first has its rectangle names replaced by
// numbers, the parent's before the widget's own, then goes through one shared calculator, and the
// double that comes back is truncated and clamped. Plain numbers skip the calculator and are read
// as a long long, which is clamped too. The calculator is a function-local static, built on first
// use and kept for later calls.
CCalculator<double>& LayoutCalculator()
{
    static CCalculator<double> calculator;
    return calculator;
}

// Replaces prefix.x, prefix.y, prefix.w and prefix.h, in this order.
std::string ReplaceRectNames(const std::string& prefix, const CRect<int>& rect,
                             std::string text)
{
    text = StringReplace(prefix + ".x", ConvertToString(rect.x), text);
    text = StringReplace(prefix + ".y", ConvertToString(rect.y), text);
    text = StringReplace(prefix + ".w", ConvertToString(rect.w), text);
    return StringReplace(prefix + ".h", ConvertToString(rect.h), text);
}

}  // namespace

int LimitToLayoutRange(long long value)
{
    if (value > kLayoutLimit)
        return kLayoutLimit;
    if (value < -kLayoutLimit)
        return -kLayoutLimit;
    return static_cast<int>(value);
}

int TruncateToLayoutRange(double value)
{
    const double truncated = std::trunc(value);
    // NaN compares false with both limits, so it must be caught here; casting it to int would be
    // undefined.
    if (std::isnan(truncated))
        return 0;
    if (truncated >= kLayoutLimit)
        return kLayoutLimit;
    if (truncated <= -kLayoutLimit)
        return -kLayoutLimit;
    return static_cast<int>(truncated);
}

bool IsNotANumber(const std::string& text)
{
    std::string trimmed = RemoveWhiteSpace(text);
    if (trimmed.empty())
        return false;
    // Just one sign is removed, and only when something follows: "-3" becomes "3" and passes,
    // while "-" stays whole and "--3" keeps a sign, so both count as expressions.
    if (trimmed.size() > 1 && (trimmed[0] == '-' || trimmed[0] == '+'))
        trimmed.erase(0, 1);
    return trimmed.find_first_not_of("1234567890.") != std::string::npos;
}

int EvaluateLayoutExpression(const std::string& expression, const CWidget* widget,
                             const CWidget* parent)
{
    std::string text = expression;
    if (parent != nullptr)
        text = ReplaceRectNames("parent", parent->GetRect(), text);
    if (widget != nullptr)
        text = ReplaceRectNames("this", widget->GetRect(), text);
    // Values a malformed expression left on the calculator's stack would
    // take part in the next widget's layout: every expression starts clean.
    CCalculator<double>& calculator = LayoutCalculator();
    calculator.Stack().clear();
    return TruncateToLayoutRange(calculator.Calculate(text));
}

int ReadLayoutNumber(const std::string& text)
{
    // Wider than int, so that a value such as 3000000000 reaches the clamp intact and becomes
    // 268435456.
    long long value = 0;
    ConvertFromString(text, value);
    return LimitToLayoutRange(value);
}

}  // namespace velk::ui
