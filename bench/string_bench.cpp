// Speed of the quote-aware search and the splits on a typical console line:
// the console cuts every typed or scripted line into words with them.
#include <string>

#include <benchmark/benchmark.h>

#include "velk/utils/string/stringhelpers.h"

namespace {

const std::string kConsoleLine =
    "Audio::PlayEffect \"data/sfx/kitten_03.wav\"; starttask window Window 10 800 600 "
    "32 \"velk - window title\" 0";

// Runs work once per iteration, keeping its result.
template <class Work>
void Repeat(benchmark::State& state, Work work)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(work());
}

void BM_StringFindOutsideQuotes(benchmark::State& state)
{
    Repeat(state, [] { return velk::StringFind(" 0", kConsoleLine); });
}
void BM_Split(benchmark::State& state)
{
    Repeat(state, [] { return velk::Split(" ", kConsoleLine); });
}
void BM_SplitWithQuotes(benchmark::State& state)
{
    Repeat(state, [] { return velk::SplitWithQuotes(" ", kConsoleLine); });
}
void BM_SplitStatements(benchmark::State& state)
{
    Repeat(state, [] { return velk::SplitWithQuotes(";", kConsoleLine, 2); });
}

// A long script line of statements without quotes: the cut should grow
// with the length of the line, not with its square.
void BM_SplitLongLineWithoutQuotes(benchmark::State& state)
{
    std::string line;
    while (line.size() < static_cast<std::size_t>(state.range(0)))
        line += "x;";
    Repeat(state, [&] { return velk::SplitWithQuotes(";", line); });
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_StringFindOutsideQuotes);
BENCHMARK(BM_SplitLongLineWithoutQuotes)->RangeMultiplier(4)->Range(1 << 12, 1 << 18)->Complexity();
BENCHMARK(BM_Split);
BENCHMARK(BM_SplitWithQuotes);
BENCHMARK(BM_SplitStatements);

}  // namespace
