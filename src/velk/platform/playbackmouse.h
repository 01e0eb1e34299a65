// Plays a mouse recording (the format is described in recordmouse.h) back
// into the event bridge. The player reseeds the engine's random generator
// with the recorded seed and becomes the global clock's tick source, so
// everything that runs on the global clock sees the recorded input at the
// recorded times again: the clock follows real time but never passes the
// time of the next event not yet replayed.
#ifndef VELK_PLATFORM_PLAYBACKMOUSE_H
#define VELK_PLATFORM_PLAYBACKMOUSE_H

#include <cstdint>
#include <deque>
#include <istream>
#include <memory>
#include <string>

#include "velk/platform/taskrecordingdeviceimpl.h"
#include "velk/utils/smartptr/smartptr.h"
#include "velk/utils/timer/globaltimerimpl.h"

namespace velk {

// The tick source the player installs: it reads whatever time the player
// last stored (0 at first).
class CPlaybackTimer : public IGlobalTimerImpl
{
public:
    std::uint32_t GetTicks() override { return mTime; }
    void SetTime(std::uint32_t time) { mTime = time; }

private:
    std::uint32_t mTime = 0;
};

class CPlaybackMouse : public ITaskRecordingDeviceImpl
{
public:
    // One recorded event.
    struct CPlayback
    {
        enum Kind { kMove = 0, kButtonUp = 1, kButtonDown = 2 };

        std::uint32_t time = 0;  // milliseconds of the global clock
        int kind = kMove;
        int x = 0;
        int y = 0;
        unsigned mask = 0;

        // Fires the event on the event bridge, so every mouse listener sees
        // it as a live one; a move carries no relative motion, and says so
        // in the log at error level.
        void DoTheMagic() const;
    };

    // The largest recording that is read: hours of mouse input.
    static constexpr std::uintmax_t kMaxFileBytes = 64 * 1024 * 1024;

    // Reads the file (see LoadFile), then installs a playback timer reading
    // 0 as the global tick source. realTicks is the clock the player paces
    // by; it is owned from here on, and null means the platform's tick
    // count.
    explicit CPlaybackMouse(const std::string& fileName, IGlobalTimerImpl* realTicks = nullptr);
    // Drops the events not yet replayed. When the global clock still reads
    // the playback timer, the platform's tick count becomes its source again,
    // so the clock never stays frozen after a playback.
    ~CPlaybackMouse() override;

    CPlaybackMouse(const CPlaybackMouse&) = delete;
    CPlaybackMouse& operator=(const CPlaybackMouse&) = delete;

    // Once per pass: replays, in file order, every event whose time the
    // global clock has reached; then stores the time the clock reads until
    // the next Update: the real time, but no later than the next event.
    // Several events of one time replay in one pass. A listener may destroy
    // the player from inside a replayed event; nothing more is replayed.
    void Update() override;

    // The installed playback timer; owned by the player and the tick source
    // holder together.
    CPlaybackTimer* GetPlaybackTimer() const;

    // Parses one event line: pieces separated by blanks (empty pieces
    // dropped), the time, the kind ("mm", "mu" or "md") and, for a move, x
    // and y, for a button the mask. Each number is read the way the engine
    // reads every value, through its string stream: leading digits count
    // and what follows them is ignored, so "12x" reads 12. A move with
    // fewer than four pieces goes to 0, 0 and a button event with fewer
    // than three has mask 0; a coordinate or mask that holds no number
    // reads 0. Gives false, leaving event as it was, for a line whose time
    // holds no number or whose kind is none of the three.
    static bool ParseLine(const std::string& line, CPlayback& event);

private:
    // Reads the named file with ReadRecording. An empty name, a name that is
    // no regular file (a folder, a pipe), a file larger than kMaxFileBytes
    // or one that cannot be opened gives nothing to replay and leaves the
    // seed alone; nothing is reported.
    void LoadFile();
    // The first line seeds the engine's random generator with the number it
    // begins with (0 when it holds none, as in an empty file); every later
    // line that ParseLine reads is an event, the others are skipped
    // silently.
    void ReadRecording(std::istream& in);

    std::string mFileName;
    std::deque<CPlayback> mEvents;  // still to replay, in file order
    CSmartPtr<IGlobalTimerImpl> mPlaybackTimer;  // holds a CPlaybackTimer
    std::unique_ptr<IGlobalTimerImpl> mRealTicks;  // owned
    // Cleared by the destructor; lets Update notice that a replayed event
    // destroyed the player.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace velk

#endif
