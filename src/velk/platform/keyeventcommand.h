// Key events that run a console line in the main console, the form every
// "bind" of the keyboard task makes: one for a single key, one for a chord.
#ifndef VELK_PLATFORM_KEYEVENTCOMMAND_H
#define VELK_PLATFORM_KEYEVENTCOMMAND_H

#include <string>
#include <utility>
#include <vector>

#include "velk/platform/keyevent.h"

namespace velk {

// Runs the line without echo and drops its result, whatever the key.
class CKeyEventCommand : public IKeyEvent
{
public:
    explicit CKeyEventCommand(std::string line) : mLine(std::move(line)) {}

    void Fire(int key) override;
    const std::string& GetLine() const { return mLine; }

private:
    std::string mLine;
};

// Runs the line the same way, but only while every key of the chord is down.
class CMultiKeyEventCommand : public CMultiKeyEvent
{
public:
    CMultiKeyEventCommand(std::vector<int> keys, std::string line)
        : CMultiKeyEvent(std::move(keys)), mLine(std::move(line))
    {
    }

    void Fire(int key) override;
    const std::string& GetLine() const { return mLine; }

private:
    std::string mLine;
};

}  // namespace velk

#endif
