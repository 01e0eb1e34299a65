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

    // How many lines were exactly text + "\n".
    int Count(const std::string& text) const
    {
        int count = 0;
        for (const auto& line : lines)
            count += line.first == text + "\n";
        return count;
    }
    // The level of the first line that is exactly text + "\n"; -100 if none.
    int LevelOf(const std::string& text) const
    {
        for (const auto& line : lines)
            if (line.first == text + "\n")
                return line.second;
        return -100;
    }

    std::vector<std::pair<std::string, int>> lines;
};

}  // namespace velk::testing

#endif
