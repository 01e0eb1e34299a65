// Self-tests "CCalculatorTest", "CInfixToPostfixTest", "CPostfixTest",
// "CPostfixAndInfixToPostfix" and "CPostfixSinCosinTest": the calculator
// and its parts, each made with its operators, asked for known results and
// destroyed.
#include <cmath>
#include <memory>
#include <string>

#include "velk/tester/registeredtests.h"
#include "velk/tester/selftest.h"
#include "velk/tester/tester.h"
#include "velk/utils/calculator/calculator.h"
#include "velk/utils/calculator/infixtopostfix.h"
#include "velk/utils/calculator/postfix.h"
#include "velk/utils/calculator/postfixoperand.h"

namespace velk::test {
namespace {

// The tolerance is absolute and the comparison strict. A NaN on either side compares false, so it
// counts as not near.
bool Near(float value, float expected)
{
    return std::fabs(value - expected) < 0.0001f;
}

// CalculatorTest checks infix against value and InfixToPostfixTest checks infix against postfix,
// so a new row must be right in both columns.
struct CInfixCase
{
    const char* infix;
    // Compared as exact text, so single blanks between tokens and a sign joined to its number, as
    // in "-3", are part of the expected result.
    const char* postfix;
    // "2^3^2" has 64 because the left pair goes first: 2^3 is 8 and 8^2 is 64, where right
    // association would give 512.
    float value;
};

// Precedence, left association, brackets, signs and functions.
const CInfixCase kInfixCases[] = {
    {"1+2*3", "1 2 3 * +", 7.0f},
    {"(1+2)*3", "1 2 + 3 *", 9.0f},
    {"8/2/2", "8 2 / 2 /", 2.0f},
    {"2^3^2", "2 3 ^ 2 ^", 64.0f},
    {"-3*2", "-3 2 *", -6.0f},
    {"2*- 3", "2 -3 *", -6.0f},
    {"2-3", "2 3 -", -1.0f},
    {"2*sin(0)+1", "2 0 sin * 1 +", 1.0f},
    {"sqrt(16)", "16 sqrt", 4.0f},
    {"7/2", "7 2 /", 3.5f},
};

int CalculatorTest()
{
    // The second pass builds a new calculator after the first is destroyed, so anything the first
    // left behind would show.
    for (int i = 0; i < 2; ++i) {
        auto calculator = std::make_unique<CCalculator<float>>();
        // One calculator takes the whole table in turn, so leftovers of one expression would spoil
        // the next. No functions are added here: the calculator has to know them by itself.
        for (const CInfixCase& c : kInfixCases)
            VELK_SELFTEST_CHECK(Near(calculator->Calculate(c.infix), c.value));
        VELK_SELFTEST_CHECK(calculator->Calculate("") == 0.0f);
        // Division by zero is expected to yield exactly zero, not the infinity of plain float
        // division.
        VELK_SELFTEST_CHECK(calculator->Calculate("1/0") == 0.0f);
        VELK_SELFTEST_CHECK(Near(calculator->Calculate("cos(0)+tan(0)"), 1.0f));
    }
    return 0;
}

// The converter as a calculator makes it: the functions bind above * and /.
void AddFunctions(CInfixToPostfix& converter)
{
    // "^" gets the same priority as the named functions, so "2*sin(0)+1" places sin ahead of the
    // "*".
    for (const char* function : {"sin", "cos", "tan", "sqrt", "^"})
        converter.AddOperator(function, 2);
}

int InfixToPostfixTest()
{
    for (int i = 0; i < 3; ++i) {
        auto converter = std::make_unique<CInfixToPostfix>();
        // These two checks come before AddFunctions, since a new converter must already rank the
        // basic arithmetic operators.
        VELK_SELFTEST_CHECK(converter->GetPriority("*") > converter->GetPriority("+"));
        VELK_SELFTEST_CHECK(converter->Convert("1+2*3") == "1 2 3 * +");
        // Has to precede the table, whose rows use "^", sin and sqrt.
        AddFunctions(*converter);
        for (const CInfixCase& c : kInfixCases)
            VELK_SELFTEST_CHECK(converter->Convert(c.infix) == c.postfix);
    }
    return 0;
}

int PostfixTest()
{
    {
        auto evaluator = std::make_unique<CPostfix<int>>();
        // 2 and 3 are multiplied first, giving 6, and adding the 1 that waited gives 7.
        VELK_SELFTEST_CHECK(evaluator->Evaluate("1 2 3 * +") == 7);
        VELK_SELFTEST_CHECK(evaluator->Evaluate("7 2 /") == 3);  // ints truncate
    }
    for (int i = 0; i < 2; ++i) {
        auto evaluator = std::make_unique<CPostfix<float>>();
        // The same text gives 3 in the int evaluator above, so the template argument decides how
        // division behaves.
        VELK_SELFTEST_CHECK(Near(evaluator->Evaluate("7 2 /"), 3.5f));
        // 1.5 times 2 is 3, and 3 minus 4 is -1: the operand written first is the left side of the
        // minus.
        VELK_SELFTEST_CHECK(Near(evaluator->Evaluate("1.5 2 * 4 -"), -1.0f));
    }
    auto evaluator = std::make_unique<CPostfix<int>>();
    // An int division by zero is undefined in C++, so the evaluator has to catch it before
    // dividing. The expected answer is zero, as for empty text.
    VELK_SELFTEST_CHECK(evaluator->Evaluate("1 0 /") == 0);
    VELK_SELFTEST_CHECK(evaluator->Evaluate("") == 0);
    return 0;
}

int PostfixAndInfixToPostfixTest()
{
    auto postfix = std::make_unique<CPostfix<float>>();
    auto infix = std::make_unique<CInfixToPostfix>();
    VELK_SELFTEST_CHECK(Near(postfix->Evaluate(infix->Convert("(1+2)*3")), 9.0f));
    // 4/2 is taken first, so 10 minus 2 gives 8; working from left to right would give 3.
    VELK_SELFTEST_CHECK(Near(postfix->Evaluate(infix->Convert("10-4/2")), 8.0f));
    return 0;
}

int PostfixSinCosinTest()
{
    // These are local objects handed over by address, so an evaluator must not delete them.
    // Declared outside the blocks, they outlive each evaluator and serve more than one.
    PostfixOperandSine<float> sine;
    PostfixOperandCosine<float> cosine;
    PostfixOperandTangent<float> tangent;
    PostfixOperandExponent<float> exponent;
    PostfixOperandSqrt<float> sqrt;
    {
        CPostfix<float> postfix;
        postfix.AddOperand("sin", &sine);
        postfix.AddOperand("cos", &cosine);
        postfix.AddOperand("tan", &tangent);
        VELK_SELFTEST_CHECK(Near(postfix.Evaluate("0 sin"), 0.0f));
        VELK_SELFTEST_CHECK(Near(postfix.Evaluate("0 cos"), 1.0f));
        VELK_SELFTEST_CHECK(Near(postfix.Evaluate("1 tan"), std::tan(1.0f)));
    }
    // The temporary converter is made and destroyed within this statement, without having been
    // given an operator or any text.
    std::make_unique<CInfixToPostfix>();
    {
        // A function must be entered on both sides under the same name: the converter needs its
        // priority to order the tokens, the evaluator needs the object that computes it.
        CPostfix<float> postfix;
        CInfixToPostfix infix;
        postfix.AddOperand("sin", &sine);
        postfix.AddOperand("cos", &cosine);
        postfix.AddOperand("tan", &tangent);
        infix.AddOperator("sin", 2);
        infix.AddOperator("cos", 2);
        infix.AddOperator("tan", 2);
        VELK_SELFTEST_CHECK(Near(postfix.Evaluate(infix.Convert("2*sin(1)+cos(0)")),
                                 2.0f * std::sin(1.0f) + 1.0f));
    }
    {
        CPostfix<float> postfix;
        CInfixToPostfix infix;
        postfix.AddOperand("^", &exponent);
        postfix.AddOperand("sqrt", &sqrt);
        infix.AddOperator("^", 2);
        infix.AddOperator("sqrt", 2);
        // 2^3 is 8 and the root of 16 is 4, together 12.
        VELK_SELFTEST_CHECK(Near(postfix.Evaluate(infix.Convert("2^3+sqrt(16)")), 12.0f));
    }
    return 0;
}

}  // namespace
}  // namespace velk::test

// Entered into the registry, in the order of the built-in list, by
// registeredtests.cpp.
namespace velk::tester {

// A const at namespace scope stays local to its file unless declared extern beforehand, so the
// registry in registeredtests.cpp depends on such a declaration for each entry.
const CTestEntry kCalculatorTest{&velk::test::CalculatorTest, "CCalculatorTest", __FILE__};
const CTestEntry kInfixToPostfixTest{&velk::test::InfixToPostfixTest,
                                 "CInfixToPostfixTest", __FILE__};
const CTestEntry kPostfixTest{&velk::test::PostfixTest, "CPostfixTest", __FILE__};
const CTestEntry kPostfixAndInfixToPostfixTest{&velk::test::PostfixAndInfixToPostfixTest,
                                 "CPostfixAndInfixToPostfix", __FILE__};
const CTestEntry kPostfixSinCosinTest{&velk::test::PostfixSinCosinTest,
                                 "CPostfixSinCosinTest", __FILE__};

}  // namespace velk::tester
