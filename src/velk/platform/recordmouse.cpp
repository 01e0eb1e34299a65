// The mouse recorder: one appended line per event, the seed line at start.
#include "velk/platform/recordmouse.h"

#include <cstdint>
#include <cstdio>
#include <ctime>

#include "velk/utils/eventbridge/eventbridge.h"
#include "velk/utils/file/regularfile.h"
#include "velk/utils/random/random.h"
#include "velk/utils/string/stringstream.h"
#include "velk/utils/timer/globaltimer.h"

namespace velk {

namespace {

// "<global time> <kind>" followed by the given fields.
std::string EventLine(const char* kind, const std::string& fields)
{
    return ConvertToString(GetGlobalClock().GetTime()) + " " + kind + " " + fields + "\n";
}

}  // namespace

CRecordMouse::CRecordMouse(const std::string& fileName) : mFileName(fileName)
{
    CEventBridge::GetSingletonPtr()->AddMouseListener(this);

    // The low 32 bits of the calendar time, read as a signed number.
    const auto calendar = static_cast<std::uint64_t>(std::time(nullptr));
    const auto seed = static_cast<std::int32_t>(static_cast<std::uint32_t>(calendar));

    if (std::FILE* file = OpenFileForWriting(mFileName, WriteMode::Replace)) {
        const std::string line = ConvertToString(seed) + "\n";
        std::fputs(line.c_str(), file);
        CloseWrittenFile(file);
    }
    CRandom::SetSeed(seed);
}

void CRecordMouse::OnMouseMove(int x, int y)
{
    AppendLine(EventLine("mm", ConvertToString(x) + " " + ConvertToString(y)));
}

void CRecordMouse::OnMouseButtonDown(int mask)
{
    AppendLine(EventLine("md", ConvertToString(static_cast<unsigned>(mask))));
}

void CRecordMouse::OnMouseButtonUp(int mask)
{
    AppendLine(EventLine("mu", ConvertToString(static_cast<unsigned>(mask))));
}

void CRecordMouse::AppendLine(const std::string& text) const
{
    // Where a pipe or a device stands the lines are lost, as they are where
    // the file cannot be written: opening a pipe would block until another
    // process reads it. A line that does not fit (a full disk, the file-size
    // limit) is lost whole, so the player never reads half an event.
    AppendToFile(mFileName, text);
}

}  // namespace velk
