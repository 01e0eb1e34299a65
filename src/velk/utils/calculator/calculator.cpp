// The calculator: the converter and the evaluator joined, with the functions
// and the power operator registered in both.
#include "velk/utils/calculator/calculator.h"

namespace velk {

template <class T>
CCalculator<T>::CCalculator()
{
    const struct
    {
        const char* name;
        IPostfixOperand<T>* operand;
    } functions[] = {
        {"sin", &mSine}, {"cos", &mCosine}, {"tan", &mTangent}, {"sqrt", &mSqrt}, {"^", &mExponent},
    };
    constexpr int kFunctionPriority = 2;
    for (const auto& function : functions) {
        this->AddOperand(function.name, function.operand);
        mConverter.AddOperator(function.name, kFunctionPriority);
    }
}

template <class T>
T CCalculator<T>::Calculate(const std::string& expression)
{
    if (expression.empty())
        return 0;
    return this->Evaluate(mConverter.Convert(expression));
}

template class CCalculator<int>;
template class CCalculator<float>;
template class CCalculator<double>;

}  // namespace velk
