// The expression calculator: infix text with + - * / ^, round brackets and
// the functions sin, cos, tan and sqrt (radians), evaluated in T. There are
// no variables: callers replace names by numbers in the text first. Words
// left in the text are skipped. Available for T = int, float and double.
//
//     velk::CCalculator<double> calculator;
//     calculator.Calculate("800 / 10 + 5");   // 85
#ifndef VELK_UTILS_CALCULATOR_CALCULATOR_H
#define VELK_UTILS_CALCULATOR_CALCULATOR_H

#include <string>

#include "velk/utils/calculator/infixtopostfix.h"
#include "velk/utils/calculator/postfix.h"
#include "velk/utils/calculator/postfixoperand.h"

namespace velk {

template <class T>
class CCalculator : public CPostfix<T>
{
public:
    // Adds sin, cos, tan, sqrt and ^, all of priority 2 (above * and /).
    CCalculator();

    // 0 for the empty expression; otherwise the value of its postfix form.
    // Division by zero gives 0. The value stack persists: what a malformed
    // expression leaves under its result is used by the next call.
    T Calculate(const std::string& expression);

private:
    CInfixToPostfix mConverter;
    PostfixOperandSine<T> mSine;
    PostfixOperandCosine<T> mCosine;
    PostfixOperandTangent<T> mTangent;
    PostfixOperandSqrt<T> mSqrt;
    PostfixOperandExponent<T> mExponent;
};

}  // namespace velk

#endif
