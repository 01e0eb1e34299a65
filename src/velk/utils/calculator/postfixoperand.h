// The operations of the postfix evaluator: each takes its arguments from the
// evaluator's value stack and pushes its result there. All are stateless.
// Available for T = int, float and double.
#ifndef VELK_UTILS_CALCULATOR_POSTFIXOPERAND_H
#define VELK_UTILS_CALCULATOR_POSTFIXOPERAND_H

namespace velk {

template <class T>
class CPostfix;

template <class T>
class IPostfixOperand
{
public:
    virtual ~IPostfixOperand() = default;
    // Works on evaluator's stack; with too few values it does what its class
    // says below, never fails.
    virtual void Execute(CPostfix<T>& evaluator) = 0;
};

// Below, a is the value popped first (the top), b the one under it.

// b + a. Empty stack: nothing. A single value a: pushes 0 + a.
template <class T>
class PostfixOperandAddition : public IPostfixOperand<T>
{
public:
    void Execute(CPostfix<T>& evaluator) override;
};

// b - a. Empty stack: nothing. A single value a: pushes 0 - a (negation).
template <class T>
class PostfixOperandSubtract : public IPostfixOperand<T>
{
public:
    void Execute(CPostfix<T>& evaluator) override;
};

// b * a. Empty stack: nothing. A single value: it is dropped, nothing pushed.
template <class T>
class PostfixOperandMultiply : public IPostfixOperand<T>
{
public:
    void Execute(CPostfix<T>& evaluator) override;
};

// b / a, or 0 when a is 0; ints truncate toward zero. Too few values: as
// multiplication.
template <class T>
class PostfixOperandDivide : public IPostfixOperand<T>
{
public:
    void Execute(CPostfix<T>& evaluator) override;
};

// b raised to the power a. Too few values: as multiplication.
template <class T>
class PostfixOperandExponent : public IPostfixOperand<T>
{
public:
    void Execute(CPostfix<T>& evaluator) override;
};

// The functions of a: sine, cosine and tangent (radians) and square root.
// Empty stack: nothing.
template <class T>
class PostfixOperandSine : public IPostfixOperand<T>
{
public:
    void Execute(CPostfix<T>& evaluator) override;
};

template <class T>
class PostfixOperandCosine : public IPostfixOperand<T>
{
public:
    void Execute(CPostfix<T>& evaluator) override;
};

template <class T>
class PostfixOperandTangent : public IPostfixOperand<T>
{
public:
    void Execute(CPostfix<T>& evaluator) override;
};

template <class T>
class PostfixOperandSqrt : public IPostfixOperand<T>
{
public:
    void Execute(CPostfix<T>& evaluator) override;
};

// Int instances: sums, differences and products wrap around (two's
// complement) instead of overflowing, the smallest int divided by -1 gives
// the smallest int, and the functions and the power are computed in double
// and converted back truncated toward zero, clamped to the int range (NaN
// gives 0).

}  // namespace velk

#endif
