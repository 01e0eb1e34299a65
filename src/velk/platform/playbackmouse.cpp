// The mouse player: reading a recording, and replaying it on a clock that
// never overtakes the next event.
#include "velk/platform/playbackmouse.h"

#include <charconv>
#include <fstream>
#include <vector>

#include "velk/platform/globaltimerimpltimeh.h"
#include "velk/utils/eventbridge/eventbridge.h"
#include "velk/utils/log/log.h"
#include "velk/utils/random/random.h"
#include "velk/utils/string/stringhelpers.h"
#include "velk/utils/timer/globaltimer.h"

namespace velk {

namespace {

// The whole text as a decimal of T: no sign for unsigned T, no blanks, no
// trailing characters, no overflow.
template <class T>
bool ReadDecimal(const std::string& text, T& value)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty();
}

void LogError(const std::string& text)
{
    CLog::GetSingletonPtr()->Error() << "[ERROR] CPlaybackMouse: " << text << std::endl;
}

}  // namespace

void CPlaybackMouse::CPlayback::DoTheMagic() const
{
    CEventBridge* bridge = CEventBridge::GetSingletonPtr();
    switch (kind) {
    case kMove:
        CLog::GetSingletonPtr()->Error()
            << "CPlaybackMouse::CPlayback::DoTheMagic() - HelperPlayback doesn't work properly "
               "with delta"
            << std::endl;
        bridge->FireMouseMove(x, y, 0, 0);
        break;
    case kButtonDown: bridge->FireMouseButtonDown(static_cast<int>(mask)); break;
    case kButtonUp: bridge->FireMouseButtonUp(static_cast<int>(mask)); break;
    default: break;
    }
}

CPlaybackMouse::CPlaybackMouse(const std::string& fileName, IGlobalTimerImpl* realTicks)
    : mFileName(fileName)
{
    LoadFile();
    mPlaybackTimer = new CPlaybackTimer;
    GetGlobalTickSource() = mPlaybackTimer;
    mRealTicks.reset(realTicks != nullptr ? realTicks : new CGlobalTimerImplTimeH);
}

CPlaybackMouse::~CPlaybackMouse()
{
    *mAlive = false;
    CSmartPtr<IGlobalTimerImpl>& source = GetGlobalTickSource();
    if (source.Get() == mPlaybackTimer.Get())
        source = new CGlobalTimerImplTimeH;
}

CPlaybackTimer* CPlaybackMouse::GetPlaybackTimer() const
{
    return static_cast<CPlaybackTimer*>(mPlaybackTimer.Get());
}

void CPlaybackMouse::Update()
{
    const std::shared_ptr<bool> alive = mAlive;
    while (!mEvents.empty()) {
        if (GetGlobalClock().GetTime() < mEvents.front().time)
            break;
        // Taken off first: the replayed event may reach this player again.
        const CPlayback event = mEvents.front();
        mEvents.pop_front();
        event.DoTheMagic();
        if (!*alive)
            return;
    }

    std::uint32_t next = mRealTicks->GetTicks();
    if (!mEvents.empty() && mEvents.front().time < next)
        next = mEvents.front().time;
    GetPlaybackTimer()->SetTime(next);
}

bool CPlaybackMouse::ParseLine(const std::string& line, CPlayback& event)
{
    const std::vector<std::string> pieces = Split(" ", line);
    if (pieces.size() < 2 || !ReadDecimal(pieces[0], event.time))
        return false;
    event.x = 0;
    event.y = 0;
    event.mask = 0;
    const std::string& kind = pieces[1];
    if (kind == "mm") {
        event.kind = CPlayback::kMove;
        return pieces.size() < 4 || (ReadDecimal(pieces[2], event.x) && ReadDecimal(pieces[3], event.y));
    }
    if (kind == "mu" || kind == "md") {
        event.kind = kind == "mu" ? CPlayback::kButtonUp : CPlayback::kButtonDown;
        return pieces.size() < 3 || ReadDecimal(pieces[2], event.mask);
    }
    return false;
}

void CPlaybackMouse::LoadFile()
{
    if (mFileName.empty()) {
        LogError("no recording file named");
        return;
    }
    std::ifstream file(mFileName, std::ios::binary);
    if (!file) {
        LogError("cannot open the recording \"" + mFileName + "\"");
        return;
    }
    ReadRecording(file);
}

void CPlaybackMouse::ReadRecording(std::istream& in)
{
    // Lines written with carriage returns read the same.
    auto readLine = [&in](std::string& line) {
        if (!std::getline(in, line))
            return false;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return true;
    };

    std::string line;
    if (!readLine(line)) {
        LogError("the recording \"" + mFileName + "\" is empty");
        return;
    }
    std::int32_t seed = 0;
    if (!ReadDecimal(RemoveWhiteSpace(line), seed)) {
        LogError("no seed on line 1 of \"" + mFileName + "\"; seeding with 0");
        seed = 0;
    }
    CRandom::SetSeed(seed);

    for (int number = 2; readLine(line); ++number) {
        CPlayback event;
        if (ParseLine(line, event))
            mEvents.push_back(event);
        else if (!RemoveWhiteSpace(line).empty())
            LogError("skipped line " + std::to_string(number) + " of \"" + mFileName + "\"");
    }
}

}  // namespace velk
