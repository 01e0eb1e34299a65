// The developer console's log memory: which lines it keeps, how high they
// are, which entry holds a row, and when a draw does anything.
#include "velk/ui/loglistenerforconsole.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "velk/gfx/font/font.h"
#include "velk/utils/log/log.h"

namespace velk {
namespace {

// A font of 15-row lines without an image: it measures, draws nothing.
struct LineFont : CFont
{
    LineFont() { SetLineHeight(15); }
};

// Entries are keyed by their first row, so the keys in map order are the top rows from the oldest
// line to the newest.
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
    // Without a font an entry is one row high whatever its text, so the two-line entry takes row 1
    // alone.
    EXPECT_EQ(FirstRows(listener), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(listener.GetLineCount(), 3);

    LineFont font;
    listener.SetFont(&font);
    // Setting a font lays out the entries already held: one line takes rows 0 to 14, two lines
    // take 15 to 44, and the text without a line end counts as a single row at 45, which makes 46.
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
    // An entry owns its first row up to the row before the next entry: 0 to 14 and 15 to 29. Row
    // 30 is past the end, and it and negative rows give end(), written here as -1.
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
    // Draw reports whether it had anything to do, and that result is all this test looks at. The
    // null surface is possible because the font has no image.
    EXPECT_TRUE(listener.Draw(nullptr, window, false));   // first: dirty
    EXPECT_FALSE(listener.Draw(nullptr, window, false));  // nothing new
    EXPECT_TRUE(listener.Draw(nullptr, window, true));    // forced
    listener.OnLog("b\n", 1);                              // lands in the window
    EXPECT_TRUE(listener.Draw(nullptr, window, false));
    // The listener remembers the window of the last draw, so a new top or a new width counts as a
    // change even without new lines.
    EXPECT_TRUE(listener.Draw(nullptr, CRect<int>(0, 15, 400, 180), false));  // moved
    EXPECT_TRUE(listener.Draw(nullptr, CRect<int>(0, 15, 300, 180), false));  // narrower
    EXPECT_FALSE(listener.Draw(nullptr, CRect<int>(0, 15, 300, 180), false));
    listener.OnLog("far below\n", 1);  // row 30: still inside 15..195
    EXPECT_TRUE(listener.Draw(nullptr, CRect<int>(0, 15, 300, 180), false));
}

TEST(LogListenerForConsole, DropsTheOldestLinesWhenThereAreTooMany)
{
    CLogListenerForConsole listener;
    // One entry over the limit sets off a single drop of kDroppedEntries lines, not of just one.
    const std::size_t total = CLogListenerForConsole::kMaxEntries + 1;
    for (std::size_t i = 0; i < total; ++i)
        listener.OnLog("line " + std::to_string(i) + "\n", 1);
    const std::size_t kept = total - CLogListenerForConsole::kDroppedEntries;
    EXPECT_EQ(listener.GetEntries().size(), kept);
    EXPECT_EQ(listener.GetLineCount(), static_cast<int>(kept));
    // The survivors are renumbered from row 0. There is no font, so the line count equals the
    // number of entries.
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
    // The process listener also holds what was logged earlier, so only the newest entry, the one
    // with the highest row, is compared.
    CLog::GetSingletonPtr()->Write("heard by the console\n");
    EXPECT_EQ(listener->GetEntries().rbegin()->second.text, "heard by the console\n");
}

}  // namespace
}  // namespace velk
