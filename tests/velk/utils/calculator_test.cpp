/*
 * Checks a calculator that works in two steps: CInfixToPostfix turns an expression into
 * space-separated postfix, and CPostfix evaluates that on a stack. CCalculator takes the infix
 * text directly and also knows powers and functions. Malformed input gives a number rather than an
 * error. Two kinds of state outlast a call and shape the tests: the type of the last token, which
 * converters share, and values left on an evaluator's stack.
 */
#include "velk/utils/calculator/calculator.h"

#include <climits>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace {

using TokenType = velk::CInfixToPostfix::TokenType;

// Operators of equal rank group from the left, so 2^3^2 is (2^3)^2 = 64. A minus with only one
// operand takes it from 0, which makes "3-" equal -3. The int calculator truncates its operands
// and results: 1.5*2 becomes 1*2 = 2.
TEST(Calculator, ResultsInEveryType)
{
    const struct
    {
        const char* expression;
        int asInt;
        double asReal;  // float and double
    } cases[] = {
        {"", 0, 0},
        {"   ", 0, 0},
        {"1+2*3", 7, 7},
        {"(1+2)*3", 9, 9},
        {"2^3^2", 64, 64},
        {"8/2/2", 2, 2},
        {"-3*2", -6, -6},
        {"2*-3", -6, -6},
        {"2*- 3", -6, -6},
        {"2*-\t3", -6, -6},
        {"2-3", -1, -1},
        {"(-3)", -3, -3},
        {"3-", -3, -3},
        {"-(2+1)", -3, -3},
        {"--3", 0, 0},  // a doubled sign does not parse as a number
        {"sin(0)", 0, 0},
        {"cos(0)", 1, 1},
        {"tan(0)", 0, 0},
        {"sqrt(16)", 4, 4},
        {"2*sin(0)+1", 1, 1},
        {"sin()", 0, 0},
        {"2^3*2", 16, 16},
        {"2*3^2", 18, 18},
        {"1/0", 0, 0},
        {"0/0", 0, 0},
        {"x+1", 1, 1},
        {"(1+2", 3, 3},
        {"1+2)", 3, 3},
        {"  1 +  2 ", 3, 3},
        {"+3", 3, 3},
        {"*3", 0, 0},  // a lone factor is dropped
        {"3*", 0, 0},
        {"-", 0, 0},
        {".", 0, 0},
        {"7/2", 3, 3.5},
        {"-7/2", -3, -3.5},
        {"1.5*2", 2, 3},
        {"2^-1", 0, 0.5},
        {"sin(1)", 0, 0.841470984807897},
        {"sqrt(2)", 1, 1.414213562373095},
        {"cos(3.14159265)", 0, -1},  // int: cos(3) truncated
        {"800 / 10 + 5", 85, 85},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("expression \"") + c.expression + "\"");
        // A new calculator for each expression keeps leftover stack values out of the next result.
        EXPECT_EQ(velk::CCalculator<int>().Calculate(c.expression), c.asInt);
        EXPECT_NEAR(velk::CCalculator<float>().Calculate(c.expression), c.asReal, 1e-5);
        EXPECT_NEAR(velk::CCalculator<double>().Calculate(c.expression), c.asReal, 1e-12);
    }
}

TEST(Calculator, PostfixForms)
{
    velk::CInfixToPostfix converter;
    // Functions and the power rank above *, which has priority 1, so 2*sin(1) applies sin before
    // the product.
    for (const char* function : {"sin", "cos", "tan", "sqrt", "^"})
        converter.AddOperator(function, 2);
    const struct
    {
        const char* infix;
        const char* postfix;
    } cases[] = {
        {"1+2*3", "1 2 3 * +"},
        {"(1+2)*3", "1 2 + 3 *"},
        {"2^3^2", "2 3 ^ 2 ^"},
        {"2*sin(1)", "2 1 sin *"},
        {"-3*2", "-3 2 *"},
        {"2*- 3", "2 -3 *"},
        {"3-", "3 -"},
        {"(1+2", "1 2 + ("},
        {"1+2)", "1 2 +"},
        {"a b+c", "a b c +"},
        {"-sin(2)", "2 sin -"},
        {"- -\t+4", "--+4"},
        {"-(", "( -"},
        {"- - -(1)", "- - 1 -"},
        {"-(-3)", "-3 -"},
        {"", ""},
        {" \t ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(converter.Convert(c.infix), c.postfix) << "infix \"" << c.infix << "\"";
}

TEST(Calculator, SignsDependOnTheLastTokenOfAnyConverter)
{
    velk::CInfixToPostfix first, second;
    TokenType type = TokenType::None;
    // The order of these calls matters: whether a minus is a sign or an operator depends on the
    // token read before, even if the other converter read it. After None or an operator it joins
    // the number; after an operand it stands alone.
    first.Convert("2");  // ends with the type None
    EXPECT_EQ(second.GetNextToken("-3", type), "-3");
    EXPECT_EQ(type, TokenType::Operand);
    // The last token read, an operand, makes the next minus an operator.
    EXPECT_EQ(first.GetNextToken("- 3", type), "-");
    EXPECT_EQ(type, TokenType::Operator);
    EXPECT_EQ(second.GetNextToken("- 3", type), "-3");
    EXPECT_EQ(second.GetNextToken("(", type), "(");
    EXPECT_EQ(type, TokenType::OpenBracket);
    EXPECT_EQ(first.GetNextToken("+x)", type), "+x");
    EXPECT_EQ(second.GetNextToken("  ) 1", type), ")");
    EXPECT_EQ(type, TokenType::CloseBracket);
    EXPECT_EQ(second.GetNextToken(" \t", type), "");
    EXPECT_EQ(type, TokenType::None);
}

TEST(Calculator, OperatorRegistrationKeepsTheFirst)
{
    velk::CInfixToPostfix converter;
    EXPECT_EQ(converter.GetPriority("*"), 1);
    EXPECT_EQ(converter.GetPriority("%"), 0);
    // A second registration of the same name is ignored, so * keeps 1.
    converter.AddOperator("*", 0);
    EXPECT_EQ(converter.GetPriority("*"), 1);
    EXPECT_TRUE(converter.IsSign("-"));
    EXPECT_FALSE(converter.IsSign("*"));
    EXPECT_FALSE(converter.IsSign("-3"));

    // Changes the top of the stack in place and leaves an empty stack alone.
    struct Negate : velk::IPostfixOperand<int>
    {
        void Execute(velk::CPostfix<int>& evaluator) override
        {
            if (!evaluator.Stack().empty())
                evaluator.Stack().back() = -evaluator.Stack().back();
        }
    } negate;
    velk::CPostfix<int> evaluator;
    evaluator.AddOperand("neg", &negate);
    // The built-in + stays: had negate replaced it, "1 2 +" would give -2 instead of 3.
    evaluator.AddOperand("+", &negate);
    EXPECT_EQ(evaluator.Evaluate("3 neg"), -3);
    EXPECT_EQ(evaluator.Evaluate("1 2 +"), 3);
}

TEST(Calculator, AnEmptyOperatorNameIsTakenAndEveryConversionGivesNothing)
{
    velk::CInfixToPostfix converter;
    // An empty name matches at the start of any text, so the first token is empty and the
    // conversion yields no output.
    converter.AddOperator("", 3);
    EXPECT_EQ(converter.GetPriority(""), 3);
    TokenType type = TokenType::None;
    EXPECT_EQ(converter.GetNextToken("1+2", type), "");
    EXPECT_EQ(type, TokenType::Operator);
    velk::CPostfix<double> evaluator;
    for (const char* infix : {"1+2*3", "-3", "(4)", "x", "", " "}) {
        EXPECT_EQ(converter.Convert(infix), "") << "infix \"" << infix << "\"";
        EXPECT_EQ(evaluator.Evaluate(converter.Convert(infix)), 0) << "infix \"" << infix << "\"";
    }
    // Other converters are not touched.
    EXPECT_EQ(velk::CInfixToPostfix().Convert("1+2"), "1 2 +");
}

TEST(Calculator, IntEvaluatorEdges)
{
    // Arithmetic wraps at 32 bits: 65536 * 65536 is 2^32, which leaves 0. Division by zero gives
    // 0, and 7 / -2 is cut toward zero to -3.
    const struct
    {
        const char* postfix;
        int result;
    } cases[] = {
        {"1 0 /", 0},
        {"-2147483648 0 /", 0},
        {"-2147483648 -1 /", INT_MIN},
        {"7 -2 /", -3},
        {"2147483647 1 +", INT_MIN},  // sums wrap around
        {"-2147483648 -", INT_MIN},
        {"65536 65536 *", 0},
        {"99999999999", 0},  // out of range: not a number
        {"3.9", 3},
        {"( 4", 4},
        {"2 10 ^", 10},  // no power in the plain evaluator
        {"1 2 \t +", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(velk::CPostfix<int>().Evaluate(c.postfix), c.result) << "postfix \"" << c.postfix << "\"";

    velk::CCalculator<int> calculator;
    // Powers clamp where sums wrap: 2^40 becomes INT_MAX. In the next line -2 is one operand, so
    // (-2)^31 = -2147483648 just fits.
    EXPECT_EQ(calculator.Calculate("2^40"), INT_MAX);
    EXPECT_EQ(calculator.Calculate("-2^31"), INT_MIN);
    EXPECT_EQ(calculator.Calculate("sqrt(-4)"), 0);
    EXPECT_EQ(calculator.Calculate("0^-1"), INT_MAX);
    EXPECT_TRUE(std::isnan(velk::CCalculator<float>().Calculate("sqrt(-4)")));
}

TEST(Calculator, LeftoverValuesStayForTheNextEvaluation)
{
    velk::CCalculator<double> calculator;
    EXPECT_EQ(calculator.Calculate("2 3+1"), 4);  // leaves 2 below the result
    // Takes the leftover 2 as its left operand, 2 * 3 = 6; the next call finds none and gives 0.
    EXPECT_EQ(calculator.Calculate("*3"), 6);
    EXPECT_EQ(calculator.Calculate("*3"), 0);
    EXPECT_TRUE(calculator.Stack().empty());

    velk::CPostfix<float> evaluator;
    // Returns 7 and leaves 5, so the next call yields 5 + 1 = 6 and the one after it 0 + 1 = 1.
    EXPECT_EQ(evaluator.Evaluate("5 7"), 7);
    EXPECT_EQ(evaluator.Evaluate("1 +"), 6);
    EXPECT_EQ(evaluator.Evaluate("1 +"), 1);
}

}  // namespace
