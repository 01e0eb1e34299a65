// The "debug" task, the developer's tool box: a draggable counter of its own
// updates per period of at least one second ("Fps: 812"), and four commands
// in its console namespace:
//
//     debug::ToggleConsole()            opens / closes the developer console
//     debug::BanAsserts(1)              1 bans the assertion dialog, 0 allows it
//     debug::RecordInput("file.txt")    records the mouse to the file
//     debug::PlaybackInput("file.txt")  replays such a recording
//
// Init also makes the bug-report mail settings console variables of the
// main console ("assert_mail_server", "assert_mail_port", "assert_mail_helo",
// "assert_mail_from", "assert_mail_to").
#ifndef VELK_UI_DEVTOOLS_TASKDEBUG_H
#define VELK_UI_DEVTOOLS_TASKDEBUG_H

#include <cstdint>
#include <memory>
#include <string>

#include "velk/console/consolecommand.h"
#include "velk/tasks/task.h"
#include "velk/utils/timer/timer.h"

namespace velk {

class CConsole;
class CConsoleWindow;
class CTextSprite;
class ITaskRecordingDeviceImpl;
namespace k4gui {
class CGuiElement;
}

class CTaskDebug;

// The task's commands: one object each for the process (Get), pointed at
// the running developer task by its Init and detached by its Exit. Each
// returns "".
class CConsoleCmdToggleConsole : public CConsoleCommand
{
public:
    static CConsoleCmdToggleConsole& Get();
    std::string Execute() override;
    // Arguments are ignored.
    std::string Execute(CConsoleArgs* args) override;
    CTaskDebug* task = nullptr;  // not owned
};

// Without a list: logs its usage line. An empty list: nothing. A number:
// bans when its truncation is not 0, else allows. Anything else: the usage
// line, and the dialog is banned.
class CConsoleCmdBanAsserts : public CConsoleCommand
{
public:
    static CConsoleCmdBanAsserts& Get();
    std::string Execute() override;
    std::string Execute(CConsoleArgs* args) override;
};

// What "RecordInput" and "PlaybackInput" share: with a text first argument
// and a task, the task starts its device on that file; otherwise the usage
// line goes to the log.
class CConsoleCmdInputDevice : public CConsoleCommand
{
public:
    std::string Execute() override;
    std::string Execute(CConsoleArgs* args) override;
    CTaskDebug* task = nullptr;  // not owned

protected:
    typedef void (CTaskDebug::*StartDevice)(const std::string& fileName);
    CConsoleCmdInputDevice(const char* usage, StartDevice start) : mUsage(usage), mStart(start) {}

private:
    const char* mUsage;
    StartDevice mStart;
};

// Starts recording the mouse.
class CConsoleCmdRecordInput : public CConsoleCmdInputDevice
{
public:
    static CConsoleCmdRecordInput& Get();
    CConsoleCmdRecordInput();
};

// Starts replaying a recording.
class CConsoleCmdPlaybackInput : public CConsoleCmdInputDevice
{
public:
    static CConsoleCmdPlaybackInput& Get();
    CConsoleCmdPlaybackInput();
};

class CTaskDebug : public CTask
{
public:
    CTaskDebug();
    // Exit, when it has not run.
    ~CTaskDebug() override;

    // Points the commands here, makes the console with them, the frame-rate
    // display (a 75 x 20 text sprite at z -6 on the screen layer, draggable)
    // and the mail settings variables. True.
    bool Init() override;
    // Deletes a console window closed with its close button, counts the
    // update, closes a period of 1000 ms or more of its timer by showing
    // "Fps: " and the count, and steps the recording device.
    void Update() override;
    // Detaches the commands; deletes the console window, the display, the
    // console and the recording device.
    void Exit() override;
    // Runs the statement in the task's console without echo (result
    // dropped); true, also without a console.
    bool ExecuteCommand(const std::string& statement) override;

    // Makes the console window on first use, then opens or closes it.
    void ToggleConsole();
    // The current recording device is deleted (a recording ends complete, a
    // replay stops) and a recorder (player) of the file takes its place.
    void StartRecording(const std::string& fileName);
    void StartPlayback(const std::string& fileName);

    CConsoleWindow* GetConsoleWindow() const { return mConsoleWindow.get(); }
    CTextSprite* GetFrameRateText() const { return mFrameRateText; }
    ITaskRecordingDeviceImpl* GetRecordingDevice() const { return mRecordingDevice.get(); }
    CConsole* GetConsole() const { return mConsole.get(); }

private:
    std::unique_ptr<CConsole> mConsole;                // owned; null until Init
    std::unique_ptr<CConsoleWindow> mConsoleWindow;    // owned; null until toggled
    CTextSprite* mFrameRateText = nullptr;             // owned by the frame-rate element
    std::unique_ptr<k4gui::CGuiElement> mFrameRateElement;  // owned
    std::uint32_t mLastFrameRateTime = 0;
    std::uint32_t mFrameCount = 0;
    std::unique_ptr<ITaskRecordingDeviceImpl> mRecordingDevice;  // owned; null: none
    CTimer mTimer;  // on the global clock
};

}  // namespace velk

#endif
