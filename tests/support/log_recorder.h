// Records the lines the log hands out while the recorder lives: it registers
// with the log singleton when made and leaves when destroyed.
#ifndef VELK_TESTS_SUPPORT_LOG_RECORDER_H
#define VELK_TESTS_SUPPORT_LOG_RECORDER_H

#include <string>
#include <utility>
#include <vector>

#include "velk/utils/log/log.h"
#include "velk/utils/log/loglistener.h"

namespace velk::testing {

class LogRecorder : public ILogListener
{
public:
    LogRecorder() { CLog::GetSingletonPtr()->AddListener(this); }
    // The log singleton may have been deleted and made again meanwhile;
    // removing from the new one does nothing.
    ~LogRecorder() override { CLog::GetSingletonPtr()->RemoveListener(this); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    void OnLog(const std::string& text, int level) override { lines.emplace_back(text, level); }

    // The texts alone, in order.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& line : lines)
            texts.push_back(line.first);
        return texts;
    }

    std::vector<std::pair<std::string, int>> lines;
};

}  // namespace velk::testing

#endif
