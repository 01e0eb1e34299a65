/*
 * Tests the console in three stages: the text between parentheses becomes an argument list, a line
 * becomes a result text, and a script file becomes a run of lines. The commands used here write
 * down how they were called, with Describe turning the list into one text that shows kind and
 * value together. Most checks pair that record with the text Execute or ExecuteFile gives back.
 * Commands and log listeners are handed over by address, so they have to stay alive for as long as
 * the console or the log may call them.
 */
#include "velk/console/console.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "velk/utils/log/log.h"
#include "velk/utils/log/loglistener.h"
#include "velk/utils/string/stringstream.h"

namespace {

// "-" for a missing list, else the values as n:<number> or s:<text>
// between "(" and ")", separated by "|".
std::string Describe(const velk::CConsoleArgs* args)
{
    // A missing list and an empty one must stay apart: "f" gives "-" while "f()" gives "()", and
    // the command tests rely on that difference.
    if (args == nullptr)
        return "-";
    std::string text = "(";
    for (std::size_t i = 0; i < args->Count(); ++i) {
        if (i > 0)
            text += "|";
        // The kind is asked first because both getters convert: the quoted "42" could also be read
        // as a number, yet it has to show up as s:42 and not n:42.
        if (args->IsType(i, velk::CVariable::kTypeNumber))
            text += "n:" + velk::ConvertToString(args->GetNumber(i));
        else
            text += "s:" + args->GetString(i);
    }
    return text + ")";
}

// Remembers every call with its arguments and answers with a fixed text.
struct RecordingCommand : velk::CConsoleCommand
{
    explicit RecordingCommand(std::string answer = "") : answer(std::move(answer)) {}
    std::string Execute() override
    {
        // The same mark that Describe gives for a null list, so a call without a list reads alike
        // whichever overload the console picks.
        calls.push_back("-");
        return answer;
    }
    std::string Execute(velk::CConsoleArgs* args) override
    {
        // The list becomes text during the call, so no pointer to it is kept after the command
        // returns.
        calls.push_back(Describe(args));
        return answer;
    }
    std::string answer;
    std::vector<std::string> calls;
};

// Keeps log lines with their levels in order of arrival. The log is a singleton that outlives the
// test, so a recorder must be removed from it before it goes out of scope.
struct Recorder : velk::ILogListener
{
    void OnLog(const std::string& text, int level) override { lines.emplace_back(text, level); }
    std::vector<std::pair<std::string, int>> lines;
};

TEST(ConsoleArguments, ParseIntoNumbersAndStrings)
{
    // The list starts at the first "(" and ends at the last ")" after it, so g(1) stays whole
    // inside f(g(1), 2). A missing ")" is accepted if something follows the "(". An empty piece is
    // dropped, as in f(1,,2), but a blank one counts as the number 0. Unquoted text that is no
    // plain decimal number, such as 1e5 or 0x10, becomes a string, while 1-2 is read as 1.
    const std::pair<const char*, const char*> cases[] = {
        {"f", "-"},
        {"f(", "-"},
        {"f)", "-"},
        {"f()", "()"},
        {"f( )", "(n:0)"},
        {"f(1, \"a,b\", x)", "(n:1|s:a,b|s:x)"},
        {"f(1,,2)", "(n:1|n:2)"},
        {"f(42, -1.5, +3)", "(n:42|n:-1.5|n:3)"},
        {"f(1e5, 0x10, abc, \"42\")", "(s:1e5|s:0x10|s:abc|s:42)"},
        {"f(1-2)", "(n:1)"},
        {"f(\"say \"hi\"\")", "(s:say \"hi\")"},
        {"f(\")", "(s:)"},
        {"f(  spaced words  )", "(s:spaced words)"},
        {"f(\"a)\", b)", "(s:a)|s:b)"},
        {"f)x(1, 2", "(n:1|n:2)"},
        {"f(g(1), 2)", "(s:g(1)|n:2)"},
    };
    for (const auto& [line, expected] : cases) {
        // The temporary that owns the list lives until the end of the full expression, so the raw
        // pointer is still valid while Describe reads it.
        EXPECT_EQ(Describe(velk::CConsole::ParseArguments(line).get()), expected) << line;
    }
}

TEST(ConsoleArguments, BlankPieceIsANumber)
{
    auto args = velk::CConsole::ParseArguments("f(1, ,2)");
    ASSERT_NE(args, nullptr);
    // Stops the test here if the blank piece was dropped, since the checks below use fixed
    // indices.
    ASSERT_EQ(args->Count(), 3u);
    EXPECT_TRUE(args->IsType(1, velk::CVariable::kTypeNumber));
    // Index 3 is one past the last of the three values; asking for its type gives 0, which matches
    // no kind, instead of failing.
    EXPECT_EQ(args->GetType(3), 0);
    EXPECT_FALSE(args->IsType(3, velk::CVariable::kTypeNumber));
}

TEST(ConsoleArguments, ValuesConvertBothWays)
{
    velk::CConsoleArgs args;
    // Conversion to a number reads the leading part, here 2.5, and text without one, such as
    // "none", gives 0. Conversion to text keeps six significant digits, so 1/3 becomes 0.333333.
    args.AddString("2.5abc");
    args.AddNumber(1.0 / 3.0);
    args.AddString("none");
    EXPECT_DOUBLE_EQ(args.GetNumber(0), 2.5);
    EXPECT_EQ(args.GetString(1), "0.333333");
    EXPECT_DOUBLE_EQ(args.GetNumber(2), 0.0);

    // A text without a leading number leaves the stored number alone, so 1/3 is still there after
    // "x", whereas "7" replaces it.
    args.At(1).SetString("x");
    EXPECT_DOUBLE_EQ(args.GetNumber(1), 1.0 / 3.0);
    args.At(1).SetString("7");
    // Seven digits do not fit into six significant ones, hence the exponent form 1.23457e+06.
    args.At(0).SetNumber(1234567.0);
    EXPECT_EQ(args.GetString(0), "1.23457e+06");
    EXPECT_DOUBLE_EQ(args.GetNumber(1), 7.0);

    // Removing the front shifts the rest down: "none" moves from index 2 to index 1. On an empty
    // list the same call further down does nothing.
    args.PopFront();
    ASSERT_EQ(args.Count(), 2u);
    EXPECT_EQ(args.GetString(1), "none");
    args.DeleteAll();
    EXPECT_TRUE(args.Empty());
    args.PopFront();
    EXPECT_TRUE(args.Empty());
}

// Every case runs its lines in turn on a fresh console that knows "quit"
// and "f"; each line's result is checked, and then the calls of "f".
TEST(ConsoleLanguage, LinesGiveTheirResults)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, const char*>> lines;
        std::vector<std::string> calls;
    };
    // A single statement gives its bare value, but once a ";" separates statements every value
    // gets a newline, even if one statement is left: ";;a = 1;" gives "1\n". A name that is
    // neither command nor variable gives its own trimmed text, which is why "a" after a
    // commented-out assignment answers "a". Commands win over variables of the same name: "quit =
    // 5" answers 5, yet "quit" still runs the command.
    const Case cases[] = {
        {"blank lines", {{"", ""}, {" \t ", ""}}, {}},
        {"a literal is trimmed", {{"  foo  ", "foo"}}, {}},
        {"assignment then read", {{"foo = 3", "3"}, {" foo ", "3"}, {"FOO", "3"}}, {}},
        {"assignment keeps quotes", {{"w = \"hi\"", "\"hi\""}, {"w", "\"hi\""}}, {}},
        {"assignment of a missing variable's name", {{"y = x", "x"}}, {}},
        {"assignment of a variable", {{"x = 1", "1"}, {"y = x", "1"}}, {}},
        {"assignment chain", {{"a = b = 1", "1"}, {"a", "1"}, {"b", "1"}}, {}},
        {"assignment of a command's result", {{"z = quit", "bye bye"}, {"z", "bye bye"}}, {}},
        {"assignment of a call", {{"z = f( 1 )", "ok"}, {"z", "ok"}}, {"(n:1)"}},
        {"line starting with =", {{"= 5", ""}, {"5", ""}}, {}},
        {"statements", {{"a = 1; b = 2", "1\n2\n"}, {"b", "2"}}, {}},
        {"empty statements dropped", {{";;a = 1;", "1\n"}}, {}},
        {"comment line", {{"// a = 1; f()", ""}, {"a", "a"}}, {}},
        {"indented comment line", {{"  // f()", ""}}, {}},
        {"trailing comment", {{"a = 1 // sets a", "1"}, {"a", "1"}}, {}},
        {"statements before a comment", {{"f(1); f(2) // f(3)", "ok\nok\n"}}, {"(n:1)", "(n:2)"}},
        {"namespace runs the statement here", {{"x::y = 4", "4"}, {"y", "4"}}, {}},
        {"only the first namespace counts", {{"x::f(1)::f(2)", "ok"}}, {"(n:1)"}},
        {"namespace without statement", {{"x::", ""}}, {}},
        {"namespace inside statements", {{"x::f(1); f(2)", "ok\nok\n"}}, {"(n:1)", "(n:2)"}},
        {"quoted separators do not split",
         {{"f(\"a;b\", \"c//d\", \"e::f\")", "ok"}},
         {"(s:a;b|s:c//d|s:e::f)"}},
        {"command without list", {{"f", "ok"}, {" F ", "ok"}}, {"-", "-"}},
        {"command with list", {{"f()", "ok"}, {"F (2)", "ok"}}, {"()", "(n:2)"}},
        {"commands before variables", {{"quit = 5", "5"}, {"quit", "bye bye"}}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        velk::CConsole console;
        RecordingCommand quit("bye bye");
        RecordingCommand f("ok");
        console.AddCommand("quit", &quit);
        console.AddCommand("f", &f);
        for (const auto& [line, expected] : test.lines)
            EXPECT_EQ(console.Execute(line, false), expected) << line;
        // Compared once after all lines of the case, so the calls of its lines add up: "f"
        // followed by " F " leaves two marks.
        EXPECT_EQ(f.calls, test.calls);
    }
}

// v1 = v2 = ... = vN = 1 assigns every vi up to the nesting limit; a longer
// chain assigns nothing, with one error line, and the console goes on.
TEST(ConsoleLanguage, DeepAssignmentChainsAreRefusedWhole)
{
    const int limit = velk::CConsole::kMaxAssignmentNesting;
    // The longest chain that is accepted, the shortest that is refused, and one far beyond the
    // limit, which must end in the same orderly refusal.
    for (int length : {limit, limit + 1, 5000}) {
        SCOPED_TRACE(length);
        std::string line;
        for (int i = 1; i <= length; ++i)
            line += "v" + std::to_string(i) + " = ";
        line += "1";
        velk::CConsole console;
        Recorder recorder;
        // The listener is attached for this one call and removed before the checks, because a
        // failing ASSERT leaves the function and would otherwise leave the log with the address of
        // a dead recorder.
        velk::CLog::GetSingletonPtr()->AddListener(&recorder);
        const std::string result = console.Execute(line, false);
        velk::CLog::GetSingletonPtr()->RemoveListener(&recorder);

        const bool refused = length > limit;
        EXPECT_EQ(result, refused ? "" : "1");
        EXPECT_EQ(console.GetVariableValue("v1"), refused ? "" : "1");
        // For the chain of exactly the limit this is the innermost variable, and for longer ones a
        // name in the middle. With v1 it shows that a refused chain is not assigned in part from
        // either side.
        EXPECT_EQ(console.FindVariable("v" + std::to_string(limit)) == nullptr, refused);
        ASSERT_EQ(recorder.lines.size(), refused ? 1u : 0u);
        if (refused) {
            // Searching backwards from position 0 can match just at the start, so this is a prefix
            // test.
            EXPECT_EQ(recorder.lines[0].first.rfind("[ERROR] ", 0), 0u);
            EXPECT_EQ(recorder.lines[0].second, 3);
        }
        EXPECT_EQ(console.Execute("w = v = 2", false), "2");  // nothing sticks
    }
}

TEST(ConsoleLanguage, NamesFollowTheCaseSetting)
{
    RecordingCommand quit("bye bye");
    velk::CConsole plain;
    plain.AddCommand("quit", &quit);
    // Four spellings reach one command. The first two come without a list, the third with an empty
    // one and the last with a blank, which counts as the number 0.
    for (const char* line : {"quit", "QUIT", "Quit()", " qUiT ( ) "})
        EXPECT_EQ(plain.Execute(line, false), "bye bye") << line;
    EXPECT_EQ(quit.calls, (std::vector<std::string>{"-", "-", "()", "(n:0)"}));

    velk::CConsole exact;
    exact.SetCaseSensitive(true);
    EXPECT_TRUE(exact.IsCaseSensitive());
    exact.AddCommand("quit", &quit);
    // With case taken into account this is an unknown name, so it answers itself and the command
    // is not run; variables follow the same setting, as "V" shows below.
    EXPECT_EQ(exact.Execute("QUIT", false), "QUIT");
    EXPECT_EQ(exact.Execute("quit", false), "bye bye");
    exact.Execute("v = 1", false);
    EXPECT_EQ(exact.Execute("V", false), "V");
}

TEST(ConsoleLanguage, CommandTableKeepsPointersOnly)
{
    velk::CConsole console;
    RecordingCommand first("first");
    RecordingCommand second("second");
    console.AddCommand("cmd", &first);
    // Names that differ in case alone share one entry here, so the second command takes the place
    // of the first and the table still holds one.
    console.AddCommand("CMD", &second);
    EXPECT_EQ(console.GetCommands().size(), 1u);
    EXPECT_EQ(console.GetCommand("Cmd"), &second);
    console.RemoveCommand("cmd");
    EXPECT_EQ(console.GetCommand("cmd"), nullptr);
    EXPECT_EQ(console.Execute("cmd", false), "cmd");
    // Removing a name that is already gone is allowed.
    console.RemoveCommand("cmd");
    EXPECT_EQ(first.Execute(), "first");  // still alive: never deleted
}

TEST(ConsoleLanguage, VariableReferencesWriteProgramVariables)
{
    int size = 75;
    bool debug = false;
    velk::CConsole console;
    console.AddVarRef("gfx_flip_rects_size", &size);
    console.AddVarRef("gfx_flip_debug_rects", &debug);
    EXPECT_EQ(console.Execute("gfx_flip_rects_size", false), "75");
    // The value is read as a number from the front of the text, 12 from "12ab", and the answer is
    // what the program variable then holds. "many" has no number, so the 12 stays.
    EXPECT_EQ(console.Execute("gfx_flip_rects_size = 12ab", false), "12");
    EXPECT_EQ(size, 12);
    EXPECT_EQ(console.Execute("gfx_flip_rects_size = many", false), "12");
    EXPECT_EQ(console.Execute("GFX_FLIP_DEBUG_RECTS = 1", false), "1");
    EXPECT_TRUE(debug);

    // Adding under a known name replaces the earlier reference. This one still reads size but does
    // not write it, so assigning 3 answers the unchanged 12.
    console.AddVariable("gfx_flip_rects_size", new velk::CVarRefConst<int>(&size, "ro"));
    EXPECT_EQ(console.Execute("gfx_flip_rects_size = 3", false), "12");
    console.RemoveVariable("gfx_flip_rects_size");
    EXPECT_EQ(console.FindVariable("gfx_flip_rects_size"), nullptr);
    EXPECT_EQ(console.GetVariableValue("gfx_flip_rects_size"), "");
}

// run(file) runs the file in its console and answers what ExecuteFile gave.
struct RunFile : velk::CConsoleCommand
{
    velk::CConsole* console = nullptr;
    std::vector<std::string> results;
    std::string Execute() override { return ""; }
    std::string Execute(velk::CConsoleArgs* args) override
    {
        // The result is stored after the nested file has returned, so when scripts run scripts the
        // innermost result comes first in the list.
        results.push_back(console->ExecuteFile(args->GetString(0)));
        return results.back();
    }
};

class ConsoleFileTest : public ::testing::Test
{
protected:
    // The order of these members matters: cwd is initialised from the path of dir, and as members
    // are destroyed in reverse, dir outlives it. Scripts can then be named without a path.
    velk::testing::TempDir dir;
    velk::testing::ScopedWorkingDir cwd{dir.Path()};
    velk::CConsole console;
    RecordingCommand count;
    RunFile run;

    void SetUp() override
    {
        console.AddCommand("count", &count);
        run.console = &console;
        console.AddCommand("run", &run);
    }
};

TEST_F(ConsoleFileTest, RunsEveryLine)
{
    // The same script with LF endings, with CRLF endings, and without a newline after its last
    // line. A carriage return left on a line or a dropped last line would change the recorded
    // calls.
    const char* contents[] = {
        "count(1)\na = 1\n\ncount(2)\n",
        "count(1)\r\na = 1\r\n\r\ncount(2)\r\n",
        "count(1)\na = 1\ncount(2)",
    };
    for (const char* text : contents) {
        count.calls.clear();
        // Without this, the value from the previous round would satisfy the check even if the
        // assignment had not run.
        console.RemoveVariable("a");
        ASSERT_TRUE(velk::testing::WriteFile(dir.File("script.txt"), text));
        EXPECT_EQ(console.ExecuteFile("script.txt"), "");
        EXPECT_EQ(count.calls, (std::vector<std::string>{"(n:1)", "(n:2)"})) << text;
        EXPECT_EQ(console.GetVariableValue("a"), "1") << text;
    }
    count.calls.clear();
    // A missing file gives the same empty text as a file that ran, so the absence of calls is what
    // shows that nothing was executed.
    EXPECT_EQ(console.ExecuteFile("missing.txt"), "");
    EXPECT_TRUE(count.calls.empty());
}

// A script that runs itself stops at the nesting limit with one error line.
TEST_F(ConsoleFileTest, SelfLoadingScriptEnds)
{
    // The count comes before the nested run, so it counts the levels that were entered. With a
    // limit of 3, three levels would count, and the third one's run would be refused.
    ASSERT_TRUE(velk::testing::WriteFile(dir.File("self.txt"), "count()\nrun(self.txt)\n"));

    Recorder recorder;
    velk::CLog::GetSingletonPtr()->AddListener(&recorder);
    EXPECT_EQ(console.ExecuteFile("self.txt"), "");
    velk::CLog::GetSingletonPtr()->RemoveListener(&recorder);

    EXPECT_EQ(count.calls.size(), static_cast<std::size_t>(velk::CConsole::kMaxFileNesting));
    ASSERT_EQ(recorder.lines.size(), 1u);
    EXPECT_EQ(recorder.lines[0].second, 3);
    EXPECT_EQ(recorder.lines[0].first.rfind("[ERROR] ", 0), 0u);
    ASSERT_FALSE(run.results.empty());
    EXPECT_NE(run.results.front(), "");  // the refused file, innermost
    EXPECT_EQ(run.results.back(), "");  // the files that ran

    count.calls.clear();
    ASSERT_TRUE(velk::testing::WriteFile(dir.File("once.txt"), "count()\n"));
    console.ExecuteFile("once.txt");
    EXPECT_EQ(count.calls.size(), 1u);  // the limit does not stick
}

// A chain refused inside a file that an assignment runs ends with its line:
// the file's later lines and the outer assignment still take effect.
TEST_F(ConsoleFileTest, RefusedChainInALoadedFileEndsWithItsLine)
{
    std::string chain;
    // Counting from 0 up to and including the limit gives one name more than is allowed.
    for (int i = 0; i <= velk::CConsole::kMaxAssignmentNesting; ++i)
        chain += "v" + std::to_string(i) + " = ";
    ASSERT_TRUE(velk::testing::WriteFile(dir.File("deep.txt"), chain + "1\nafter = 2\n"));
    EXPECT_EQ(console.Execute("x = run(deep.txt)", false), "");
    EXPECT_EQ(console.FindVariable("v1"), nullptr);
    EXPECT_EQ(console.GetVariableValue("after"), "2");
    // The command answers with an empty text, so x holds an empty value. Reading its value could
    // not tell that from a missing variable, so its existence is checked.
    EXPECT_NE(console.FindVariable("x"), nullptr);
}

}  // namespace
