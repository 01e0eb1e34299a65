// Feeds arbitrary text to the string helpers that read outside input: the
// printable unpacking (font files) and the quote-aware search and split
// (console lines). The first byte picks the separator; the rest is the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "velk/utils/string/stringhelpers.h"

namespace {

// Text of bytes 32 to 126 that does not end in "~" packs back to itself.
bool PacksBackToItself(const std::string& text)
{
    if (text.empty() || text.back() == '~')
        return false;
    for (char c : text) {
        if (c < 32 || c > 126)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::string separator(1, static_cast<char>(data[0]));
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    std::vector<int> numbers = velk::PrintableToNumbers(text);
    if (PacksBackToItself(text) && velk::NumbersToPrintable(numbers) != text)
        std::abort();

    std::string::size_type found = velk::StringFind(separator, text);
    if (found != std::string::npos && text.compare(found, 1, separator) != 0)
        std::abort();
    velk::StringFindFirstOf(text.substr(0, 3), text, size / 3);

    for (const std::string& piece : velk::SplitWithQuotes(separator, text)) {
        if (piece.empty())
            std::abort();
    }
    velk::SplitWithQuotes(separator, text, static_cast<int>(size % 5));
    velk::Split(separator, text);
    velk::StringReplace(separator, "\"\"", text);
    return 0;
}
