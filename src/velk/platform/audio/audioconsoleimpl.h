// The audio task's own console and its six commands. Every command returns
// ""; wrong arguments are reported as warnings in the log, and the command
// then does nothing (or uses its default, see each command).
#ifndef VELK_PLATFORM_AUDIO_AUDIOCONSOLEIMPL_H
#define VELK_PLATFORM_AUDIO_AUDIOCONSOLEIMPL_H

#include <string>

#include "velk/console/console.h"
#include "velk/console/consolecommand.h"
#include "velk/platform/audio/taskaudiosdlmixer.h"

namespace velk {

class CTaskAudioSDLMixer::CAudioConsoleImpl
{
public:
    // Registers the commands in the console. The task owns this object and
    // outlives it.
    explicit CAudioConsoleImpl(CTaskAudioSDLMixer* task);

    CAudioConsoleImpl(const CAudioConsoleImpl&) = delete;
    CAudioConsoleImpl& operator=(const CAudioConsoleImpl&) = delete;

    // Runs the line in the console without echo; the result is dropped.
    void Execute(const std::string& line) { mConsole.Execute(line, false); }
    CConsole& GetConsole() { return mConsole; }

private:
    // What the commands share: the task they drive.
    class CAudioCmd : public CConsoleCommand
    {
    public:
        explicit CAudioCmd(CTaskAudioSDLMixer* task) : mTask(task) {}

    protected:
        // Logs the text at warning level; returns "".
        static std::string Warn(const std::string& text);

        CTaskAudioSDLMixer* mTask;  // not owned; owns the console that holds the command
    };

    // PlayMusic( "file" )
    class CPlayMusicCmd : public CAudioCmd
    {
    public:
        using CAudioCmd::CAudioCmd;
        std::string Execute() override;
        std::string Execute(CConsoleArgs* args) override;
    };
    // PlayMusicFadeIn( "file" [, milliseconds] ): without a number, 1000 ms
    // and a warning.
    class CPlayMusicFadeInCmd : public CAudioCmd
    {
    public:
        using CAudioCmd::CAudioCmd;
        std::string Execute() override;
        std::string Execute(CConsoleArgs* args) override;
    };
    // StopMusic or StopMusic(): arguments are warned about, then ignored.
    class CStopMusicCmd : public CAudioCmd
    {
    public:
        using CAudioCmd::CAudioCmd;
        std::string Execute() override;
        std::string Execute(CConsoleArgs* args) override;
    };
    // StopMusicFadeOut( milliseconds )
    class CStopMusicFadeOutCmd : public CAudioCmd
    {
    public:
        using CAudioCmd::CAudioCmd;
        std::string Execute() override;
        std::string Execute(CConsoleArgs* args) override;
    };
    // PlayEffect( "file" )
    class CPlayEffectCmd : public CAudioCmd
    {
    public:
        using CAudioCmd::CAudioCmd;
        std::string Execute() override;
        std::string Execute(CConsoleArgs* args) override;
    };
    // PreloadEffect( "file" )
    class CPreloadEffectCmd : public CAudioCmd
    {
    public:
        using CAudioCmd::CAudioCmd;
        std::string Execute() override;
        std::string Execute(CConsoleArgs* args) override;
    };

    CTaskAudioSDLMixer* mTask;  // not owned; the owner
    CConsole mConsole;
    CPlayMusicCmd mPlayMusic;
    CPlayMusicFadeInCmd mPlayMusicFadeIn;
    CStopMusicCmd mStopMusic;
    CStopMusicFadeOutCmd mStopMusicFadeOut;
    CPlayEffectCmd mPlayEffect;
    CPreloadEffectCmd mPreloadEffect;
};

}  // namespace velk

#endif
