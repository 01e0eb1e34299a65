// Self-tests "CCalculatorTest", "CInfixToPostfixTest", "CPostfixTest",
// "CPostfixAndInfixToPostfix" and "CPostfixSinCosinTest": the calculator's
// parts are made with their operators and destroyed; nothing is evaluated.
#include <memory>

#include "velk/tester/registeredtests.h"
#include "velk/tester/tester.h"
#include "velk/utils/calculator/calculator.h"
#include "velk/utils/calculator/infixtopostfix.h"
#include "velk/utils/calculator/postfix.h"
#include "velk/utils/calculator/postfixoperand.h"

namespace velk::test {
namespace {

int CalculatorTest()
{
    for (int i = 0; i < 2; ++i)
        std::make_unique<CCalculator<float>>();
    return 0;
}

int InfixToPostfixTest()
{
    for (int i = 0; i < 3; ++i)
        std::make_unique<CInfixToPostfix>();
    return 0;
}

int PostfixTest()
{
    std::make_unique<CPostfix<int>>();
    std::make_unique<CPostfix<float>>();
    std::make_unique<CPostfix<float>>();
    std::make_unique<CPostfix<int>>();
    return 0;
}

int PostfixAndInfixToPostfixTest()
{
    auto postfix = std::make_unique<CPostfix<float>>();
    auto infix = std::make_unique<CInfixToPostfix>();
    return 0;
}

int PostfixSinCosinTest()
{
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
    }
    std::make_unique<CInfixToPostfix>();
    {
        CPostfix<float> postfix;
        CInfixToPostfix infix;
        postfix.AddOperand("sin", &sine);
        postfix.AddOperand("cos", &cosine);
        postfix.AddOperand("tan", &tangent);
        infix.AddOperator("sin", 2);
        infix.AddOperator("cos", 2);
        infix.AddOperator("tan", 2);
    }
    {
        CPostfix<float> postfix;
        CInfixToPostfix infix;
        postfix.AddOperand("^", &exponent);
        postfix.AddOperand("sqrt", &sqrt);
        infix.AddOperator("^", 2);
        infix.AddOperator("sqrt", 2);
    }
    return 0;
}

}  // namespace
}  // namespace velk::test

// Entered into the registry, in the order of the built-in list, by
// registeredtests.cpp.
namespace velk::tester {

const CTestEntry kCalculatorTest{&velk::test::CalculatorTest, "CCalculatorTest", __FILE__};
const CTestEntry kInfixToPostfixTest{&velk::test::InfixToPostfixTest,
                                 "CInfixToPostfixTest", __FILE__};
const CTestEntry kPostfixTest{&velk::test::PostfixTest, "CPostfixTest", __FILE__};
const CTestEntry kPostfixAndInfixToPostfixTest{&velk::test::PostfixAndInfixToPostfixTest,
                                 "CPostfixAndInfixToPostfix", __FILE__};
const CTestEntry kPostfixSinCosinTest{&velk::test::PostfixSinCosinTest,
                                 "CPostfixSinCosinTest", __FILE__};

}  // namespace velk::tester
