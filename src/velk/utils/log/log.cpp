// The log's line splitter and its delivery to the listeners.
#include "velk/utils/log/log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <utility>
#include <vector>

#include "velk/utils/log/loglistenerforfile.h"

namespace velk {

namespace {

const char kLogFileName[] = "log.txt";
const char kVersionText[] = "Velk version 0.23";

// The line being written, shared by every log instance of the process. Made
// on first use (static initialisers log) and never destroyed.
std::string& PendingLine()
{
    static std::string* line = new std::string;
    return *line;
}

}  // namespace

class CLog::CLogImpl
{
public:
    std::vector<ILogListener*> listeners;  // not owned, in registration order
    std::unique_ptr<CLogListenerForFile> fileListener;
    // What the log delivered so far, kept for the first listener that asks
    // for the whole log; then no longer kept.
    std::vector<std::pair<std::string, int>> kept;
    bool keeping = true;

    void Keep(const std::string& text, int level)
    {
        // Once kKeptLines entries are held, later lines are dropped rather than older ones, so a
        // replay begins at the header without gaps.
        if (keeping && kept.size() < kKeptLines)
            kept.emplace_back(text, level);
    }

    bool IsRegistered(const ILogListener* listener) const
    {
        return std::find(listeners.begin(), listeners.end(), listener) != listeners.end();
    }
};

CLog::CLog() : mImpl(std::make_unique<CLogImpl>())
{
    // The file listener writes its header straight to the file while it is being made, not through
    // NotifyListeners. The header lines are therefore put into kept by hand below, at level 1,
    // before any other line can follow them.
    mImpl->fileListener = std::make_unique<CLogListenerForFile>(kLogFileName, kVersionText);
    mImpl->fileListener->SetMinimumLevel(0);
    AddListener(mImpl->fileListener.get());
    for (const std::string& line : mImpl->fileListener->GetHeader())
        mImpl->Keep(line, 1);
}

CLog::~CLog()
{
    // Taken off the list before it is deleted, so the list never holds a dangling pointer.
    RemoveListener(mImpl->fileListener.get());
    mImpl->fileListener.reset();
}

CLog& CLog::operator<<(std::ostream& (*manipulator)(std::ostream&))
{
    // std::endl leaves "\n" in the text, which makes Write end the line. A manipulator that only
    // sets a flag, such as std::hex, yields "" and changes nothing.
    std::ostringstream text;
    manipulator(text);
    return Write(text.str());
}

CLog& CLog::Error()
{
    mLevel = 3;
    return *this;
}

CLog& CLog::Warning()
{
    mLevel = 2;
    return *this;
}

CLog& CLog::Debug()
{
    mLevel = 0;
    return *this;
}

CLog& CLog::Write(const std::string& text)
{
    std::string& pending = PendingLine();
    // For example "a\n\rb" delivers "a\n" and leaves "b" pending, while "a\r\nb" delivers "a\n"
    // and then an empty line "\n". The pair is recognised only within one text, not across two
    // calls.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\n' && c != '\r' && c != '\0') {
            pending += c;
            continue;
        }
        if (c == '\n' && i + 1 < text.size() && text[i + 1] == '\r')
            ++i;
        // Taken out before delivery, so a listener that logs starts a line
        // of its own.
        const std::string line = pending + "\n";
        // Level and line are both copied and reset before delivery, so a line logged from OnLog
        // starts at level 1 and the outer line keeps its own level.
        const int level = mLevel;
        pending.clear();
        mLevel = 1;
        NotifyListeners(line, level);
    }
    return *this;
}

void CLog::Printf(const char* format, ...)
{
    char buffer[1024];
    va_list args;
    va_start(args, format);
    // The result is the full length the text would have had, so a value above 1023 means a cut
    // text, which is still written. Only a negative result, a formatting failure, drops it.
    const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (written < 0)
        return;
    Write(buffer);
}

CLog& CLog::Indent()
{
    return NotifyListeners("", -2);
}

CLog& CLog::Unindent()
{
    return NotifyListeners("", -1);
}

CLog& CLog::AddListener(ILogListener* listener)
{
    if (listener != nullptr)
        mImpl->listeners.push_back(listener);
    return *this;
}

CLog& CLog::AddListenerFromStart(ILogListener* listener)
{
    if (listener == nullptr)
        return *this;
    if (mImpl->keeping) {
        // Keeping is switched off and the lines are moved out before the replay, so a listener
        // that logs from OnLog cannot change the vector being walked. Registration comes last,
        // which puts the old lines before the new ones.
        mImpl->keeping = false;
        const std::vector<std::pair<std::string, int>> kept = std::move(mImpl->kept);
        mImpl->kept.clear();
        for (const auto& [text, level] : kept)
            listener->OnLog(text, level);
    }
    return AddListener(listener);
}

CLog& CLog::RemoveListener(ILogListener* listener)
{
    auto& listeners = mImpl->listeners;
    auto found = std::find(listeners.begin(), listeners.end(), listener);
    if (found != listeners.end())
        listeners.erase(found);
    return *this;
}

CLog& CLog::NotifyListeners(const std::string& text, int level)
{
    // Kept before delivery, so a line logged by a listener from OnLog lands after the one that
    // caused it.
    mImpl->Keep(text, level);
    // The copy keeps the loop valid when OnLog adds or removes listeners. The check against the
    // live list then skips a removed listener, which may already be deleted; only its address is
    // compared.
    const std::vector<ILogListener*> snapshot = mImpl->listeners;
    for (ILogListener* listener : snapshot) {
        if (mImpl->IsRegistered(listener))
            listener->OnLog(text, level);
    }
    return *this;
}

CLogIndentGuard::CLogIndentGuard(CLog* log) : mLog(log)
{
    mLog->Indent();
}

CLogIndentGuard::~CLogIndentGuard()
{
    mLog->Unindent();
}

}  // namespace velk
