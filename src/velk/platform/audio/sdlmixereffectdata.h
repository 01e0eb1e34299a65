// One loaded sound effect, named by its file; every live effect is in the
// list of CAutoList<CSDLMixerEffectData>. Preloaded effects are marked kept.
#ifndef VELK_PLATFORM_AUDIO_SDLMIXEREFFECTDATA_H
#define VELK_PLATFORM_AUDIO_SDLMIXEREFFECTDATA_H

#include "velk/platform/audio/sdlmixersounddata.h"

namespace velk {

class CSDLMixerEffectData : public CSDLMixerSoundData<CSDLMixerEffectData, Mix_Chunk>
{
public:
    // Loads the file as an effect (see CSDLMixerSoundData for the log lines);
    // the mixer must outlive the object, which frees the sound when it dies.
    CSDLMixerEffectData(const std::string& file, IAudioMixer& mixer)
        : CSDLMixerSoundData(sKind, file, mixer)
    {
    }

    // Null when loading failed.
    Mix_Chunk* GetEffect() const { return GetHandle(); }

private:
    static constexpr SKind sKind = {"CSDLMixerEffectData", "effect-file",
                                   &IAudioMixer::LoadEffect, &IAudioMixer::FreeEffect};
};

}  // namespace velk

#endif
