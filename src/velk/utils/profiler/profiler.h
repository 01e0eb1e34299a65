// The shapes of a code profiler: an exchangeable, process-wide sink for begin
// and end notifications, and a table of per-location slots. Nothing in the
// engine calls the sink or fills the table yet; profiling attaches here.
#ifndef VELK_UTILS_PROFILER_PROFILER_H
#define VELK_UTILS_PROFILER_PROFILER_H

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "velk/utils/timer/timer.h"

namespace velk {

class IProfileHandler
{
public:
    virtual ~IProfileHandler() = default;

    // A profiled block named name, at line of file, was entered at time
    // (milliseconds of the global clock).
    virtual void Begin(const std::string& name, const std::string& file, int line,
                       std::uint32_t time) = 0;
    // The block named name was left after elapsed milliseconds.
    virtual void End(const std::string& name, std::uint32_t elapsed) = 0;
};

// The current handler (not owned; null at start). A handler that installs
// itself for a scope remembers the one it replaced and puts it back when the
// scope ends, so handlers nest like a stack.
void SetProfileHandler(IProfileHandler* handler);
IProfileHandler* GetProfileHandler();

// Where a profiled block is.
struct CProfileRecord
{
    std::string name;
    std::string file;
    int line = 0;
};

// What one profiled location collects.
struct CProfileSlot
{
    CProfileRecord record;

    std::uint32_t calls = 0;
    std::uint32_t totalTime = 0;
    std::uint32_t selfTime = 0;
    std::uint32_t childTime = 0;
    std::uint32_t frameCalls = 0;
    std::uint32_t frameTime = 0;

    std::uint32_t minTime = ~0u;
    std::uint32_t minSelfTime = ~0u;
    std::uint32_t minFrameTime = ~0u;

    std::uint32_t maxTime = 0;
    std::uint32_t maxSelfTime = 0;
    std::uint32_t maxFrameTime = 0;
    std::uint32_t lastTime = 0;

    CTimer timer;  // on the global clock

    std::uint32_t depth = 0;
    std::uint32_t parentSlot = 0;
    std::list<std::uint32_t> childSlots;
};

class CProfileTable
{
public:
    // count copies of a default slot.
    explicit CProfileTable(std::size_t count);

    std::vector<CProfileSlot> slots;
};

// The process-wide table of 200 slots, made on first use.
CProfileTable& GetProfileTable();

}  // namespace velk

#endif
