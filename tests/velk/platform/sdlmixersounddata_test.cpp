/*
 * Checks how the music and effect data classes load a file on construction and free it on
 * destruction, with one table of cases for both. Each case runs a type-erased function that builds
 * the object on a fake mixer, looks at its handle and destroys it again. The log lines and mixer
 * calls gathered over that whole life are then compared with the expected ones.
 */
#include "velk/platform/audio/sdlmixereffectdata.h"
#include "velk/platform/audio/sdlmixermusicdata.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio_log_capture.h"
#include "fake_audio_mixer.h"

namespace {

using velk::testing::AudioLogCapture;
using velk::testing::FakeAudioMixer;
using Line = AudioLogCapture::Line;

// Loads, checks the handle, then frees; what the log and the mixer saw.
struct Case
{
    const char* name;
    bool loads;
    // Hides which data class is used, so that music and effects fit in one table.
    std::function<bool(FakeAudioMixer&)> loadAndFree;  // true when a handle came back
    std::vector<Line> log;
    std::vector<std::string> calls;
};

template <class TData>
std::function<bool(FakeAudioMixer&)> LoadAndFree(bool (*hasHandle)(const TData&))
{
    return [hasHandle](FakeAudioMixer& mixer) {
        // The object dies when the lambda returns, after the handle has been looked at. The caller
        // can therefore expect the "freed" line and the mixer's free call as soon as the function
        // is back.
        auto data = std::make_unique<TData>("a.wav", mixer);
        EXPECT_EQ(data->GetFileName(), "a.wav");
        EXPECT_FALSE(data->IsKept());
        EXPECT_EQ(TData::GetList().front(), data.get());
        return hasHandle(*data);
    };
}

bool HasMusic(const velk::CSDLMixerMusicData& data) { return data.GetMusic() != nullptr; }
bool HasEffect(const velk::CSDLMixerEffectData& data) { return data.GetEffect() != nullptr; }

TEST(SDLMixerSoundData, LoadsAndFreesWithItsLogLines)
{
    const Case cases[] = {
        {"music",
         true,
         LoadAndFree<velk::CSDLMixerMusicData>(HasMusic),
         {{"new CSDLMixerMusicData( a.wav ) ", 0}, {"freed CSDLMixerMusicData", 0}},
         {"LoadMusic(a.wav)", "FreeMusic(a.wav)"}},
        {"music that does not load",
         false,
         LoadAndFree<velk::CSDLMixerMusicData>(HasMusic),
         {{"new CSDLMixerMusicData( a.wav ) ", 0},
          {"Could not load music-file  a.wav", 3},
          {"SDL_Mixer says: Couldn't open a.wav", 3},
          {"freed CSDLMixerMusicData", 0}},
         {"LoadMusic(a.wav)"}},
        {"effect",
         true,
         LoadAndFree<velk::CSDLMixerEffectData>(HasEffect),
         {{"new CSDLMixerEffectData( a.wav ) ", 0}, {"freed CSDLMixerEffectData", 0}},
         {"LoadEffect(a.wav)", "FreeEffect(a.wav)"}},
        {"effect that does not load",
         false,
         LoadAndFree<velk::CSDLMixerEffectData>(HasEffect),
         {{"new CSDLMixerEffectData( a.wav ) ", 0},
          {"Could not load effect-file  a.wav", 3},
          {"SDL_Mixer says: Couldn't open a.wav", 3},
          {"freed CSDLMixerEffectData", 0}},
         {"LoadEffect(a.wav)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeAudioMixer mixer;
        // Must be set before the object is built, as loading happens in its constructor. The log
        // then still ends with the "freed" line, but no free call reaches the mixer, because there
        // is no handle to give back.
        if (!c.loads)
            mixer.unloadable.insert("a.wav");
        AudioLogCapture log;
        EXPECT_EQ(c.loadAndFree(mixer), c.loads);
        EXPECT_EQ(log.lines, c.log);
        EXPECT_EQ(mixer.calls, c.calls);
        EXPECT_EQ(mixer.LiveHandles(), 0);
    }
    EXPECT_FALSE(velk::CSDLMixerMusicData::HasInstances());
    EXPECT_FALSE(velk::CSDLMixerEffectData::HasInstances());
}

}  // namespace
