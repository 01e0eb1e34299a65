// Feeds arbitrary bytes to the sound loaders as the content of a sound file:
// each input is loaded through the SDL mixer as an effect and as music on the
// dummy audio driver, played, and freed. The mixer is the one the audio task
// uses, with the WAV check in front of SDL_mixer; a crash, a leak or a hang
// counts as a finding (run with -timeout=10). The log goes to /dev/null.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz_support.h"
#include "velk/platform/audio/audiomixersdl.h"

namespace {

// The dummy audio driver and a device in the audio task's default format;
// opened once per process.
bool SetUpOnce()
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    velk::CAudioMixerSDL* mixer = velk::CAudioMixerSDL::GetInstance();
    return mixer->InitAudio() && mixer->OpenAudio(22050, AUDIO_S16LSB, 2, 1024);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    velk::fuzz::WorkInScratchFolder("sound", argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = SetUpOnce();
    if (!ready)
        std::abort();
    std::FILE* file = std::fopen("sound.wav", "wb");
    if (file == nullptr)
        std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    velk::CAudioMixerSDL* mixer = velk::CAudioMixerSDL::GetInstance();
    if (Mix_Chunk* effect = mixer->LoadEffect("sound.wav")) {
        mixer->PlayChannelTimed(-1, effect, 0, -1);
        mixer->HaltChannel(-1);
        mixer->FreeEffect(effect);
    }
    if (Mix_Music* music = mixer->LoadMusic("sound.wav")) {
        mixer->PlayMusic(music, 0);
        mixer->HaltMusic();
        mixer->FreeMusic(music);
    }
    return 0;
}
