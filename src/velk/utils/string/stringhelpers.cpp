// Quote-aware search and split, replace, trim, upper-case, prefix and suffix
// tests and the printable packing of integers.
#include "velk/utils/string/stringhelpers.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace velk {

namespace {

using size_type = std::string::size_type;
constexpr size_type kNotFound = std::string::npos;
constexpr char kQuote = '"';
constexpr int kPrintableBase = 94;
constexpr int kFirstPrintable = 32;
// The code 126 is 32 + 94, the first one after the final characters 32 to 125, so a carry cannot
// be mistaken for the end of a number.
constexpr char kPrintableCarry = '~';

// Runs a plain search (find or find_first_of) and skips every match that
// begins strictly inside a quoted section, pairing quotes from start on.
template <class Search>
size_type FindOutsideQuotes(const std::string& text, size_type start, Search search)
{
    size_type match = search(start);
    // A start beyond the end of text finds nothing and leaves here, before iterators are formed
    // from it.
    if (match == kNotFound)
        return kNotFound;
    // Only a quote before the match matters: the search stops there, so
    // cutting a long line without quotes stays linear.
    const auto quote = std::find(text.begin() + static_cast<std::ptrdiff_t>(start),
                                 text.begin() + static_cast<std::ptrdiff_t>(match), kQuote);
    if (quote == text.begin() + static_cast<std::ptrdiff_t>(match))
        return match;
    size_type open = static_cast<size_type>(quote - text.begin());
    size_type close = text.find(kQuote, open + 1);
    // Here open is an opening quote and close its partner, or kNotFound when the section never
    // ends; everything after such a quote counts as inside. For a comma in a,"b,c",d from position
    // 2, the match at 4 lies between the quotes at 2 and 6, so the search goes on to 7. No further
    // quote opens, and 7 is returned.
    while (open < match) {
        if (close == kNotFound || close > match) {
            // Inside the section: try the next match.
            match = search(match + 1);
            if (match == kNotFound)
                return kNotFound;
        } else if (close < match) {
            open = text.find(kQuote, close + 1);
            close = open == kNotFound ? kNotFound : text.find(kQuote, open + 1);
        } else {
            return match;  // on the closing quote itself: outside
        }
    }
    // Reached when the next section opens at or after the match, or when no section is left, as
    // kNotFound is the largest value.
    return match;
}

// Cuts text at the separators that find reports, at most maxCuts times
// (unlimited when negative), dropping empty pieces.
template <class Find>
std::vector<std::string> SplitAt(const std::string& separator, const std::string& text,
                                 int maxCuts, Find find)
{
    std::vector<std::string> pieces;
    size_type position = 0;
    // An empty separator would match without advancing position, and unlimited cuts would never
    // end. The text stays one piece instead.
    if (!separator.empty()) {
        // A cut counts even when its piece is empty and dropped. With one cut, "a,,b" gives "a"
        // and ",b"; with two it gives "a" and "b".
        for (int cuts = 0; maxCuts < 0 || cuts < maxCuts; ++cuts) {
            size_type found = find(separator, text, position);
            if (found == kNotFound)
                break;
            if (found > position)
                pieces.push_back(text.substr(position, found - position));
            position = found + separator.size();
        }
    }
    if (position < text.size())
        pieces.push_back(text.substr(position));
    return pieces;
}

size_type PlainFind(const std::string& separator, const std::string& text, size_type start)
{
    return text.find(separator, start);
}

size_type QuotedFind(const std::string& separator, const std::string& text, size_type start)
{
    // Quotes are paired afresh from start. Cuts fall outside quoted sections, so with a separator
    // that contains no quote the pairing stays in step.
    return StringFind(separator, text, start);
}

int CutsForCount(int count)
{
    // Three pieces need two cuts. Zero and negative counts give no cut, not the unlimited cutting
    // that a negative maxCuts means in SplitAt.
    return count <= 1 ? 0 : count - 1;
}

}  // namespace

size_type StringFind(const std::string& what, const std::string& text, size_type start)
{
    return FindOutsideQuotes(text, start,
                             [&](size_type from) { return text.find(what, from); });
}

size_type StringFindFirstOf(const std::string& characters, const std::string& text,
                            size_type start)
{
    return FindOutsideQuotes(text, start, [&](size_type from) {
        return text.find_first_of(characters, from);
    });
}

std::string StringReplace(const std::string& what, const std::string& replacement,
                          const std::string& text, int count)
{
    std::string result = text;
    // An empty string matches at every position, so a negative count would loop forever.
    if (what.empty())
        return result;
    size_type position = 0;
    for (int done = 0; count < 0 || done < count; ++done) {
        position = result.find(what, position);
        if (position == kNotFound)
            break;
        result.replace(position, what.size(), replacement);
        // Continues after the inserted text, so replacements are not searched again: "a" to "aa"
        // turns "aba" into "aabaa" and ends.
        position += replacement.size();
    }
    return result;
}

std::string RemoveWhiteSpace(const std::string& text)
{
    // Line breaks are not in the set and stay.
    const char* blanks = " \t";
    size_type first = text.find_first_not_of(blanks);
    if (first == kNotFound)
        return std::string();
    size_type last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

std::string Uppercase(const std::string& text)
{
    std::string result = text;
    for (char& c : result) {
        // Only the letters a to z change, whatever the locale; bytes of multi-byte characters are
        // left alone.
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::vector<std::string> Split(const std::string& separator, const std::string& text)
{
    return SplitAt(separator, text, -1, PlainFind);
}

std::vector<std::string> Split(const std::string& separator, const std::string& text,
                               int count)
{
    return SplitAt(separator, text, CutsForCount(count), PlainFind);
}

std::vector<std::string> SplitWithQuotes(const std::string& separator,
                                         const std::string& text)
{
    return SplitAt(separator, text, -1, QuotedFind);
}

std::vector<std::string> SplitWithQuotes(const std::string& separator,
                                         const std::string& text, int count)
{
    return SplitAt(separator, text, CutsForCount(count), QuotedFind);
}

std::string NumberToPrintable(int value)
{
    if (value < 0)
        value = 0;
    // One carry stands for each full 94 and one character for the rest: 200 is 2 * 94 + 12, which
    // gives two '~' and the character 44, a comma.
    std::string packed(static_cast<size_type>(value / kPrintableBase), kPrintableCarry);
    packed += static_cast<char>(kFirstPrintable + value % kPrintableBase);
    return packed;
}

std::string NumbersToPrintable(const std::vector<int>& values)
{
    std::string packed;
    // Each number ends at its first character other than '~', so no separator is needed: 5 and 200
    // pack to "%~~,".
    for (int value : values)
        packed += NumberToPrintable(value);
    return packed;
}

std::vector<int> PrintableToNumbers(const std::string& text)
{
    std::vector<int> numbers;
    // 64 bits wide, so adding to a value near INT_MAX cannot overflow before it is clamped.
    std::int64_t building = 0;
    bool unfinished = false;
    for (char c : text) {
        if (c == kPrintableCarry) {
            building += kPrintableBase;
            unfinished = true;
        } else {
            // The cast keeps bytes above 127 positive. Control characters below 32 count negative,
            // so a lone line feed gives -22.
            building += static_cast<unsigned char>(c) - kFirstPrintable;
            numbers.push_back(static_cast<int>(building > INT_MAX ? INT_MAX : building));
            building = 0;
            unfinished = false;
        }
        if (building > INT_MAX)
            building = INT_MAX;
    }
    // Text that ends in carries still yields its number: "~~" alone gives 188.
    if (unfinished)
        numbers.push_back(static_cast<int>(building));
    return numbers;
}

}  // namespace velk
