// Records every line the process-wide log delivers while the object lives,
// for tests that check what was reported.
#ifndef VELK_TESTS_SUPPORT_LOG_CAPTURE_H
#define VELK_TESTS_SUPPORT_LOG_CAPTURE_H

#include <string>
#include <vector>

#include "velk/utils/log/loglistener.h"

namespace velk::testing {

class LogCapture : public ILogListener
{
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void OnLog(const std::string& text, int level) override;

    // The finished lines, without their "\n"; indent markers are left out.
    const std::vector<std::string>& Lines() const { return mLines; }
    // The number of lines that contain the text.
    int Count(const std::string& text) const;
    // All lines joined by "\n", for failure messages.
    std::string Joined() const;
    void Clear() { mLines.clear(); }

private:
    std::vector<std::string> mLines;
};

}  // namespace velk::testing

#endif
