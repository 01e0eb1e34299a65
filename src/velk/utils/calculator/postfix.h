// The postfix evaluator: postfix text (tokens separated by blanks) is worked
// off on a value stack through a table of named operands. Available for
// T = int, float and double.
#ifndef VELK_UTILS_CALCULATOR_POSTFIX_H
#define VELK_UTILS_CALCULATOR_POSTFIX_H

#include <deque>
#include <map>
#include <string>

#include "velk/utils/calculator/postfixoperand.h"

namespace velk {

template <class T>
class CPostfix
{
public:
    // Registers "+", "-", "*" and "/".
    CPostfix();
    // The operand table points into the object itself.
    CPostfix(const CPostfix&) = delete;
    CPostfix& operator=(const CPostfix&) = delete;

    // Registers operand under name; a name already registered keeps its
    // first operand. The operand is not owned and must outlive this object.
    void AddOperand(const std::string& name, IPostfixOperand<T>* operand);

    // Runs every token of the text and pops the result from the top of the
    // stack; 0 when the stack is empty. Values a malformed text leaves below
    // the top stay on the stack and take part in the next evaluation.
    T Evaluate(const std::string& postfix);

    // A registered operand name executes the operand; a token made only of
    // "0123456789.+-" is pushed as a number; any other token is skipped.
    void ProcessToken(const std::string& token);
    // Executes the operand registered under name; nothing for other names.
    void ExecuteOperand(const std::string& name);
    // Pushes the number read from the token, 0 when it does not parse.
    void PushNumber(const std::string& token);

    // The value stack; its back is the top. Operands work on it.
    std::deque<T>& Stack() { return mStack; }

private:
    std::deque<T> mStack;
    std::map<std::string, IPostfixOperand<T>*> mOperands;
    PostfixOperandAddition<T> mAddition;
    PostfixOperandSubtract<T> mSubtract;
    PostfixOperandMultiply<T> mMultiply;
    PostfixOperandDivide<T> mDivide;
    std::string mSeparator = " ";
};

}  // namespace velk

#endif
