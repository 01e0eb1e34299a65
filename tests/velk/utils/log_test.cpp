/*
 * Writes to a CLog through its stream operators, Printf and indent calls, and compares the (text,
 * level) pairs that reach a recording listener. The levels are 0 for debug, 1 for normal text, 2
 * for warnings and 3 for errors, while -2 and -1 stand for a step in and a step out. Further tests
 * call CLogListenerForFile directly and compare the file it leaves on disk. All of them work in
 * temporary folders, because the log writes its own file into the working directory and a file
 * listener treats a name it has met before differently.
 */
#include "velk/utils/log/log.h"
#include "velk/utils/log/loglistenerforfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <iomanip>
#include <regex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/child_run.h"
#include "support/temp_dir.h"

namespace {

using Call = std::pair<std::string, int>;
using Calls = std::vector<Call>;

struct Recorder : velk::ILogListener
{
    void OnLog(const std::string& text, int level) override
    {
        // The call is stored before the hook runs, so whatever the hook logs is recorded behind
        // the line that set it off.
        calls.emplace_back(text, level);
        if (onLog)
            onLog();
    }
    Calls calls;
    // Runs in the middle of a delivery when set. Tests use it to log or to change the listener
    // list from inside.
    std::function<void()> onLog;
};

// Each test works in a fresh folder, so the log's own "log.txt" lands there.
class LogTest : public ::testing::Test
{
protected:
    // The order of these members matters. The folder is made and entered before the log exists,
    // and in reverse the log is gone before the working directory is left and the folder removed.
    velk::testing::TempDir dir;
    velk::testing::ScopedWorkingDir cwd{dir.Path()};
    velk::CLog log;
    Recorder recorder;

    void SetUp() override { log.AddListener(&recorder); }
    void TearDown() override
    {
        // The recorder is destroyed before the log, so it has to be off the list by then. Removing
        // it first also keeps the newline below out of its calls.
        log.RemoveListener(&recorder);
        log << "\n";  // never leave a pending line to the next test
    }
};

TEST_F(LogTest, SplitsLinesAndCarriesLevels)
{
    struct Case
    {
        const char* name;
        std::function<void(velk::CLog&)> write;
        Calls expected;
    };
    // A newline, a return or a NUL ends a line, and each end arrives as "\n". In "x\r\n" the
    // return ends "x" and the newline then ends an empty line, while "\n\r" counts as one end. A
    // level set by Error() holds for one line, so "two" is back at 1.
    const Case cases[] = {
        {"word then endl", [](velk::CLog& l) { l << "word" << std::endl; }, {{"word\n", 1}}},
        {"level falls back after one line",
         [](velk::CLog& l) { l.Error() << "one\ntwo\n"; },
         {{"one\n", 3}, {"two\n", 1}}},
        {"newline then return is one end", [](velk::CLog& l) { l << "x\n\r"; }, {{"x\n", 1}}},
        {"return then newline is two ends",
         [](velk::CLog& l) { l << "x\r\n"; },
         {{"x\n", 1}, {"\n", 1}}},
        {"NUL inside the text ends a line",
         [](velk::CLog& l) { l << std::string("a\0b\n", 4); },
         {{"a\n", 1}, {"b\n", 1}}},
        {"empty text", [](velk::CLog& l) { l << ""; }, {}},
        {"only a newline", [](velk::CLog& l) { l << "\n"; }, {{"\n", 1}}},
        {"pending text takes the level current at its end",
         [](velk::CLog& l) {
             // "a" goes out at level 1 and "b" stays pending. Warning() then sets level 2 before
             // the line ends, so "b7" is delivered as a whole at 2.
             l << "a\nb";
             l.Warning() << 7 << "\n";
         },
         {{"a\n", 1}, {"b7\n", 2}}},
        {"debug level",
         [](velk::CLog& l) { l.Debug() << "d" << std::endl; },
         {{"d\n", 0}}},
        {"values and fresh formatting per insertion",
         [](velk::CLog& l) {
             // Neither setting may reach the next insertion. If they did, 255 would come out as
             // "ff" padded to eight characters.
             l << std::hex << std::setw(8);
             l << 255 << " " << 3u << " " << static_cast<unsigned short>(9) << " " << 0.1f << " "
               << std::string("s") << std::endl;
         },
         {{"255 3 9 0.1 s\n", 1}}},
    };
    // All cases share one log, so a case that writes text must also end its line, or the rest
    // would run into the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.calls.clear();
        c.write(log);
        EXPECT_EQ(recorder.calls, c.expected);
    }
}

TEST_F(LogTest, PrintfFormatsAndCutsAt1023Characters)
{
    log.Printf("%d-%s\n", 42, "x");
    // The cut text has no line end and stays pending until the endl below, so the 1023 characters
    // arrive as one call.
    log.Printf("%s", std::string(2000, 'y').c_str());
    log << std::endl;
    EXPECT_EQ(recorder.calls, (Calls{{"42-x\n", 1}, {std::string(1023, 'y') + "\n", 1}}));
}

TEST_F(LogTest, IndentGoesStraightToListenersAndLeavesPendingLine)
{
    log.Error() << "ab";
    log.Indent();
    log.Unindent();
    log << "\n";
    // The steps overtake "ab", which was begun earlier but not yet ended. They also leave its
    // level alone, so it still arrives at 3.
    EXPECT_EQ(recorder.calls, (Calls{{"", -2}, {"", -1}, {"ab\n", 3}}));

    recorder.calls.clear();
    try {
        // The guard steps in when built and out when destroyed, so unwinding by the exception
        // still brings the matching step out.
        velk::CLogIndentGuard guard(&log);
        throw std::runtime_error("leaves the scope");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(recorder.calls, (Calls{{"", -2}, {"", -1}}));
}

TEST_F(LogTest, ListenerRegistration)
{
    Recorder second;
    log.AddListener(nullptr);
    log.AddListener(&second);
    // A listener added twice hears each line twice and needs one removal for each time it was
    // added.
    log.AddListener(&second);
    log << "twice\n";
    log.RemoveListener(&second);  // only the first occurrence
    log << "once\n";
    log.RemoveListener(&second);
    log.RemoveListener(&second);  // not registered: nothing
    log << "none\n";
    EXPECT_EQ(second.calls, (Calls{{"twice\n", 1}, {"twice\n", 1}, {"once\n", 1}}));
    // One call for each of the three lines, so neither the null listener nor the changes around it
    // disturbed the recorder.
    EXPECT_EQ(recorder.calls.size(), 3u);
}

TEST_F(LogTest, ListenersMayChangeTheListDuringDelivery)
{
    Recorder removedByFirst, addedByFirst, removesItself;
    log.AddListener(&removesItself);
    log.AddListener(&removedByFirst);
    // Runs while "first" is being delivered. The listener takes itself off, takes off one that
    // stands behind it and has not been called yet, and adds a new one.
    removesItself.onLog = [&] {
        log.RemoveListener(&removesItself);
        log.RemoveListener(&removedByFirst);
        log.AddListener(&addedByFirst);
    };
    log << "first\n";
    removesItself.onLog = nullptr;
    log << "second\n";

    // A listener removed during a delivery misses even the current line if its turn had not come.
    // One added during it hears from the next line on.
    EXPECT_EQ(removesItself.calls, (Calls{{"first\n", 1}}));
    EXPECT_TRUE(removedByFirst.calls.empty());
    EXPECT_EQ(addedByFirst.calls, (Calls{{"second\n", 1}}));
    EXPECT_EQ(recorder.calls, (Calls{{"first\n", 1}, {"second\n", 1}}));
    // The log outlives this local listener and TearDown still writes a newline, so it must be off
    // the list before the scope ends. The other two went in the hook.
    log.RemoveListener(&addedByFirst);
}

TEST_F(LogTest, ListenerThatLogsStartsALineOfItsOwn)
{
    // The inner line reaches this same recorder, so without the flag the hook would call itself
    // without end.
    bool inside = false;
    recorder.onLog = [&] {
        if (inside)
            return;
        inside = true;
        log.Warning() << "inner\n";
    };
    log.Error() << "outer\n";
    recorder.onLog = nullptr;
    // The inner warning neither joins the outer line nor changes its level.
    EXPECT_EQ(recorder.calls, (Calls{{"outer\n", 3}, {"inner\n", 2}}));
}

TEST_F(LogTest, AListenerFromTheStartHearsEveryLineSoFarFirst)
{
    // The recorder is already listening, yet the line is still kept, because a plain AddListener
    // does not use up the kept lines.
    log.Error() << "early" << std::endl;
    log.Indent();
    log << "inside\n";
    log.Unindent();
    log << "pending";  // not a line yet
    Recorder whole;
    log.AddListenerFromStart(nullptr);  // ignored: leaves the lines to the next
    log.AddListenerFromStart(&whole);
    log << " now\n";
    EXPECT_EQ(whole.calls, (Calls{{"early\n", 3},
                                  {"", -2},
                                  {"inside\n", 1},
                                  {"", -1},
                                  {"pending now\n", 1}}));
    // Replayed and live calls together match what the recorder heard live, so nothing is missing,
    // doubled or out of order, indent steps included.
    EXPECT_EQ(whole.calls, recorder.calls);

    // The lines went to the first listener that asked; a later one, and a
    // plain listener, hear from their joining on.
    Recorder late, plain;
    log.AddListenerFromStart(&late);
    log.AddListener(&plain);
    log << "last\n";
    EXPECT_EQ(late.calls, (Calls{{"last\n", 1}}));
    EXPECT_EQ(plain.calls, late.calls);
    log.RemoveListener(&whole);
    log.RemoveListener(&late);
    log.RemoveListener(&plain);
}

TEST(LogKeptLines, OnlyTheFirstLinesAreKeptForALateListener)
{
    velk::testing::TempDir dir;
    velk::testing::ScopedWorkingDir cwd{dir.Path()};
    velk::CLog log;
    // With N lines kept, 0 to N + 2 are written and 0 to N - 1 are kept. The last three are
    // dropped, not the oldest.
    const std::size_t written = velk::CLog::kKeptLines + 3;
    for (std::size_t i = 0; i < written; ++i)
        log << i << "\n";
    Recorder whole;
    log.AddListenerFromStart(&whole);
    // front() and back() below need a list that is not empty.
    ASSERT_EQ(whole.calls.size(), velk::CLog::kKeptLines);
    EXPECT_EQ(whole.calls.front(), (Call{"0\n", 1}));
    EXPECT_EQ(whole.calls.back().first, std::to_string(velk::CLog::kKeptLines - 1) + "\n");
    log.RemoveListener(&whole);
}

TEST_F(LogTest, OwnFileListenerWritesDebugLinesToLogTxt)
{
    log.Debug() << "deep" << std::endl;
    log.Warning() << "careful" << std::endl;
    // Read while the log is still alive, so the lines have to be in the file without waiting for
    // it to be closed. A bare file listener drops level 0 by default, but the log's own one writes
    // it.
    const std::string text = velk::testing::ReadFile(dir.File("log.txt"));
    EXPECT_NE(text.find("(d) deep\n"), std::string::npos) << text;
    EXPECT_NE(text.find("(!) careful\n"), std::string::npos) << text;
}

// The file listener on its own, with file names unique to each test.
class FileListenerTest : public ::testing::Test
{
protected:
    velk::testing::TempDir dir;
    std::string file = dir.File("out.txt");
    // The header holds a creation and a build time, which vary, so tests compare what follows it.
    std::string Body() const
    {
        // Everything after the five header lines.
        const std::string text = velk::testing::ReadFile(file);
        std::size_t at = 0;
        for (int line = 0; line < 5 && at != std::string::npos; ++line)
            at = text.find('\n', at) + 1;
        return at == std::string::npos ? std::string() : text.substr(at);
    }
};

// Text after the last newline is left out: "a\nb" gives just "a". A check for a half-written last
// line needs the raw text.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

TEST_F(FileListenerTest, NewFileIsTruncatedAndGetsTheHeader)
{
    ASSERT_TRUE(velk::testing::WriteFile(file, "old content\n"));
    velk::CLogListenerForFile listener(file, "Velk version 0.23");
    const std::vector<std::string> lines = Lines(velk::testing::ReadFile(file));
    ASSERT_EQ(lines.size(), 5u);
    // Each header line carries the mark of level 1, "( ) ", in front of its text.
    const std::string rule = "( ) " + std::string(62, '-');
    EXPECT_EQ(lines[0], rule);
    EXPECT_TRUE(std::regex_match(
        lines[1], std::regex(R"(\( \) New log created on [A-Z][a-z]{2},[A-Z][a-z]{2} \d\d,\d\d:\d\d [AP]M)")))
        << lines[1];
    EXPECT_EQ(lines[2], "( ) Using Velk version 0.23");
    // The day may be padded with a space, as in __DATE__, hence the class of space or digit.
    EXPECT_TRUE(std::regex_match(
        lines[3],
        std::regex(R"(\( \) Build in Unknown compiler at [A-Z][a-z]{2} [ \d]\d \d{4} \d\d:\d\d:\d\d)")))
        << lines[3];
    EXPECT_EQ(lines[4], rule);

    // The same lines, without their marks, as the listener's header.
    const std::vector<std::string> header = listener.GetHeader();
    ASSERT_EQ(header.size(), 5u);
    // Header entries keep their newline but have no mark, while Lines strips the newline, so each
    // side is completed before comparing.
    for (std::size_t i = 0; i < header.size(); ++i)
        EXPECT_EQ("( ) " + header[i], lines[i] + "\n");
}

TEST_F(FileListenerTest, SecondListenerOnTheSameNameAppendsWithoutHeader)
{
    {
        velk::CLogListenerForFile first(file, "v");
        first.OnLog("one\n", 1);
    }
    // The first listener is already destroyed, so it is the name that is remembered, not an open
    // file. A file that merely existed before is truncated, as the test above shows.
    velk::CLogListenerForFile second(file, "v");
    second.OnLog("two\n", 1);
    EXPECT_EQ(Body(), "( ) one\n( ) two\n");
    // Five header lines and two logged ones, so the header was not written again.
    EXPECT_EQ(Lines(velk::testing::ReadFile(file)).size(), 7u);
    EXPECT_TRUE(second.GetHeader().empty());
}

TEST_F(FileListenerTest, MarksMinimumLevelAndIndentation)
{
    velk::CLogListenerForFile listener(file, "v");
    listener.OnLog("hidden\n", 0);  // below the default minimum level 1
    listener.SetMinimumLevel(0);
    listener.OnLog("d\n", 0);
    listener.OnLog("n\n", 1);
    listener.OnLog("w\n", 2);
    listener.OnLog("e\n", 3);
    // A level without a mark of its own is written bare, without even the space after a mark.
    listener.OnLog("unknown level\n", 7);
    // Empty text moves the depth and writes nothing. Two steps in give depth 2 at two spaces each,
    // so "deep" has four spaces after "<!> ".
    listener.OnLog("", -2);
    listener.OnLog("", -2);
    listener.OnLog("deep\n", 3);
    listener.OnLog("", -1);
    listener.OnLog("", -1);
    listener.OnLog("flat\n", 1);
    // Steps pass the minimum level although -2 is below 0. With text they are written with a mark
    // of their own: "in" at the new depth 1, "out" back at 0.
    listener.OnLog("in\n", -2);   // moves the depth before it is written
    listener.OnLog("out\n", -1);
    EXPECT_EQ(Body(),
              "(d) d\n( ) n\n(!) w\n<!> e\nunknown level\n"
              "<!>     deep\n( ) flat\n(+)   in\n(-) out\n");
}

TEST_F(FileListenerTest, UnmatchedUnindentResetsDepthAtTheNextLine)
{
    velk::CLogListenerForFile listener(file, "v");
    listener.OnLog("", -1);
    listener.OnLog("", -1);
    // The depth stands two steps below zero here and writing "a" brings it back to 0. The step in
    // that follows therefore indents "b" by one level instead of leaving it short.
    listener.OnLog("a\n", 1);
    listener.OnLog("", -2);
    listener.OnLog("b\n", 1);
    EXPECT_EQ(Body(), "( ) a\n( )   b\n");
}

TEST_F(FileListenerTest, WithoutImplementationOrFileLinesAreLost)
{
    velk::CLogListenerForFile listener(file, "v");
    listener.DeleteImpl();
    listener.OnLog("lost\n", 1);
    // The file already has its header from the first opening, so "kept" follows it directly.
    listener.CreateImpl(file, "v");  // same name: appends
    listener.OnLog("kept\n", 1);
    EXPECT_EQ(Body(), "( ) kept\n");

    // The folders on this path do not exist and are not created, so opening fails and the line is
    // dropped quietly.
    velk::CLogListenerForFile nowhere(dir.File("missing/folder/out.txt"), "v");
    nowhere.OnLog("lost\n", 1);
    EXPECT_EQ(velk::testing::ReadFile(dir.File("missing/folder/out.txt")), "");
}

// In the child, so an open that waits for a reader of the pipe shows as
// "hung" instead of holding the test.
TEST_F(FileListenerTest, APipeOrAFolderInPlaceOfTheFileLosesTheLinesWithoutWaiting)
{
    // Opening a pipe for writing normally blocks until someone opens it for reading, and nobody
    // does here.
    ASSERT_EQ(mkfifo(dir.File("pipe.txt").c_str(), 0600), 0);
    ASSERT_EQ(mkdir(dir.File("folder.txt").c_str(), 0700), 0);
    for (const char* name : {"pipe.txt", "folder.txt"}) {
        SCOPED_TRACE(name);
        const std::string path = dir.File(name);
        EXPECT_EQ(velk::testing::RunInChild([&path] {
                      velk::CLogListenerForFile listener(path, "v");
                      listener.OnLog("lost\n", 1);
                      return true;
                  }),
                  "true");
    }
}

// Under a file-size limit the log ends with the last whole line that fit,
// the rest is lost line by line, and the process goes on (by default the
// signal of a write past the limit would end it).
TEST_F(FileListenerTest, LinesPastTheFileSizeLimitAreLostWholeAndTheLogGoesOn)
{
    const std::string line = std::string(70, 'x') + "\n";
    // Room for the header, four lines and a bit.
    velk::CLogListenerForFile(dir.File("header.txt"), "v");
    const long long limit =
        static_cast<long long>(velk::testing::ReadFile(dir.File("header.txt")).size() +
                               4 * (line.size() + 4) + 20);
    EXPECT_EQ(velk::testing::RunInChild(
                  [&] {
                      velk::CLogListenerForFile listener(file, "v");
                      for (int i = 0; i < 20; ++i)
                          listener.OnLog(line, 1);
                      listener.OnLog("end\n", 3);  // short enough to fit still
                      return true;
                  },
                  {limit, 5000}),
              "true");
    const std::string text = velk::testing::ReadFile(file);
    EXPECT_LE(text.size(), static_cast<std::size_t>(limit));
    const std::vector<std::string> lines = Lines(text);
    ASSERT_GT(lines.size(), 6u) << text;
    EXPECT_EQ(lines.back(), "<!> end");
    // From behind the header up to the last line each one must be whole. A cut line would show
    // here as a shorter one or run into "<!> end".
    for (std::size_t i = 5; i + 1 < lines.size(); ++i)
        EXPECT_EQ(lines[i], "( ) " + line.substr(0, line.size() - 1));
    // Lines would hide an unfinished tail, so the raw text is checked for its closing newline.
    EXPECT_EQ(text.back(), '\n');
}

}  // namespace
