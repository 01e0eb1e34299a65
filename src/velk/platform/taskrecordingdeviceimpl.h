// A recording device of the developer task: the mouse recorder or the mouse
// player. The task holds one at a time and steps it once per pass.
#ifndef VELK_PLATFORM_TASKRECORDINGDEVICEIMPL_H
#define VELK_PLATFORM_TASKRECORDINGDEVICEIMPL_H

namespace velk {

class ITaskRecordingDeviceImpl
{
public:
    virtual ~ITaskRecordingDeviceImpl() = default;

    // Called once per pass of the main loop while the device is held.
    virtual void Update() = 0;
};

}  // namespace velk

#endif
