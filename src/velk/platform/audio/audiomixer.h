// The narrow door between the audio task and the sound library: one virtual
// call per library function the task uses, with the library's own meaning and
// results. The task and its sound data reach the library only through it, so
// their bookkeeping can run against a scripted mixer.
#ifndef VELK_PLATFORM_AUDIO_AUDIOMIXER_H
#define VELK_PLATFORM_AUDIO_AUDIOMIXER_H

#include <string>

#include <SDL_mixer.h>

namespace velk {

class IAudioMixer
{
public:
    virtual ~IAudioMixer() = default;

    // Device. InitAudio is true when the audio subsystem started.
    virtual bool InitAudio() = 0;
    virtual void QuitAudio() = 0;
    // True when the device opened (open calls nest: each needs a close).
    virtual bool OpenAudio(int frequency, Uint16 format, int channels, int chunkSize) = 0;
    virtual void CloseAudio() = 0;
    // The open count (0: not open) and what the device actually runs at.
    virtual int QuerySpec(int* frequency, Uint16* format, int* channels) = 0;
    // The audio driver's name, "" when no driver runs.
    virtual std::string AudioDriverName() = 0;
    virtual int AllocateChannels(int count) = 0;
    // The version of the library in use at run time.
    virtual SDL_version LinkedVersion() = 0;
    // The library's text for its last failure.
    virtual std::string GetError() = 0;

    // Music: one piece at a time. Loaded pieces belong to the caller, who
    // frees them with FreeMusic (null is ignored). Play results are negative
    // on failure.
    virtual Mix_Music* LoadMusic(const std::string& file) = 0;
    virtual void FreeMusic(Mix_Music* music) = 0;
    virtual int PlayMusic(Mix_Music* music, int loops) = 0;
    virtual int FadeInMusicPos(Mix_Music* music, int loops, int milliseconds,
                               double position) = 0;
    virtual int FadeOutMusic(int milliseconds) = 0;
    virtual int HaltMusic() = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
    // Non-zero while a piece plays (or is paused).
    virtual int PlayingMusic() = 0;

    // Effects on the mixing channels; channel -1 means "the first free one"
    // for PlayChannelTimed and "every channel" for the others. Loaded effects
    // belong to the caller, who frees them with FreeEffect (null is ignored).
    virtual Mix_Chunk* LoadEffect(const std::string& file) = 0;
    virtual void FreeEffect(Mix_Chunk* effect) = 0;
    // The channel used, or -1 on failure.
    virtual int PlayChannelTimed(int channel, Mix_Chunk* effect, int loops, int ticks) = 0;
    // For -1 the number of channels playing.
    virtual int Playing(int channel) = 0;
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;
    virtual int HaltChannel(int channel) = 0;
};

}  // namespace velk

#endif
