// Collects what the process-wide log says while it lives, as (text, level)
// pairs with the line end removed; indent steps only move indentDepth.
#ifndef VELK_TESTS_PLATFORM_AUDIO_LOG_CAPTURE_H
#define VELK_TESTS_PLATFORM_AUDIO_LOG_CAPTURE_H

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "velk/utils/log/log.h"
#include "velk/utils/log/loglistener.h"

namespace velk::testing {

class AudioLogCapture : public ILogListener
{
public:
    using Line = std::pair<std::string, int>;

    AudioLogCapture() { CLog::GetSingletonPtr()->AddListener(this); }
    ~AudioLogCapture() override { CLog::GetSingletonPtr()->RemoveListener(this); }
    AudioLogCapture(const AudioLogCapture&) = delete;
    AudioLogCapture& operator=(const AudioLogCapture&) = delete;

    void OnLog(const std::string& text, int level) override
    {
        if (level < 0) {
            indentDepth += level == -2 ? 1 : -1;
            return;
        }
        std::string line = text;
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        lines.emplace_back(line, level);
    }

    // How many lines begin with the text.
    int CountStartingWith(const std::string& start) const
    {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const Line& line) {
            return line.first.compare(0, start.size(), start) == 0;
        }));
    }
    // The lines at the level or above, texts only.
    std::vector<std::string> AtLeast(int level) const
    {
        std::vector<std::string> texts;
        for (const Line& line : lines)
            if (line.second >= level)
                texts.push_back(line.first);
        return texts;
    }

    std::vector<Line> lines;
    int indentDepth = 0;
};

}  // namespace velk::testing

#endif
