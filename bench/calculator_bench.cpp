// Speed of the expression calculator on the two kinds of expression the
// engine evaluates: a widget layout expression (double, names already
// replaced by numbers) and an animator curve (float, the elapsed fraction
// written into the text before every evaluation, as animators do each frame).
#include <string>

#include <benchmark/benchmark.h>

#include "velk/utils/calculator/calculator.h"
#include "velk/utils/string/stringhelpers.h"
#include "velk/utils/string/stringstream.h"

namespace {

void BM_LayoutExpression(benchmark::State& state)
{
    velk::CCalculator<double> calculator;
    const std::string expression = velk::StringReplace("parent.w", "800", "parent.w / 10 + 5");
    for (auto _ : state)
        benchmark::DoNotOptimize(calculator.Calculate(expression));
    state.SetItemsProcessed(state.iterations());
}

void BM_AnimatorExpression(benchmark::State& state)
{
    velk::CCalculator<float> calculator;
    const std::string curve = "sin(t*3.14)*2";
    float t = 0;
    for (auto _ : state) {
        const std::string expression = velk::StringReplace("t", velk::ConvertToString(t), curve);
        benchmark::DoNotOptimize(calculator.Calculate(expression));
        t = t < 1 ? t + 0.001f : 0;
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_LayoutExpression);
BENCHMARK(BM_AnimatorExpression);

}  // namespace
