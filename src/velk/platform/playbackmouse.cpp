// The mouse player: reading a recording, and replaying it on a clock that
// never overtakes the next event.
#include "velk/platform/playbackmouse.h"

#include <sstream>
#include <vector>

#include "velk/platform/globaltimerimpltimeh.h"
#include "velk/utils/eventbridge/eventbridge.h"
#include "velk/utils/file/wholefile.h"
#include "velk/utils/log/log.h"
#include "velk/utils/random/random.h"
#include "velk/utils/string/stringhelpers.h"
#include "velk/utils/string/stringstream.h"
#include "velk/utils/timer/globaltimer.h"

namespace velk {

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

// The file is read before the clock is taken over, so the seed and the event queue are in place
// when the global clock starts to read the playback timer.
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
    // A reference to the global holder, so the assignment below replaces the source for everyone.
    // The comparison leaves a source installed later by someone else untouched.
    CSmartPtr<IGlobalTimerImpl>& source = GetGlobalTickSource();
    if (source.Get() == mPlaybackTimer.Get())
        source = MakeDefaultTickSource();
}

// The cast holds because the constructor is the only place that sets mPlaybackTimer, and it stores
// a CPlaybackTimer.
CPlaybackTimer* CPlaybackMouse::GetPlaybackTimer() const
{
    return static_cast<CPlaybackTimer*>(mPlaybackTimer.Get());
}

void CPlaybackMouse::Update()
{
    // The local copy keeps the flag readable after the player is destroyed; the member itself
    // would be gone by then.
    const std::shared_ptr<bool> alive = mAlive;
    while (!mEvents.empty()) {
        // With events at 100, 100 and 250, the clock at 0 and real time at 300, the first pass
        // replays nothing and stores 100. The second replays both events of time 100 and stores
        // 250. The third replays the last event and stores the real time.
        if (GetGlobalClock().GetTime() < mEvents.front().time)
            break;
        // Taken off first: the replayed event may reach this player again.
        const CPlayback event = mEvents.front();
        mEvents.pop_front();
        event.DoTheMagic();
        // Must come before the loop condition touches mEvents again, which no longer exists once a
        // listener has destroyed the player.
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
    // Filled in locally and copied out only at the end, so event is unchanged on every failing
    // return. The line "15390 md 1" gives time 15390, kButtonDown and mask 1.
    CPlayback read;
    if (pieces.size() < 2 || !ConvertFromString(pieces[0], read.time))
        return false;
    const std::string& kind = pieces[1];
    if (kind == "mm") {
        read.kind = CPlayback::kMove;
        if (pieces.size() >= 4) {
            // The results are ignored on purpose of the format: a bad coordinate does not reject
            // the line, only a bad time or kind does.
            ConvertFromString(pieces[2], read.x);
            ConvertFromString(pieces[3], read.y);
        }
    } else if (kind == "mu" || kind == "md") {
        read.kind = kind == "mu" ? CPlayback::kButtonUp : CPlayback::kButtonDown;
        if (pieces.size() >= 3)
            ConvertFromString(pieces[2], read.mask);
    } else {
        return false;
    }
    event = read;
    return true;
}

void CPlaybackMouse::LoadFile()
{
    // Only a regular file, checked on the open file itself: a pipe would
    // block the open, a device feed the reader without end.
    CFileBytes bytes;
    if (!ReadWholeRegularFile(mFileName, kMaxFileBytes, bytes))
        return;
    std::istringstream file(std::string(bytes.View()));
    ReadRecording(file);
}

void CPlaybackMouse::ReadRecording(std::istream& in)
{
    // Lines written with carriage returns read the same.
    auto readLine = [&in](std::string& line) {
        // getline fails only when it can extract nothing more, so a last line without a line feed
        // is still read.
        if (!std::getline(in, line))
            return false;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return true;
    };

    // An empty file has an empty first line: it holds no number, so 0.
    std::string line;
    readLine(line);
    std::int32_t seed = 0;
    ConvertFromString(line, seed);
    CRandom::SetSeed(seed);

    // Continues after the seed line on the same stream, so the first line is never tried as an
    // event.
    while (readLine(line)) {
        CPlayback event;
        if (ParseLine(line, event))
            mEvents.push_back(event);
    }
}

}  // namespace velk
