// The "audio" task: opens the audio device, plays one piece of music at a
// time (restarted whenever it ends, with fades in and out) and any number of
// sound effects, and caches loaded files by name. The rest of the system
// reaches it only through its console namespace (the task's name, normally
// "Audio"): "PlayMusic", "PlayMusicFadeIn", "StopMusic", "StopMusicFadeOut",
// "PlayEffect", "PreloadEffect".
//
// Several audio tasks may run at once. They share the one device and the
// process-wide caches of loaded music and effects: the first task to start
// opens the device, the later ones use it as it is, and the last one to end
// closes it. No task frees or halts a sound that another still uses.
//
// CAudioStartupParams reads the start-up parameters, CAudioConsoleImpl holds
// the commands, and the "sdl_mixer" task library (sdlmixertasklibrary.cpp)
// registers the task type.
#ifndef VELK_PLATFORM_AUDIO_TASKAUDIOSDLMIXER_H
#define VELK_PLATFORM_AUDIO_TASKAUDIOSDLMIXER_H

#include <memory>
#include <string>

#include "velk/platform/audio/audiomixer.h"
#include "velk/platform/audio/audiostartupparams.h"
#include "velk/tasks/task.h"
#include "velk/utils/containers/autolist.h"

namespace velk {

class CConsoleArgs;
class CSDLMixerEffectData;
class CSDLMixerMusicData;

class CTaskAudioSDLMixer : public CTask
{
public:
    // Where the music is; the fade settings apply to the next start or stop.
    // Every task that holds the device open has one, so the list of live
    // states is the list of those tasks.
    class CMusicState : public CAutoList<CMusicState>
    {
    public:
        enum { kPaused = 0, kPlaying = 1, kStopped = 2 };

        // The current music's file name, "" when there is none.
        std::string GetCurrentName() const;

        CSDLMixerMusicData* current = nullptr;  // one of the live music objects, or null
        int state = kStopped;
        int fadeTime = 3000;  // milliseconds
        bool fade = true;     // the next start fades in, the next stop fades out
    };

    class CEffectState
    {
    public:
        // An effect was started since the cache was last released.
        bool effectStarted = false;
    };

    class CAudioConsoleImpl;

    // Plays through SDL_mixer.
    CTaskAudioSDLMixer();
    // Plays through the given mixer, which must outlive the task.
    explicit CTaskAudioSDLMixer(IAudioMixer& mixer);
    // Deletes what Exit deletes, without closing the device.
    ~CTaskAudioSDLMixer() override;

    CTaskAudioSDLMixer(const CTaskAudioSDLMixer&) = delete;
    CTaskAudioSDLMixer& operator=(const CTaskAudioSDLMixer&) = delete;

    // ParseStartupParams, then Init().
    bool Init(const CConsoleArgs& params) override;
    // Opens the device and logs how it went; false (no console, no states)
    // when the audio subsystem or the mixer cannot be opened. While another
    // audio task holds the device open, the task shares it instead, with the
    // parameters it was opened with (a warning tells when this task asked
    // for others), and only adds mixing channels when it asks for more.
    bool Init() override;
    // Music upkeep, then effect cache upkeep.
    void Update() override;
    // Deletes the console, halts and frees all music and effects, closes the
    // device and the audio subsystem. While another audio task still holds
    // the device, only what no other task uses goes: the music is halted
    // only when no other task's music plays or is paused, the current piece
    // is freed unless it is another task's current one, effects are left to
    // the cache (freed here when nothing plays), and the device stays open.
    void Exit() override;
    // Pause or resume the music (when it plays or is paused) and every channel.
    void OnPause() override;
    void OnResume() override;
    // Runs the line in the task's console, the result dropped; true also when
    // Init failed and there is no console (the line is then ignored).
    bool ExecuteCommand(const std::string& line) override;

    // Reads the start-up parameters into the settings the device is opened
    // with (CAudioStartupParams::Read); the task's name heads the warnings.
    void ParseStartupParams(const CConsoleArgs& params);

    // Music. PlayMusic resumes a paused piece, then plays the file (fading in
    // when the fade flag is set, which it clears) and makes it current,
    // freeing the piece it replaces unless that is another task's current
    // piece; a file that does not load plays nothing.
    void PlayMusic(const std::string& file);
    // When the music plays, fades it out over the fade time when the fade
    // flag is set, else halts it; the music is stopped in every case.
    void StopMusic();
    // Sets the fade flag and time, then StopMusic; the next PlayMusic fades
    // in over the same time.
    void StopMusicFadeOut(int milliseconds);
    // Restarts the current piece when it has ended while playing.
    void UpdateMusic();

    // Effects. PlayEffect plays the file once on the first free channel;
    // PreloadEffect loads it and keeps it loaded until the last audio task
    // ends.
    void PlayEffect(const std::string& file);
    void PreloadEffect(const std::string& file);
    // Once no channel plays any more, frees the effects that are not kept.
    void UpdateEffects();
    // Frees every effect that is not kept; kept ones stay in their order.
    void ReleaseFinishedEffects();

    // The live object of that exact file name (the first one), else a newly
    // loaded one, which may hold no sound when loading failed.
    CSDLMixerMusicData* GetOrLoadMusic(const std::string& file);
    CSDLMixerEffectData* GetOrLoadEffect(const std::string& file);
    static CSDLMixerMusicData* FindMusicByName(const std::string& file);
    static CSDLMixerEffectData* FindEffectByName(const std::string& file);
    // Delete every live music or effect object.
    static void DeleteAllMusic();
    static void DeleteAllEffects();

    // Null before a successful Init and after Exit.
    CMusicState* GetMusicState() const { return mMusicState.get(); }
    CEffectState* GetEffectState() const { return mEffectState.get(); }

private:
    // Init for the first task: opens the subsystem and the device.
    bool OpenDevice();
    // Init for a later task: uses the device another task holds open.
    void ShareOpenDevice();
    // Logs the open count and what the device runs at, and returns the
    // latter as DescribeSpec gives it; "" (after a warning) when the mixer
    // cannot tell.
    std::string ReportOpenDevice() const;
    // "<frequency>Hz, format: <name>, channels: <channels>"
    std::string DescribeSpec(int frequency, Uint16 format, int channels) const;
    // Deletes the console, the music and its state, the effects and their
    // state, as far as no other task uses them (see Exit); with halt, first
    // halts what may be halted. True when no other task holds the device.
    bool Release(bool halt);

    IAudioMixer* mMixer;                           // not owned; outlives the task
    std::unique_ptr<CMusicState> mMusicState;      // owned, made by Init
    std::unique_ptr<CEffectState> mEffectState;    // owned, made by Init
    std::unique_ptr<CAudioConsoleImpl> mConsole;   // owned, made by Init
    CAudioStartupParams mParams;                   // what Init opens the device with
};

}  // namespace velk

#endif
