// One loaded piece of music, named by its file; every live piece is in the
// list of CAutoList<CSDLMixerMusicData>. Music is never marked kept.
#ifndef VELK_PLATFORM_AUDIO_SDLMIXERMUSICDATA_H
#define VELK_PLATFORM_AUDIO_SDLMIXERMUSICDATA_H

#include "velk/platform/audio/sdlmixersounddata.h"

namespace velk {

class CSDLMixerMusicData : public CSDLMixerSoundData<CSDLMixerMusicData, Mix_Music>
{
public:
    // Loads the file as music (see CSDLMixerSoundData for the log lines);
    // the mixer must outlive the object, which frees the piece when it dies.
    CSDLMixerMusicData(const std::string& file, IAudioMixer& mixer)
        : CSDLMixerSoundData(sKind, file, mixer)
    {
    }

    // Null when loading failed.
    Mix_Music* GetMusic() const { return GetHandle(); }

private:
    static constexpr SKind sKind = {"CSDLMixerMusicData", "music-file",
                                   &IAudioMixer::LoadMusic, &IAudioMixer::FreeMusic};
};

}  // namespace velk

#endif
