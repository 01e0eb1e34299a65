// The postfix evaluator: split, trim, and run each token.
#include "velk/utils/calculator/postfix.h"

#include "velk/utils/string/stringhelpers.h"
#include "velk/utils/string/stringstream.h"

namespace velk {

// Evaluate splits the text and hands the pieces in order to ProcessToken, which either pushes a
// number or lets a registered operand work on the shared stack through Stack(). For "8 3 -" the
// stack goes from 8 to 8, 3 and then to 5, which Evaluate pops.
template <class T>
CPostfix<T>::CPostfix()
{
    AddOperand("+", &mAddition);
    AddOperand("-", &mSubtract);
    AddOperand("*", &mMultiply);
    AddOperand("/", &mDivide);
}

template <class T>
void CPostfix<T>::AddOperand(const std::string& name, IPostfixOperand<T>* operand)
{
    mOperands.emplace(name, operand);
}

template <class T>
T CPostfix<T>::Evaluate(const std::string& postfix)
{
    for (const std::string& piece : Split(mSeparator, postfix))
        ProcessToken(RemoveWhiteSpace(piece));
    if (mStack.empty())
        return 0;
    T result = mStack.back();
    mStack.pop_back();
    return result;
}

template <class T>
void CPostfix<T>::ProcessToken(const std::string& token)
{
    // The table must be asked first: "+" and "-" consist of number characters too and would
    // otherwise be pushed as numbers.
    if (mOperands.count(token) != 0)
        ExecuteOperand(token);
    else if (!token.empty() && token.find_first_not_of("0123456789.+-") == std::string::npos)
        PushNumber(token);
}

template <class T>
void CPostfix<T>::ExecuteOperand(const std::string& name)
{
    auto found = mOperands.find(name);
    if (found != mOperands.end() && found->second != nullptr)
        found->second->Execute(*this);
}

template <class T>
void CPostfix<T>::PushNumber(const std::string& token)
{
    T value = 0;
    ConvertFromString(token, value);
    mStack.push_back(value);
}

template class CPostfix<int>;
template class CPostfix<float>;
template class CPostfix<double>;

}  // namespace velk
