// Feeds arbitrary text to the expression calculator of every type, twice on
// the same object (the value stack persists between calls), and to the
// postfix evaluator directly: layout expressions and animator curves come
// from data files.
#include <cstddef>
#include <cstdint>
#include <string>

#include "velk/utils/calculator/calculator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    velk::CCalculator<int> integers;
    velk::CCalculator<float> floats;
    velk::CCalculator<double> doubles;
    for (int pass = 0; pass < 2; ++pass) {
        integers.Calculate(text);
        floats.Calculate(text);
        doubles.Calculate(text);
    }
    velk::CPostfix<int>().Evaluate(text);
    velk::CPostfix<double>().Evaluate(text);
    return 0;
}
