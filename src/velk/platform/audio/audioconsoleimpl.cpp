// The audio task's commands: argument checks with their warning texts, then
// the task's music and effect operations.
#include "velk/platform/audio/audioconsoleimpl.h"

#include "velk/utils/log/log.h"

namespace velk {

namespace {

// A null args counts as a wrong type, so a command that passes this check may use args without a
// null test of its own.
bool IsStringAt(const CConsoleArgs* args, std::size_t i)
{
    return args != nullptr && args->IsType(i, CVariable::kTypeString);
}

bool IsNumberAt(const CConsoleArgs* args, std::size_t i)
{
    return args != nullptr && args->IsType(i, CVariable::kTypeNumber);
}

}  // namespace

// The commands are registered by address and are members of this object, so they must stay in
// place while the console can run them; this is why the class cannot be copied.
CTaskAudioSDLMixer::CAudioConsoleImpl::CAudioConsoleImpl(CTaskAudioSDLMixer* task)
    : mPlayMusic(task),
      mPlayMusicFadeIn(task),
      mStopMusic(task),
      mStopMusicFadeOut(task),
      mPlayEffect(task),
      mPreloadEffect(task)
{
    mConsole.AddCommand("PlayMusic", &mPlayMusic);
    mConsole.AddCommand("PlayMusicFadeIn", &mPlayMusicFadeIn);
    mConsole.AddCommand("StopMusic", &mStopMusic);
    mConsole.AddCommand("StopMusicFadeOut", &mStopMusicFadeOut);
    mConsole.AddCommand("PlayEffect", &mPlayEffect);
    mConsole.AddCommand("PreloadEffect", &mPreloadEffect);
}

std::string CTaskAudioSDLMixer::CAudioConsoleImpl::CAudioCmd::Execute()
{
    return Warn(std::string(mName) + " -command requires atleast one parameter");
}

std::string CTaskAudioSDLMixer::CAudioConsoleImpl::CAudioCmd::Warn(const std::string& text)
{
    // The empty result lets a command log and leave in one statement, as in "return Warn(...)".
    CLog::GetSingletonPtr()->Warning() << text << std::endl;
    return "";
}

std::string CTaskAudioSDLMixer::CAudioConsoleImpl::CAudioCmd::WarnFirstParameter(
    const std::string& type) const
{
    return Warn(std::string(mName) + " -command the 1st parameter is of wrong type, should be " +
                type);
}

std::string CTaskAudioSDLMixer::CAudioConsoleImpl::CFileCmd::Execute(CConsoleArgs* args)
{
    if (!IsStringAt(args, 0))
        return WarnFirstParameter("string");
    // The check is shared by the commands that take one file name; Run, overridden in each,
    // selects the task's operation.
    Run(args->GetString(0));
    return "";
}

std::string CTaskAudioSDLMixer::CAudioConsoleImpl::CPlayMusicFadeInCmd::Execute(
    CConsoleArgs* args)
{
    if (!IsStringAt(args, 0))
        return WarnFirstParameter("string");
    // Stays in force when the second parameter is not a number. Unlike a wrong first parameter,
    // that only logs a warning, and the music still starts.
    int milliseconds = 1000;
    if (IsNumberAt(args, 1))
        milliseconds = args->GetInt(1);
    else
        Warn("PlayMusicFadeIn -command the 2nd parameter is of wrong type, should be a number");
    // The fade settings must be stored before PlayMusic is called, because that call passes only
    // the file name. Without a music state they are skipped and PlayMusic is called all the same.
    CMusicState* music = mTask->GetMusicState();
    if (music != nullptr) {
        music->fade = true;
        music->fadeTime = milliseconds;
    }
    mTask->PlayMusic(args->GetString(0));
    return "";
}

std::string CTaskAudioSDLMixer::CAudioConsoleImpl::CStopMusicCmd::Execute()
{
    mTask->StopMusic();
    return "";
}

std::string CTaskAudioSDLMixer::CAudioConsoleImpl::CStopMusicCmd::Execute(CConsoleArgs* args)
{
    if (args != nullptr && !args->Empty())
        Warn("StopMusic -command, no parameters needed");
    // Shares the form without parentheses, so surplus arguments cost a warning but still stop the
    // music.
    return Execute();
}

std::string CTaskAudioSDLMixer::CAudioConsoleImpl::CStopMusicFadeOutCmd::Execute(
    CConsoleArgs* args)
{
    // There is no default duration here, unlike in PlayMusicFadeIn: without a number the task is
    // not called and no fade-out is requested.
    if (!IsNumberAt(args, 0))
        return WarnFirstParameter("number");
    mTask->StopMusicFadeOut(args->GetInt(0));
    return "";
}

}  // namespace velk
