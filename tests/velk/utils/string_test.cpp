/*
 * Checks the string helpers on their edge cases: search and split with quotes, replace, trim, byte
 * comparison, integers packed into printable characters, and conversion between values and text
 * through streams. The tests run tables of inputs with their expected results. Split and
 * SplitWithQuotes share a table of texts without quotes, where both have to give the same pieces.
 * The tests share no state, so each runs alone and in any order.
 */
#include "velk/utils/string/stringhelpers.h"
#include "velk/utils/string/stringstream.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Pieces = std::vector<std::string>;
constexpr auto npos = std::string::npos;

struct FindCase
{
    const char* what;
    const char* text;
    size_t start;
    size_t expected;
};

// A match is inside when the number of quotes between the start position and the match is odd. In
// a" b "c the b at 3 has one quote before it when searched from 0 and is skipped, but none when
// searched from 2. A match that itself begins with a quote is found on either side of a pair.
TEST(StringFind, SkipsMatchesInsideQuotes)
{
    const FindCase cases[] = {
        {"foo", "say foo", 0, 4},
        {"foo", "say \"foo\" foo", 0, 10},     // first inside, then outside
        {"foo", "a \"foo foo", 0, npos},       // unclosed quote before every match
        {"x", "\"x\" \"x\" x", 0, 8},          // behind two closed sections
        {"b", "a\" b \"c", 0, npos},           // inside the only section
        {"b", "a\" b \"c", 2, 3},              // pairing starts at the start position
        {"\"b", "a\"b\"", 0, 1},               // a match on a quote is outside
        {"\" x", "\"a\" x", 0, 2},             // ... the closing one too
        {"foo", "bar", 0, npos},
        {"foo", "", 0, npos},
        {"foo", "foo", 5, npos},               // start behind the end
    };
    for (const FindCase& c : cases)
        EXPECT_EQ(velk::StringFind(c.what, c.text, c.start), c.expected)
            << c.what << " in " << c.text << " from " << c.start;
}

// The same pairing for a set of characters: in "x;y",z the semicolon at 2 lies inside, so the
// comma at 5 is the first hit.
TEST(StringFind, FirstOfSkipsCharactersInsideQuotes)
{
    const FindCase cases[] = {
        {" ", "\"a b\" c d", 0, 5},
        {",;", "\"x;y\",z", 0, 5},
        {"\"", "ab\"cd", 0, 2},
        {"xy", "\"x y", 0, npos},
        {"", "abc", 0, npos},
    };
    for (const FindCase& c : cases)
        EXPECT_EQ(velk::StringFindFirstOf(c.what, c.text, c.start), c.expected)
            << c.what << " in " << c.text;
}

// The search goes on behind the inserted text, so turning a into aa ends after the three letters
// of banana. Removing ana takes the match at 1 and leaves bna. An empty search text changes
// nothing; otherwise it would match everywhere.
TEST(StringReplace, ReplacesFromTheLeftUpToCount)
{
    struct Case
    {
        const char* what;
        const char* replacement;
        const char* text;
        int count;
        const char* expected;
    };
    const Case cases[] = {
        {"a", "aa", "banana", -1, "baanaanaa"},  // replacement holds what: ends
        {"a", "aa", "banana", 2, "baanaana"},
        {"a", "aa", "banana", 0, "banana"},
        {"ana", "", "banana", -1, "bna"},
        {"x", "y", "banana", -1, "banana"},
        {"", "y", "banana", -1, "banana"},
        {"$name", "Audio", "$name::PlayEffect", -1, "Audio::PlayEffect"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(velk::StringReplace(c.what, c.replacement, c.text, c.count), c.expected)
            << c.what << " -> " << c.replacement << " in " << c.text;
}

TEST(StringHelpers, TrimAndUppercase)
{
    const std::pair<const char*, const char*> trims[] = {
        {" \t a b \t", "a b"}, {" \t\t  ", ""}, {"", ""}, {"x", "x"}, {"\ta\tb", "a\tb"}};
    for (const auto& [text, expected] : trims)
        EXPECT_EQ(velk::RemoveWhiteSpace(text), expected) << "[" << text << "]";

    // The backquote and the opening brace are the neighbours of a and z in ASCII, so they catch a
    // range that is one too wide. The byte 0xe4 has to pass unchanged.
    EXPECT_EQ(velk::Uppercase("abz AZ09{}`\xe4"), "ABZ AZ09{}`\xe4");
}

TEST(StringHelpers, StartsAndEndsWithCompareBytesExactly)
{
    // The length is given because the constructor from a plain literal stops at the zero byte and
    // would keep just "a".
    const std::string withZero("a\0b", 3);
    struct Case
    {
        std::string text;
        std::string part;
        bool starts;
        bool ends;
    };
    const Case cases[] = {
        {"sprite.xml", "sprite", true, false},
        {"sprite.xml", "xml", false, true},
        {"sprite.xml", "sprite.xml", true, true},
        {"sprite.XML", "xml", false, false},  // the case counts
        {"Xml", "xml", false, false},
        {"xm", "xml", false, false},          // shorter than the part
        {"", "xml", false, false},
        {"abc", "", true, true},              // the empty part is in every text
        {"", "", true, true},
        {withZero, std::string("a\0", 2), true, false},  // bytes past a zero count
        {withZero, std::string("\0b", 2), false, true},
        {withZero, "a", true, false},
        {"//comment", "//", true, false},
        {"aa", "aaa", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("[" + c.text + "] [" + c.part + "]");
        EXPECT_EQ(velk::StartsWith(c.text, c.part), c.starts);
        EXPECT_EQ(velk::EndsWith(c.text, c.part), c.ends);
    }
    // Literals and views are taken as they are, without a copy.
    EXPECT_TRUE(velk::EndsWith(std::string_view("picture.tga").substr(0, 9), "t"));
}

// "0|1|...|99|" and the same with another separator.
std::string NumberedText(const std::string& separator)
{
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += std::to_string(i) + separator;
    return text;
}

Pieces Numbers(int from, int to)
{
    Pieces pieces;
    for (int i = from; i <= to; ++i)
        pieces.push_back(std::to_string(i));
    return pieces;
}

TEST(Split, DropsEmptyPieces)
{
    EXPECT_EQ(velk::Split("|", NumberedText("|")), Numbers(0, 99));
    EXPECT_EQ(velk::Split("foobar", NumberedText("foobar")), Numbers(0, 99));

    struct Case
    {
        const char* separator;
        const char* text;
        Pieces expected;
    };
    // The separator is matched as a whole: 10212102 holds "12" once, at 3, and its other digits
    // stay in the pieces.
    const Case cases[] = {
        {"12", "10212102", {"102", "102"}},
        {"|", "no separator", {"no separator"}},
        {"|", "", {}},
        {"|", "||a||b|", {"a", "b"}},
        {"|", "|||", {}},
        {"", "whole text", {"whole text"}},
        {"", "", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(velk::Split(c.separator, c.text), c.expected) << c.text;
        EXPECT_EQ(velk::SplitWithQuotes(c.separator, c.text), c.expected) << c.text;
    }
}

// A count of n allows n - 1 cuts, made from the left, and the rest stays one piece with its
// separators. Empty pieces are dropped but have used up a cut. Counts of 1 and below don't cut at
// all.
TEST(Split, CountLimitsTheCuts)
{
    Pieces expected = Numbers(0, 48);
    std::string text = NumberedText("|");
    expected.push_back(text.substr(text.find("49|")));
    EXPECT_EQ(velk::Split("|", text, 50), expected);

    struct Case
    {
        const char* text;
        int count;
        Pieces expected;
    };
    const Case cases[] = {
        {"10212102", 2, {"102", "102"}},
        {"a|b|c", 2, {"a", "b|c"}},
        {"|a|b|c", 2, {"a|b|c"}},     // the empty first piece used up the cut
        {"a||b|c", 3, {"a", "b|c"}},
        {"a|b|c", 9, {"a", "b", "c"}},
        {"a|b|c", 1, {"a|b|c"}},
        {"|a|b", 0, {"|a|b"}},
        {"a|b", -4, {"a|b"}},
        {"", 1, {}},
        {"", 3, {}},
    };
    for (const Case& c : cases) {
        // The one text that starts with 1 is the one cut at "12". For an empty text c.text[0] is
        // the terminating zero, which picks "|".
        std::string separator = c.text[0] == '1' ? "12" : "|";
        EXPECT_EQ(velk::Split(separator, c.text, c.count), c.expected)
            << c.text << " count " << c.count;
    }
}

TEST(SplitWithQuotes, QuotedSectionIsOnePiece)
{
    struct Case
    {
        const char* text;
        int count;  // 0: no count
        Pieces expected;
    };
    const Case cases[] = {
        {"PlayEffect \"data/sfx/kitten 01.wav\" 3", 0,
         {"PlayEffect", "\"data/sfx/kitten 01.wav\"", "3"}},
        {"PlayEffect \"data/sfx/kitten 01.wav\" 3", 2,
         {"PlayEffect", "\"data/sfx/kitten 01.wav\" 3"}},
        {"say \"hello world", 0, {"say", "\"hello world"}},  // unclosed runs to the end
        {"a\"b c\"d e", 0, {"a\"b c\"d", "e"}},
        {"\"\" x", 0, {"\"\"", "x"}},
    };
    for (const Case& c : cases) {
        // 0 is not passed on: it selects the call without a count, which cuts without a limit.
        Pieces pieces = c.count == 0 ? velk::SplitWithQuotes(" ", c.text)
                                     : velk::SplitWithQuotes(" ", c.text, c.count);
        EXPECT_EQ(pieces, c.expected) << c.text;
    }
    EXPECT_EQ(velk::Split(" ", "say \"a b\""), (Pieces{"say", "\"a", "b\""}));
}

TEST(Printable, PacksAndUnpacks)
{
    // Each ~ adds 94, and the character that ends a number adds its code minus 32. 200 is 94 + 94
    // + 12, so two ~ and the character with code 44, a comma. Negative values pack like 0.
    const std::pair<int, std::string> packs[] = {
        {0, " "}, {93, "}"}, {94, "~ "}, {200, "~~,"}, {-5, " "}};
    for (const auto& [value, packed] : packs)
        EXPECT_EQ(velk::NumberToPrintable(value), packed) << value;

    const std::vector<int> values = {0, 93, 94, 200, 32767, 94, 94};
    std::string packed = velk::NumbersToPrintable(values);
    EXPECT_EQ(velk::PrintableToNumbers(packed), values);
    EXPECT_EQ(velk::NumbersToPrintable({}), "");
}

TEST(Printable, UnpacksEveryCharacter)
{
    std::string all;
    for (int code = 32; code <= 126; ++code)
        all += static_cast<char>(code);
    std::vector<int> expected;
    for (int value = 0; value <= 94; ++value)
        expected.push_back(value);  // 94: the final "~" left unfinished
    EXPECT_EQ(velk::PrintableToNumbers(all), expected);

    EXPECT_EQ(velk::PrintableToNumbers(""), std::vector<int>{});
    EXPECT_EQ(velk::PrintableToNumbers("~~"), std::vector<int>{188});
    // Bytes outside the packed range are not refused: 0xff counts as 255 - 32 = 223, and 0x1f as
    // 31 - 32 = -1.
    EXPECT_EQ(velk::PrintableToNumbers("\xff\x1f"), (std::vector<int>{223, -1}));
}

TEST(Printable, LongCarryRunStopsAtLargestInt)
{
    // The run adds up to 22845580 * 94 = 2147484520, which is 873 above the largest 32-bit int, so
    // the sum has to stop there and not wrap.
    std::string text(INT_MAX / 94 + 10, '~');
    text += '}';
    EXPECT_EQ(velk::PrintableToNumbers(text), std::vector<int>{INT_MAX});
}

TEST(StringStream, ReadsFromItsOwnCopy)
{
    // The string is a temporary that is gone after this statement, so the stream can't read on
    // from it.
    velk::stl::stringstream stream(std::string("3 4.5 word"));
    int whole = 0;
    float fraction = 0;
    std::string word;
    stream >> whole >> fraction >> word;
    EXPECT_EQ(whole, 3);
    EXPECT_FLOAT_EQ(fraction, 4.5f);
    EXPECT_EQ(word, "word");
    EXPECT_TRUE((stream >> word).fail());
}

struct NoStreamOperators
{
    int value = 7;
};

// A plain >> that fails stores 0 for "abc" and the largest int for "99999999999". Here the target
// has to keep its 7, so a caller can put a default there beforehand. Text behind a number, as in
// "12abc", is no failure.
TEST(StringStream, FailedConversionKeepsTheTarget)
{
    struct Case
    {
        const char* text;
        bool converts;
        int expected;
    };
    const Case cases[] = {
        {"42", true, 42},  {" -3", true, -3}, {"12abc", true, 12},
        {"abc", false, 7}, {"", false, 7},    {"99999999999", false, 7},
    };
    for (const Case& c : cases) {
        int value = 7;
        EXPECT_EQ(velk::ConvertFromString(c.text, value), c.converts) << c.text;
        EXPECT_EQ(value, c.expected) << c.text;
    }

    bool flag = true;
    EXPECT_FALSE(velk::ConvertFromString("yes", flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(velk::ConvertFromString("0", flag));
    EXPECT_FALSE(flag);

    std::string text = "old";
    EXPECT_TRUE(velk::ConvertFromString("  two words ", text));
    EXPECT_EQ(text, "  two words ");

    NoStreamOperators opaque;
    EXPECT_FALSE(velk::ConvertFromString("3", opaque));
    EXPECT_EQ(opaque.value, 7);
}

// Floats get the six significant digits that streams use by default, so 1234567 is rounded to
// 1.23457e+06.
TEST(StringStream, ConvertsToTextWithDefaultFormatting)
{
    EXPECT_EQ(velk::ConvertToString(true), "1");
    EXPECT_EQ(velk::ConvertToString(-5), "-5");
    EXPECT_EQ(velk::ConvertToString(0.1f), "0.1");
    EXPECT_EQ(velk::ConvertToString(1234567.0f), "1.23457e+06");
    EXPECT_EQ(velk::ConvertToString(std::string("a b")), "a b");
    EXPECT_EQ(velk::ConvertToString(NoStreamOperators{}), "");
}

}  // namespace
