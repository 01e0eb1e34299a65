// Self-test "StringTest": printable packing, splitting, trimming and quoted
// text of the string helpers, over fixed and random data.
#include <ctime>
#include <string>
#include <vector>

#include "velk/tester/selftest.h"
#include "velk/tester/registeredtests.h"
#include "velk/tester/tester.h"
#include "velk/utils/random/rand.h"
#include "velk/utils/string/stringhelpers.h"

namespace velk::test {
namespace {

int TestPacking()
{
    // The 95 printable characters unpack to 0 to 93 and then 94, which the
    // final "~" leaves unfinished; packed again, that 94 is "~" and a blank.
    std::string printable;
    for (char c = ' '; c <= '~'; ++c)
        printable += c;
    std::vector<int> counting;
    for (int value = 0; value <= 94; ++value)
        counting.push_back(value);
    const std::vector<int> unpacked = PrintableToNumbers(printable);
    VELK_SELFTEST_CHECK(unpacked == counting);
    VELK_SELFTEST_CHECK(NumbersToPrintable(unpacked) ==
                        printable.substr(0, printable.size() - 1) + "~ ");

    const std::vector<int> nineFours(10, 94);
    VELK_SELFTEST_CHECK(PrintableToNumbers(NumbersToPrintable(nineFours)) == nineFours);

    SRand(static_cast<unsigned int>(std::time(nullptr)));
    std::vector<int> random;
    for (int i = 0; i < 100; ++i)
        random.push_back(Rand());
    VELK_SELFTEST_CHECK(PrintableToNumbers(NumbersToPrintable(random)) == random);
    return 0;
}

int TestSplitting()
{
    std::string bars;
    std::string foobars;
    for (int i = 0; i < 100; ++i) {
        bars += std::to_string(i) + "|";
        foobars += std::to_string(i) + "foobar";
    }
    const std::vector<std::string> barPieces = Split("|", bars);
    const std::vector<std::string> foobarPieces = Split("foobar", foobars);
    VELK_SELFTEST_CHECK(barPieces.size() == 100 && foobarPieces == barPieces);
    VELK_SELFTEST_CHECK(barPieces[42] == "42");

    const std::vector<std::string> twice{"102", "102"};
    VELK_SELFTEST_CHECK(Split("12", "10212102") == twice);
    VELK_SELFTEST_CHECK(Split("12", "10212102", 2) == twice);

    VELK_SELFTEST_CHECK(Split("|", bars, 50).size() == 50);
    VELK_SELFTEST_CHECK(Split("foobar", foobars, 50).size() == 50);
    return 0;
}

// count blanks and tabs in a random order.
std::string RandomWhiteSpace(int count)
{
    std::string space;
    for (int i = 0; i < count; ++i)
        space += Rand() % 2 == 0 ? ' ' : '\t';
    return space;
}

int TestTrimming()
{
    VELK_SELFTEST_CHECK(RemoveWhiteSpace("  /foo/bar/mixed/up/beyond/recognition\t") ==
                        "/foo/bar/mixed/up/beyond/recognition");

    SRand(static_cast<unsigned int>(std::time(nullptr)));
    for (const std::string word : {"foo bar", "foo\tbar"}) {
        for (int i = 0; i < 10; ++i) {
            std::string text;
            for (int repeat = 0; repeat < 3; ++repeat)
                text += word + RandomWhiteSpace(Rand() % 100);
            const std::string trimmed =
                RemoveWhiteSpace(RandomWhiteSpace(Rand() % 100) + text);
            VELK_SELFTEST_CHECK(trimmed.compare(0, word.size(), word) == 0);
            VELK_SELFTEST_CHECK(!trimmed.empty() && trimmed.back() == 'r');
        }
    }
    return 0;
}

// A double-quoted section is one word to the quote-aware helpers: a
// separator inside it does not cut, a match inside it is passed over.
int TestQuotes()
{
    for (int i = 0; i < 2; ++i) {
        std::string quoted = "\"";
        quoted += "let ters";
        quoted += "\"";
        const std::vector<std::string> words{"say", quoted, "ters"};
        VELK_SELFTEST_CHECK(SplitWithQuotes(" ", "say " + quoted + " ters") == words);
        VELK_SELFTEST_CHECK(Split(" ", "say " + quoted + " ters").size() == 4);
        VELK_SELFTEST_CHECK(StringFind("ters", quoted + " ters", 0) == quoted.size() + 1);
        VELK_SELFTEST_CHECK(StringFind("ters", quoted, 0) == std::string::npos);
    }
    return 0;
}

int StringTest()
{
    if (TestPacking() != 0 || TestSplitting() != 0 || TestTrimming() != 0 ||
        TestQuotes() != 0)
        return 1;
    return 0;
}

}  // namespace
}  // namespace velk::test

// Entered into the registry, in the order of the built-in list, by
// registeredtests.cpp.
namespace velk::tester {

const CTestEntry kStringTest{&velk::test::StringTest, "StringTest", __FILE__};

}  // namespace velk::tester
