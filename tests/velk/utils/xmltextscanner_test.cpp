/*
 * Checks the scanner's searches against character-by-character versions short enough to verify by
 * reading. The test cuts every substring, empty ones included, out of a few buffers and puts the
 * same questions to two scanners, one constructed with the buffer and one without. Both must give
 * the plain helper's answer. Positions count from the start of the piece, even when a search
 * begins further in, and npos means not found.
 */
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "velk/utils/xml/xmltextscanner.h"

namespace {

using velk::CXmlTextScanner;

constexpr std::size_t npos = std::string_view::npos;

bool Blank(char c)
{
    return c == ' ' || c == '\t';
}

std::size_t PlainFind(std::string_view text, char c, std::size_t start)
{
    for (std::size_t i = start; i < text.size(); ++i) {
        if (text[i] == c)
            return i;
    }
    return npos;
}

// The length left once trailing blanks are dropped, so an all-blank text gives 0.
std::size_t PlainTrimmedEnd(std::string_view text)
{
    std::size_t end = text.size();
    while (end > 0 && Blank(text[end - 1]))
        --end;
    return end;
}

// An all-blank text gives text.size(), which substr still accepts and turns into an empty view.
std::size_t PlainFirstNonBlank(std::string_view text)
{
    std::size_t first = 0;
    while (first < text.size() && Blank(text[first]))
        ++first;
    return first;
}

// The quote state starts closed at start, whatever stands before it. In "1 2" y, quotes included,
// a search from 0 skips the blank at 2 and returns 5, while one from 1 returns 2.
std::size_t PlainBlankOutsideQuotes(std::string_view text, std::size_t start)
{
    bool quoted = false;
    for (std::size_t i = start; i < text.size(); ++i) {
        if (text[i] == '"')
            quoted = !quoted;
        else if (!quoted && Blank(text[i]))
            return i;
    }
    return npos;
}

// Every piece of a buffer, at every start and length, searched with the
// buffer known and without: the answers are those of the plain searches,
// also where a group of sixteen reaches past the piece or the buffer's ends.
TEST(XmlTextScanner, AgreesWithPlainSearchesOnEveryPiece)
{
    const std::string buffers[] = {
        "   <a x=\"1 2\" y = \"3\">  \t text\t<b/>  ",
        std::string(40, ' ') + "x" + std::string(37, '\t'),
        "\"\"\" \"a b\" \" <<>> == \t\t\"",
        "&\"&&\"a&b\"" + std::string(20, '&') + "\"x\"",
        "\"&" + std::string(40, 'a') + "\"&" + std::string(17, 'b') + "\"",
        "a",
        "",
        std::string(70, '='),
    };
    for (const std::string& buffer : buffers) {
        const CXmlTextScanner around(buffer);
        const CXmlTextScanner alone;
        for (std::size_t start = 0; start <= buffer.size(); ++start) {
            for (std::size_t length = 0; start + length <= buffer.size(); ++length) {
                // The view points into buffer's own memory; a substring taken from the std::string
                // would be a copy lying elsewhere.
                const std::string_view piece = std::string_view(buffer).substr(start, length);
                for (const CXmlTextScanner* scanner : {&around, &alone}) {
                    SCOPED_TRACE("buffer \"" + buffer + "\" at " + std::to_string(start) +
                                 " length " + std::to_string(length));
                    for (char c : {'<', '>', '=', '"', ' ', 'x'}) {
                        for (std::size_t from : {std::size_t{0}, length / 2, length}) {
                            ASSERT_EQ(scanner->FindChar(piece, c, from), PlainFind(piece, c, from));
                            // npos is the largest size_t, so min picks the character that was
                            // found when the other is missing.
                            ASSERT_EQ(scanner->FindEitherChar(piece, c, '\t', from),
                                      std::min(PlainFind(piece, c, from), PlainFind(piece, '\t', from)));
                        }
                    }
                    ASSERT_EQ(scanner->TrimmedEnd(piece), PlainTrimmedEnd(piece));
                    ASSERT_EQ(scanner->TrimFront(piece), piece.substr(PlainFirstNonBlank(piece)));
                    const std::size_t first = PlainFirstNonBlank(piece);
                    // For three blanks first is 3 and the trimmed end 0; max keeps the subtraction
                    // from wrapping round.
                    ASSERT_EQ(scanner->Trim(piece),
                              piece.substr(first, std::max(PlainTrimmedEnd(piece), first) - first));
                    for (std::size_t from : {std::size_t{0}, length / 3}) {
                        ASSERT_EQ(scanner->FindBlankOutsideQuotes(piece, from),
                                  PlainBlankOutsideQuotes(piece, from));
                        // Starts out true, so the scanner must write false itself when there is no
                        // ampersand.
                        bool ampersand = true;
                        const std::size_t quote = scanner->FindQuote(piece, from, ampersand);
                        ASSERT_EQ(quote, PlainFind(piece, '"', from));
                        // Only ampersands before the quote count; without a quote the whole piece
                        // does.
                        const std::size_t upTo = quote == npos ? length : quote;
                        ASSERT_EQ(ampersand, PlainFind(piece.substr(0, upTo), '&', from) != npos);
                    }
                }
            }
        }
    }
}

}  // namespace
