// The process-wide log. Text is streamed in, cut into lines and handed with
// its level to every registered ILogListener; the log owns one listener from
// the start, the writer of "log.txt".
//
//     CLog::GetSingletonPtr()->Error() << "[ERROR] no file " << name << std::endl;
//
// A line's level (0 debug, 1 normal, 2 warning, 3 error) is set before its
// text and falls back to 1 at every line end. The pending line and the level
// are shared by every writer: text from two places between two line ends
// lands in one line. Created on first use, possibly from a static
// initialiser; deleted by its owner (the application factory) only.
#ifndef VELK_UTILS_LOG_LOG_H
#define VELK_UTILS_LOG_LOG_H

#include <cstddef>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "velk/designpatterns/singleton.h"

namespace velk {

class ILogListener;

class CLog : public CStaticSingleton<CLog>
{
public:
    // Level 1; opens "log.txt" (writing debug lines too) as first listener.
    CLog();
    // Deletes the file listener; other listeners are neither told nor deleted.
    ~CLog() override;

    CLog(const CLog&) = delete;
    CLog& operator=(const CLog&) = delete;

    // Formats the value on its own in a fresh, default-formatted stream (no
    // flags carry over from one insertion to the next) and writes the text.
    template <class T>
    CLog& operator<<(const T& value)
    {
        std::ostringstream text;
        text << value;
        return Write(text.str());
    }

    // Applies a manipulator to a fresh stream and writes what it produced;
    // std::endl therefore ends the line.
    CLog& operator<<(std::ostream& (*manipulator)(std::ostream&));

    // Set the level of the line that ends next.
    CLog& Error();
    CLog& Warning();
    CLog& Debug();

    // The line splitter: "\n", "\r", a NUL and the pair "\n\r" each end a line,
    // which goes with the current level (then 1 again) to every listener with
    // its "\n". Text after the last line end stays pending. "" does nothing.
    CLog& Write(const std::string& text);

    // printf-style formatting, cut to 1023 characters, then Write. Sets no
    // level. The format must be the caller's own text, never outside input.
    void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Send an empty text at level -2 (one step in) or -1 (one step back)
    // straight to the listeners; the pending line and the level stay.
    CLog& Indent();
    CLog& Unindent();

    // Appends a listener (null is ignored, a listener may be added twice).
    // Not owned: the listener must be removed before it dies. It hears the
    // lines from the next one on.
    CLog& AddListener(ILogListener* listener);
    // The same for a listener that must hear the whole log: it is first
    // told, in order, the header its file was opened with and every line
    // (indent notices included) delivered since the log was made, however
    // early that was, then it hears on like any other. The log keeps those
    // lines only for the first such listener: once one has them they are
    // dropped and a later one hears from its joining on. Until then it
    // keeps at most kKeptLines, the first ones.
    CLog& AddListenerFromStart(ILogListener* listener);

    static constexpr std::size_t kKeptLines = 20000;
    // Removes the first occurrence, if any; the listener is not deleted.
    CLog& RemoveListener(ILogListener* listener);

    // OnLog to every listener in registration order. A listener may add or
    // remove listeners (itself included) from OnLog: those removed and not
    // yet called are skipped, those added hear from the next line on.
    CLog& NotifyListeners(const std::string& text, int level);

private:
    class CLogImpl;

    std::unique_ptr<CLogImpl> mImpl;  // owned
    int mLevel = 1;
};

// Indents the log for a scope: Indent when made, Unindent when the scope
// ends, also when an exception leaves it. The log must outlive the guard.
class CLogIndentGuard
{
public:
    explicit CLogIndentGuard(CLog* log = CLog::GetSingletonPtr());
    ~CLogIndentGuard();

    CLogIndentGuard(const CLogIndentGuard&) = delete;
    CLogIndentGuard& operator=(const CLogIndentGuard&) = delete;

private:
    CLog* mLog;  // not owned
};

}  // namespace velk

#endif
