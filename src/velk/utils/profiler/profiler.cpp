// The current profile handler and the process-wide slot table.
#include "velk/utils/profiler/profiler.h"

namespace velk {

namespace {

IProfileHandler* gProfileHandler = nullptr;  // constant-initialised

}  // namespace

void SetProfileHandler(IProfileHandler* handler)
{
    gProfileHandler = handler;
}

IProfileHandler* GetProfileHandler()
{
    return gProfileHandler;
}

CProfileTable::CProfileTable(std::size_t count) : slots(count, CProfileSlot()) {}

CProfileTable& GetProfileTable()
{
    static CProfileTable table(200);
    return table;
}

}  // namespace velk
