// The audio mixer over SDL's audio subsystem and SDL_mixer: every call goes
// straight to the library function it is named after, but for the two
// loaders, which first check the file (see LoadMusic and LoadEffect).
#ifndef VELK_PLATFORM_AUDIO_AUDIOMIXERSDL_H
#define VELK_PLATFORM_AUDIO_AUDIOMIXERSDL_H

#include "velk/platform/audio/audiomixer.h"

namespace velk {

class CAudioMixerSDL : public IAudioMixer
{
public:
    // The process-wide instance (it holds no state); made on first use and
    // never deleted.
    static CAudioMixerSDL* GetInstance();

    bool InitAudio() override;
    void QuitAudio() override;
    bool OpenAudio(int frequency, Uint16 format, int channels, int chunkSize) override;
    void CloseAudio() override;
    int QuerySpec(int* frequency, Uint16* format, int* channels) override;
    std::string AudioDriverName() override;
    int AllocateChannels(int count) override;
    SDL_version LinkedVersion() override;
    std::string GetError() override;

    // Only a regular file reaches the loader, of 12 bytes or more (SDL_mixer
    // leaks on shorter ones), that CMusicHeader vouches for and, for a
    // sampled type, whose rate fits the open device (CSoundHeader::
    // FitsDevice) and, for MP3, whose frames fit the decoder's buffer on
    // their way to it (CMusicHeader::FitsFrameBuffer); any other gives null
    // with the reason as the error.
    Mix_Music* LoadMusic(const std::string& file) override;
    void FreeMusic(Mix_Music* music) override;
    int PlayMusic(Mix_Music* music, int loops) override;
    int FadeInMusicPos(Mix_Music* music, int loops, int milliseconds,
                       double position) override;
    int FadeOutMusic(int milliseconds) override;
    int HaltMusic() override;
    void PauseMusic() override;
    void ResumeMusic() override;
    int PlayingMusic() override;

    // Reads the file through a stream opened "rb", which the loader closes;
    // a file that cannot be opened leaves SDL's reason as the error. Only a
    // regular file holding a WAV sound that CWaveHeader vouches for, whose
    // rate fits the open device, reaches the loader; any other gives null
    // with the reason as the error.
    Mix_Chunk* LoadEffect(const std::string& file) override;
    void FreeEffect(Mix_Chunk* effect) override;
    int PlayChannelTimed(int channel, Mix_Chunk* effect, int loops, int ticks) override;
    int Playing(int channel) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    int HaltChannel(int channel) override;
};

}  // namespace velk

#endif
