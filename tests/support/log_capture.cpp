/*
 * The constructor adds the object to the log singleton's listeners and the destructor takes it
 * out; in between, OnLog fills mLines, which Count and Joined read.
 */
#include "support/log_capture.h"

#include "velk/utils/log/log.h"

namespace velk::testing {

LogCapture::LogCapture()
{
    CLog::GetSingletonPtr()->AddListener(this);
}

LogCapture::~LogCapture()
{
    CLog::GetSingletonPtr()->RemoveListener(this);
}

void LogCapture::OnLog(const std::string& text, int level)
{
    if (level < 0)
        return;
    std::string line = text;
    // One newline at most is cut, so "a\n\n" is kept as "a\n".
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    mLines.push_back(line);
}

int LogCapture::Count(const std::string& text) const
{
    int count = 0;
    for (const std::string& line : mLines) {
        // A line holding the text twice still counts once.
        if (line.find(text) != std::string::npos)
            ++count;
    }
    return count;
}

std::string LogCapture::Joined() const
{
    std::string joined;
    for (const std::string& line : mLines)
        joined += line + "\n";
    return joined;
}

}  // namespace velk::testing
