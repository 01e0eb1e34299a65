// The operand classes and their arithmetic. Floating-point types compute in
// their own type; ints wrap instead of overflowing and take the functions
// through double.
#include "velk/utils/calculator/postfixoperand.h"

#include <cmath>
#include <deque>
#include <limits>
#include <type_traits>

#include "velk/utils/calculator/postfix.h"

namespace velk {

namespace {

// Each Execute picks an arithmetic function and passes it to ApplySum, ApplyProduct or
// ApplyFunction, which differ in how many values they need and what they do when some are missing.
// These helpers take the arguments off the evaluator's stack with Pop and push one result back.
// The top is popped first and is the right-hand argument, so the two-argument operations are
// called as (b, a). Results computed as real numbers go through FromReal on their way back to T.
template <class T>
bool Pop(std::deque<T>& stack, T& value)
{
    if (stack.empty())
        return false;
    value = stack.back();
    stack.pop_back();
    return true;
}

template <class T>
T Add(T b, T a)
{
    if constexpr (std::is_integral_v<T>) {
        using U = std::make_unsigned_t<T>;
        // Unsigned arithmetic is modular, whereas signed overflow is undefined. With a 32-bit int,
        // 2147483647 + 1 gives -2147483648.
        return static_cast<T>(static_cast<U>(b) + static_cast<U>(a));
    } else {
        return b + a;
    }
}

template <class T>
T Subtract(T b, T a)
{
    if constexpr (std::is_integral_v<T>) {
        using U = std::make_unsigned_t<T>;
        return static_cast<T>(static_cast<U>(b) - static_cast<U>(a));
    } else {
        return b - a;
    }
}

template <class T>
T Multiply(T b, T a)
{
    if constexpr (std::is_integral_v<T>) {
        using U = std::make_unsigned_t<T>;
        return static_cast<T>(static_cast<U>(b) * static_cast<U>(a));
    } else {
        return b * a;
    }
}

template <class T>
T Divide(T b, T a)
{
    if (a == 0)
        return 0;
    if constexpr (std::is_integral_v<T>) {
        // The quotient of the smallest int and -1 does not fit in an int, so dividing would be
        // undefined; the wrapping subtraction negates instead.
        if (a == -1)
            return Subtract<T>(0, b);  // the smallest int stays itself
    }
    return b / a;
}

// The type the functions are computed in.
template <class T>
using RealFor = std::conditional_t<std::is_integral_v<T>, double, T>;

// Converting a double outside the range of an int is undefined, so the limits are handled before
// the cast is reached.
template <class T>
T FromReal(RealFor<T> value)
{
    if constexpr (std::is_integral_v<T>) {
        // NaN compares false with everything and would slip past both range checks to the cast, so
        // it is caught first.
        if (std::isnan(value))
            return 0;
        if (value <= static_cast<double>(std::numeric_limits<T>::min()))
            return std::numeric_limits<T>::min();
        if (value >= static_cast<double>(std::numeric_limits<T>::max()))
            return std::numeric_limits<T>::max();
        // Only values strictly between the limits arrive here; -2.7 becomes -2.
        return static_cast<T>(value);
    } else {
        return value;
    }
}

// a alone; a missing b counts as 0.
template <class T, class Operation>
void ApplySum(CPostfix<T>& evaluator, Operation operation)
{
    std::deque<T>& stack = evaluator.Stack();
    // Only b needs a start value: Pop leaves its target untouched on an empty stack, so a lone 5
    // under "-" gives 0 - 5 = -5.
    T a, b = 0;
    if (!Pop(stack, a))
        return;
    Pop(stack, b);
    stack.push_back(operation(b, a));
}

// Needs a and b; a lone a is dropped.
template <class T, class Operation>
void ApplyProduct(CPostfix<T>& evaluator, Operation operation)
{
    std::deque<T>& stack = evaluator.Stack();
    T a, b;
    // The values come off one at a time, so when the second Pop fails, a has already left the
    // stack.
    if (!Pop(stack, a) || !Pop(stack, b))
        return;
    stack.push_back(operation(b, a));
}

// Replaces the top by the function's value, leaving the stack size unchanged. For int the argument
// is widened to double and the result cut back, so the cosine of 1 (about 0.54) becomes 0.
template <class T, class Function>
void ApplyFunction(CPostfix<T>& evaluator, Function function)
{
    std::deque<T>& stack = evaluator.Stack();
    T a;
    if (!Pop(stack, a))
        return;
    stack.push_back(FromReal<T>(function(static_cast<RealFor<T>>(a))));
}

}  // namespace

template <class T>
void PostfixOperandAddition<T>::Execute(CPostfix<T>& evaluator)
{
    ApplySum(evaluator, Add<T>);
}

template <class T>
void PostfixOperandSubtract<T>::Execute(CPostfix<T>& evaluator)
{
    ApplySum(evaluator, Subtract<T>);
}

template <class T>
void PostfixOperandMultiply<T>::Execute(CPostfix<T>& evaluator)
{
    ApplyProduct(evaluator, Multiply<T>);
}

template <class T>
void PostfixOperandDivide<T>::Execute(CPostfix<T>& evaluator)
{
    ApplyProduct(evaluator, Divide<T>);
}

template <class T>
void PostfixOperandExponent<T>::Execute(CPostfix<T>& evaluator)
{
    ApplyProduct(evaluator, [](T b, T a) {
        // For int, 2 to the power -1 is 0.5 and becomes 0, while 10 to the power 10 is clamped to
        // the largest int if int has 32 bits.
        return FromReal<T>(std::pow(static_cast<RealFor<T>>(b), static_cast<RealFor<T>>(a)));
    });
}

template <class T>
void PostfixOperandSine<T>::Execute(CPostfix<T>& evaluator)
{
    ApplyFunction(evaluator, [](RealFor<T> a) { return std::sin(a); });
}

template <class T>
void PostfixOperandCosine<T>::Execute(CPostfix<T>& evaluator)
{
    ApplyFunction(evaluator, [](RealFor<T> a) { return std::cos(a); });
}

template <class T>
void PostfixOperandTangent<T>::Execute(CPostfix<T>& evaluator)
{
    ApplyFunction(evaluator, [](RealFor<T> a) { return std::tan(a); });
}

// A negative argument gives NaN, which stays on the stack for float and double but turns into 0
// for int.
template <class T>
void PostfixOperandSqrt<T>::Execute(CPostfix<T>& evaluator)
{
    ApplyFunction(evaluator, [](RealFor<T> a) { return std::sqrt(a); });
}

// The Execute bodies are defined in this source file, so other sources can link only against the
// types instantiated here. A new operand class needs a line in this list, a new T a further use of
// the macro.
#define VELK_POSTFIX_OPERANDS(T)                 \
    template class PostfixOperandAddition<T>;    \
    template class PostfixOperandSubtract<T>;    \
    template class PostfixOperandMultiply<T>;    \
    template class PostfixOperandDivide<T>;      \
    template class PostfixOperandExponent<T>;    \
    template class PostfixOperandSine<T>;        \
    template class PostfixOperandCosine<T>;      \
    template class PostfixOperandTangent<T>;     \
    template class PostfixOperandSqrt<T>;

VELK_POSTFIX_OPERANDS(int)
VELK_POSTFIX_OPERANDS(float)
VELK_POSTFIX_OPERANDS(double)

#undef VELK_POSTFIX_OPERANDS

}  // namespace velk
