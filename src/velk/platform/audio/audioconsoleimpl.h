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

private:
    // What the commands share: the task they drive and their name. Named
    // without parentheses, a command only warns that it needs a parameter.
    class CAudioCmd : public CConsoleCommand
    {
    public:
        CAudioCmd(CTaskAudioSDLMixer* task, const char* name) : mTask(task), mName(name) {}
        std::string Execute() override;
        using CConsoleCommand::Execute;

    protected:
        // Logs the text at warning level; returns "".
        static std::string Warn(const std::string& text);
        // Warns "<name> -command the 1st parameter is of wrong type, should
        // be <type>"; returns "".
        std::string WarnFirstParameter(const std::string& type) const;

        CTaskAudioSDLMixer* mTask;  // not owned; owns the console that holds the command
        const char* mName;
    };

    // A command whose one parameter is a file name, handed to Run.
    class CFileCmd : public CAudioCmd
    {
    public:
        using CAudioCmd::CAudioCmd;
        using CAudioCmd::Execute;
        std::string Execute(CConsoleArgs* args) override;

    protected:
        virtual void Run(const std::string& file) = 0;
    };

    // PlayMusic( "file" )
    class CPlayMusicCmd : public CFileCmd
    {
    public:
        explicit CPlayMusicCmd(CTaskAudioSDLMixer* task) : CFileCmd(task, "PlayMusic") {}

    protected:
        void Run(const std::string& file) override { mTask->PlayMusic(file); }
    };
    // PlayMusicFadeIn( "file" [, milliseconds] ): without a number, 1000 ms
    // and a warning.
    class CPlayMusicFadeInCmd : public CAudioCmd
    {
    public:
        explicit CPlayMusicFadeInCmd(CTaskAudioSDLMixer* task)
            : CAudioCmd(task, "PlayMusicFadeIn")
        {
        }
        using CAudioCmd::Execute;
        std::string Execute(CConsoleArgs* args) override;
    };
    // StopMusic or StopMusic(): arguments are warned about, then ignored.
    class CStopMusicCmd : public CAudioCmd
    {
    public:
        explicit CStopMusicCmd(CTaskAudioSDLMixer* task) : CAudioCmd(task, "StopMusic") {}
        std::string Execute() override;
        std::string Execute(CConsoleArgs* args) override;
    };
    // StopMusicFadeOut( milliseconds )
    class CStopMusicFadeOutCmd : public CAudioCmd
    {
    public:
        explicit CStopMusicFadeOutCmd(CTaskAudioSDLMixer* task)
            : CAudioCmd(task, "StopMusicFadeOut")
        {
        }
        using CAudioCmd::Execute;
        std::string Execute(CConsoleArgs* args) override;
    };
    // PlayEffect( "file" )
    class CPlayEffectCmd : public CFileCmd
    {
    public:
        explicit CPlayEffectCmd(CTaskAudioSDLMixer* task) : CFileCmd(task, "PlayEffect") {}

    protected:
        void Run(const std::string& file) override { mTask->PlayEffect(file); }
    };
    // PreloadEffect( "file" )
    class CPreloadEffectCmd : public CFileCmd
    {
    public:
        explicit CPreloadEffectCmd(CTaskAudioSDLMixer* task) : CFileCmd(task, "PreloadEffect") {}

    protected:
        void Run(const std::string& file) override { mTask->PreloadEffect(file); }
    };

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
