// The developer console's log memory: which lines it keeps, how high they
// are, which entry holds a row, and when a draw does anything.
#include "velk/ui/devtools/loglistenerforconsole.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/screen_fixture.h"
#include "velk/gfx/factory/gfxfactory.h"
#include "velk/gfx/font/font.h"
#include "velk/gfx/font/systemfontloader.h"
#include "velk/gfx/surface/pixel.h"
#include "velk/tester/tester.h"
#include "velk/utils/log/log.h"

namespace velk {
namespace {

// A font of 15-row lines without an image: it measures, draws nothing.
struct LineFont : CFont
{
    LineFont() { SetLineHeight(15); }
};

std::vector<int> FirstRows(const CLogListenerForConsole& listener)
{
    std::vector<int> rows;
    for (const auto& entry : listener.GetEntries())
        rows.push_back(entry.first);
    return rows;
}

TEST(LogListenerForConsole, KeepsLinesOfLevelZeroAndUpOneRowEachUntilItHasAFont)
{
    CLogListenerForConsole listener;
    listener.OnLog("", -2);
    listener.OnLog("debug\n", 0);
    listener.OnLog("", -1);
    listener.OnLog("two\nlines\n", 3);
    listener.OnLog("no line end", 1);
    EXPECT_EQ(FirstRows(listener), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(listener.GetLineCount(), 3);

    LineFont font;
    listener.SetFont(&font);
    EXPECT_EQ(FirstRows(listener), (std::vector<int>{0, 15, 45}));
    EXPECT_EQ(listener.GetLineCount(), 46);
    EXPECT_EQ(listener.GetEntries().at(15).text, "two\nlines\n");
    EXPECT_EQ(listener.GetEntries().at(15).level, 3);

    listener.SetFont(nullptr);
    EXPECT_EQ(listener.GetLineCount(), 3);
}

TEST(LogListenerForConsole, FindsTheEntryThatHoldsARow)
{
    CLogListenerForConsole listener;
    LineFont font;
    listener.SetFont(&font);
    listener.OnLog("a\n", 1);
    listener.OnLog("b\n", 1);
    const struct { int row; int first; } cases[] = {
        {0, 0}, {14, 0}, {15, 15}, {29, 15}, {30, -1}, {-1, -1}, {-20, -1}};
    for (const auto& c : cases) {
        const auto found = listener.FindEntryForLine(c.row);
        EXPECT_EQ(found == listener.GetEntries().end() ? -1 : found->first, c.first) << c.row;
    }
}

TEST(LogListenerForConsole, DrawsOnlyWhenSomethingInTheWindowChanged)
{
    CLogListenerForConsole listener;
    LineFont font;
    listener.SetFont(&font);
    listener.OnLog("a\n", 1);
    const CRect<int> window(0, 0, 400, 180);
    EXPECT_TRUE(listener.Draw(nullptr, window, false));   // first: dirty
    EXPECT_FALSE(listener.Draw(nullptr, window, false));  // nothing new
    EXPECT_TRUE(listener.Draw(nullptr, window, true));    // forced
    listener.OnLog("b\n", 1);                              // lands in the window
    EXPECT_TRUE(listener.Draw(nullptr, window, false));
    EXPECT_TRUE(listener.Draw(nullptr, CRect<int>(0, 15, 400, 180), false));  // moved
    EXPECT_TRUE(listener.Draw(nullptr, CRect<int>(0, 15, 300, 180), false));  // narrower
    EXPECT_FALSE(listener.Draw(nullptr, CRect<int>(0, 15, 300, 180), false));
    listener.OnLog("far below\n", 1);  // row 30: still inside 15..195
    EXPECT_TRUE(listener.Draw(nullptr, CRect<int>(0, 15, 300, 180), false));
}

TEST(LogListenerForConsole, DropsTheOldestLinesWhenThereAreTooMany)
{
    CLogListenerForConsole listener;
    const std::size_t total = CLogListenerForConsole::kMaxEntries + 1;
    for (std::size_t i = 0; i < total; ++i)
        listener.OnLog("line " + std::to_string(i) + "\n", 1);
    const std::size_t kept = total - CLogListenerForConsole::kDroppedEntries;
    EXPECT_EQ(listener.GetEntries().size(), kept);
    EXPECT_EQ(listener.GetLineCount(), static_cast<int>(kept));
    EXPECT_EQ(listener.GetEntries().begin()->first, 0);
    EXPECT_EQ(listener.GetEntries().begin()->second.text,
              "line " + std::to_string(CLogListenerForConsole::kDroppedEntries) + "\n");
}

TEST(LogListenerForConsole, TheProcessListenerHearsTheLog)
{
    CLogListenerForConsole* listener = CLogListenerForConsole::CreateInstance();
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(CLogListenerForConsole::CreateInstance(), listener);
    EXPECT_EQ(CLogListenerForConsole::GetInstance(), listener);
    CLog::GetSingletonPtr()->Write("heard by the console\n");
    EXPECT_EQ(listener->GetEntries().rbegin()->second.text, "heard by the console\n");
}

// The listener is made by a static initialiser, and so are the log (by
// the first line written) and the self-tests' registrations, in whatever
// order the build links them: it holds the log from its first line on.
TEST(LogListenerForConsole, TheProcessListenerHoldsTheWholeLogFromItsHeaderOn)
{
    const CLogListenerForConsole* listener = CLogListenerForConsole::GetInstance();
    ASSERT_NE(listener, nullptr);
    std::vector<std::string> texts;
    for (const auto& entry : listener->GetEntries())
        texts.push_back(entry.second.text);
    ASSERT_GE(texts.size(), 5u);
    const std::string rule = std::string(62, '-') + "\n";
    EXPECT_EQ(texts[0], rule);
    EXPECT_EQ(texts[1].rfind("New log created on ", 0), 0u) << texts[1];
    EXPECT_EQ(texts[2], "Using Velk version 0.23\n");
    EXPECT_EQ(texts[3].rfind("Build in Unknown compiler at ", 0), 0u) << texts[3];
    EXPECT_EQ(texts[4], rule);

    const tester::CTester& registry = *tester::CTester::GetSingletonPtr();
    ASSERT_GT(registry.GetNumberOfTests(), 0);
    std::vector<std::string> registrations;
    for (const std::string& text : texts)
        if (text.rfind("Registered test: ", 0) == 0)
            registrations.push_back(text);
    std::vector<std::string> expected;
    for (int i = 0; i < registry.GetNumberOfTests(); ++i)
        expected.push_back("Registered test: " + registry.GetTestName(i) + "\n");
    EXPECT_EQ(registrations, expected);
}

}  // namespace
}  // namespace velk

namespace velk {
namespace {

// Draws into a real surface with the built-in font.
class LogListenerDrawTest : public testing::ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        CSystemFontLoader(&font, "");
        listener.SetFont(&font);
        surface = Gfx::NewBuffer(400, 180);
    }
    void TearDown() override
    {
        Gfx::FreeImage(surface);
        // The font's sheet goes back while the graphics factory is still there.
        font.SetImage(nullptr);
        ScreenTest::TearDown();
    }

    // Whether any pixel of rows top .. top + 14 differs from the corner.
    bool RowsInked(int top)
    {
        const CColor blank = surface->GetPixel(399, 179);
        for (int y = top; y < top + 15; ++y)
            for (int x = 0; x < 100; ++x) {
                const CColor c = surface->GetPixel(x, y);
                if (c.r != blank.r || c.g != blank.g || c.b != blank.b || c.a != blank.a)
                    return true;
            }
        return false;
    }

    CFont font;
    CLogListenerForConsole listener;
    IPixel* surface = nullptr;
};

TEST_F(LogListenerDrawTest, EntriesLandAtTheirRowMinusTheWindowTop)
{
    listener.OnLog("WWWW\n", 1);
    listener.OnLog("\n", 1);
    listener.OnLog("MMMM\n", 1);
    // A short log asks for a window above row 0; it is drawn from the top.
    ASSERT_TRUE(listener.Draw(surface, CRect<int>(0, 45 - 180, 400, 180), true));
    EXPECT_TRUE(RowsInked(0));
    EXPECT_FALSE(RowsInked(15));
    EXPECT_TRUE(RowsInked(30));
    EXPECT_FALSE(RowsInked(45));

    ASSERT_TRUE(listener.Draw(surface, CRect<int>(0, 30, 400, 180), true));
    EXPECT_TRUE(RowsInked(0));  // the third line, now first
    EXPECT_FALSE(RowsInked(15));
}

}  // namespace
}  // namespace velk
