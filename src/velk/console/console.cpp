// The console line language: statements, namespaces, comments, commands,
// argument lists and variables.
#include "velk/console/console.h"

#include <fstream>
#include <vector>

#include "velk/utils/file/regularfile.h"
#include "velk/utils/log/log.h"
#include "velk/utils/string/stringhelpers.h"
#include "velk/utils/string/stringstream.h"

namespace velk {

namespace {

bool IsBlank(const std::string& text)
{
    // An empty text is blank as well, since the search finds nothing in it. A carriage return is
    // not counted as blank.
    return text.find_first_not_of(" \t") == std::string::npos;
}

// The text a number argument may consist of.
bool IsNumberText(const std::string& text)
{
    // An empty text passes too. ParseArguments relies on that: an empty argument becomes the
    // number 0 and never reaches the front() and back() calls, which need at least one character.
    return text.find_first_not_of("0123456789.+-") == std::string::npos;
}

}  // namespace

CConsole::~CConsole() = default;

std::string CConsole::Key(const std::string& name) const
{
    // The key is built anew at each lookup with the current setting. A variable stored as "speed"
    // sits under "SPEED"; once the console is made case-sensitive, only "SPEED" finds it.
    return mCaseSensitive ? name : Uppercase(name);
}

std::string CConsole::Execute(const std::string& line, bool echo)
{
    (void)echo;
    // Must come before the command lookup: ExecuteScript cuts the line into plain statements and
    // sends each back through Execute.
    if (IsScript(line))
        return ExecuteScript(line);

    // The name ends at the first "(", so "x = f(1)" looks up "x = f", finds no command and goes on
    // to Evaluate as an assignment.
    const std::string name = RemoveWhiteSpace(GetCommandName(line));
    std::unique_ptr<CConsoleArgs> arguments = ParseArguments(line);
    CConsoleCommand* command = GetCommand(name);
    if (command == nullptr)
        return Evaluate(line, name);
    if (arguments)
        return command->Execute(arguments.get());
    return command->Execute();
}

std::string CConsole::ExecuteFile(const std::string& fileName)
{
    // The count is 0 for the outermost file, so 32 files can be open inside each other and the
    // 33rd is refused.
    if (mFileNesting >= kMaxFileNesting) {
        CLog::GetSingletonPtr()->Error()
            << "[ERROR] CConsole::ExecuteFile() files nest deeper than " << kMaxFileNesting
            << ", not running " << fileName << std::endl;
        return "Error: files nest deeper than " + ConvertToString(kMaxFileNesting) + ".";
    }
    // A pipe would block the open and a device feed lines without end: only
    // a regular file is run; anything else standing there is reported.
    if (!IsRegularFile(fileName)) {
        if (!MayWriteFile(fileName))
            CLog::GetSingletonPtr()->Error() << "[ERROR] CConsole::ExecuteFile() " << fileName
                                             << " is not a regular file, not run" << std::endl;
        return "";
    }
    std::ifstream file(fileName);
    if (!file)
        return "";

    // Counted only after the last early return, so that each increment meets its decrement below.
    ++mFileNesting;
    std::string line;
    while (std::getline(file, line)) {
        // getline removes only the line feed. A carriage return left behind would become part of
        // the line's text.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        Execute(line, false);
        // A chain refused on this line, inside an assignment that loads the
        // file, ends with the line.
        mAssignmentRefused = false;
    }
    --mFileNesting;
    return "";
}

std::string CConsole::Evaluate(const std::string& line, const std::string& commandName)
{
    (void)commandName;
    if (StringFind("=", line) == std::string::npos) {
        const std::string text = RemoveWhiteSpace(line);
        if (FindVariable(text) != nullptr)
            return GetVariableValue(text);
        return text;
    }

    if (mAssignmentNesting >= kMaxAssignmentNesting) {
        // Logged once per chain; the flag also tells the enclosing assignments, as they return, to
        // store nothing.
        if (!mAssignmentRefused)
            CLog::GetSingletonPtr()->Error()
                << "[ERROR] CConsole::Evaluate() assignments nest deeper than "
                << kMaxAssignmentNesting << ", nothing assigned" << std::endl;
        mAssignmentRefused = true;
        return "";
    }
    const std::vector<std::string> pieces = Split("=", line, 2);
    const std::string name = pieces.empty() ? "" : RemoveWhiteSpace(pieces[0]);
    ++mAssignmentNesting;
    // The right side is run as a line of its own, so it may be a command, a variable or another
    // assignment. For "a = b = 1" the inner run sets b and returns "1", which is then stored in a.
    const std::string value =
        pieces.size() < 2 ? "" : RemoveWhiteSpace(Execute(pieces[1], false));
    --mAssignmentNesting;
    if (mAssignmentRefused) {
        // The flag stays up while outer assignments of the chain are still open and drops at the
        // outermost one, where the nesting is back to 0. This needs the decrement above to come
        // first.
        mAssignmentRefused = mAssignmentNesting > 0;
        return "";
    }
    SetVariable(name, value);
    // Read back instead of returning the value, because a variable bound to program data may
    // convert the text or refuse the write.
    return GetVariableValue(name);
}

void CConsole::AddCommand(const std::string& name, CConsoleCommand* command)
{
    RemoveCommand(name);
    mCommands[Key(name)] = command;
}

void CConsole::RemoveCommand(const std::string& name)
{
    mCommands.erase(Key(name));
}

CConsoleCommand* CConsole::GetCommand(const std::string& name) const
{
    auto found = mCommands.find(Key(name));
    return found == mCommands.end() ? nullptr : found->second;
}

std::string CConsole::GetCommandName(const std::string& line) const
{
    return line.substr(0, line.find('('));
}

bool CConsole::IsScript(const std::string& line) const
{
    return StringFind("::", line) != std::string::npos ||
           StringFind(";", line) != std::string::npos ||
           StringFind("//", line) != std::string::npos || IsBlank(line);
}

std::string CConsole::ExecuteScript(const std::string& line)
{
    const std::string trimmed = RemoveWhiteSpace(line);
    if (trimmed.empty() || StartsWith(trimmed, "//"))
        return "";

    // Without a comment the search gives npos, and substr then keeps the whole line.
    const std::string code = line.substr(0, StringFind("//", line));
    // Statements are separated before namespaces are looked at, so in "A::x; B::y" each statement
    // keeps its own namespace.
    if (StringFind(";", line) != std::string::npos) {
        std::string result;
        for (const std::string& statement : SplitWithQuotes(";", code))
            result += Execute(statement, false) + "\n";
        return result;
    }
    if (StringFind("::", line) != std::string::npos) {
        const std::vector<std::string> pieces = SplitWithQuotes("::", code);
        if (pieces.size() < 2)
            return "";
        return ExecuteInNamespace(pieces[0], pieces[1]);
    }
    // Only a trailing comment is left to handle here. With it cut off, the text is no longer a
    // script, so this call does not come back here endlessly.
    return Execute(code, false);
}

std::string CConsole::ExecuteInNamespace(const std::string& nameSpace,
                                         const std::string& statement)
{
    (void)nameSpace;
    return Execute(statement, false);
}

std::unique_ptr<CConsoleArgs> CConsole::ParseArguments(const std::string& line)
{
    const std::string::size_type open = line.find('(');
    // The last ")" closes the list, so inner parentheses stay in the argument: "f(g(1))" gives the
    // text "g(1)".
    const std::string::size_type close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos)
        return nullptr;

    // For "f(1)" open is 1 and close is 3, so one character is taken from position 2. If the last
    // ")" stands before the "(", everything after the "(" is taken, which keeps the unsigned
    // length from wrapping.
    const std::string text =
        close < open ? line.substr(open + 1) : line.substr(open + 1, close - open - 1);
    auto arguments = std::make_unique<CConsoleArgs>();
    for (const std::string& piece : SplitWithQuotes(",", text)) {
        const std::string argument = RemoveWhiteSpace(piece);
        // Tested with the quotes still on, so 12 is a number but "12" in quotes is a string. 1e5
        // is a string too, because of its letter.
        if (IsNumberText(argument)) {
            double number = 0.0;
            ConvertFromString(argument, number);
            arguments->AddNumber(number);
        } else if (argument.front() == '"' && argument.back() == '"') {
            // A lone quote mark is both first and last character; it becomes an empty string.
            arguments->AddString(argument.size() < 2 ? ""
                                                     : argument.substr(1, argument.size() - 2));
        } else {
            arguments->AddString(argument);
        }
    }
    return arguments;
}

void CConsole::AddVariable(const std::string& name, CVarRefBase* variable)
{
    // Replacing a variable deletes the old object, so pointers got earlier from FindVariable for
    // this name must not be used afterwards.
    mVariables[Key(name)].reset(variable);
}

void CConsole::RemoveVariable(const std::string& name)
{
    mVariables.erase(Key(name));
}

CVarRefBase* CConsole::FindVariable(const std::string& name) const
{
    auto found = mVariables.find(Key(name));
    return found == mVariables.end() ? nullptr : found->second.get();
}

void CConsole::SetVariable(const std::string& name, const std::string& text)
{
    CVarRefBase* variable = FindVariable(name);
    if (variable == nullptr) {
        variable = new CVarRefEmpty<std::string>(name, false);
        // The console takes ownership here; the pointer stays valid for the write below because
        // the table keeps that same object.
        AddVariable(name, variable);
    }
    variable->SetValue(text);
}

std::string CConsole::GetVariableValue(const std::string& name) const
{
    const CVarRefBase* variable = FindVariable(name);
    return variable == nullptr ? "" : variable->GetValue();
}

}  // namespace velk
