// Records the mouse input of a run to a text file: a random seed on the
// first line, then one line per mouse event with the global clock time at
// which the event bridge delivered it.
//
//     1712345678            seed (signed decimal)
//     15230 mm 312 200      move to x, y
//     15390 md 1            button down, mask
//     15472 mu 1            button up, mask
//
// Every line ends with a line feed; relative motion is not recorded. The
// player (playbackmouse.h) reads the same format.
#ifndef VELK_PLATFORM_RECORDMOUSE_H
#define VELK_PLATFORM_RECORDMOUSE_H

#include <string>

#include "velk/platform/taskrecordingdeviceimpl.h"
#include "velk/utils/eventbridge/mouselistener.h"

namespace velk {

class CRecordMouse : public IMouseListener, public ITaskRecordingDeviceImpl
{
public:
    // Registers with the event bridge, truncates (or creates) the file and
    // writes the seed, the current calendar time in seconds, then seeds the
    // engine's random generator (CRandom) with it. A file that cannot be
    // written loses its lines silently: nothing is reported.
    explicit CRecordMouse(const std::string& fileName);
    // Unregisters from the bridge (through the listener base).
    ~CRecordMouse() override = default;

    CRecordMouse(const CRecordMouse&) = delete;
    CRecordMouse& operator=(const CRecordMouse&) = delete;

    // Each appends one event line (see above). Events that a player replays
    // through the bridge are recorded like live ones.
    void OnMouseMove(int x, int y) override;
    void OnMouseButtonDown(int mask) override;
    void OnMouseButtonUp(int mask) override;

    // Nothing: recording happens as events arrive.
    void Update() override {}

private:
    // Opens the file for appending, writes text and closes it again, so the
    // file is complete after every event. A file that cannot be opened or
    // written loses the line, whole.
    void AppendLine(const std::string& text) const;

    std::string mFileName;
};

}  // namespace velk

#endif
