// Feeds arbitrary bytes to the sound loaders as the content of a sound file:
// each input is loaded through the SDL mixer as an effect and as music on the
// dummy audio driver, played, and freed. The mixer is the one the audio task
// uses, with the header checks in front of SDL_mixer. Music is converted to
// the device while it plays, so each piece is mixed for a few buffers: SDL's
// own audio thread is paused and the mixer's music step is called here, at
// once and the same way on every run. The music is loaded under four names,
// as the mixer takes the type from the extension before the bytes. A crash,
// a leak or a hang counts as a finding (run with -timeout=10). The log goes
// to /dev/null.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "fuzz_support.h"
#include "velk/platform/audio/audiomixersdl.h"

// SDL_mixer's music step, which its audio callback runs for every buffer:
// exported by the library, though not declared in its header.
extern "C" void music_mixer(void* userData, Uint8* stream, int length);

namespace {

constexpr int kChunkFrames = 1024;
constexpr int kMixedBuffers = 4;

// The dummy audio driver and a device in the audio task's default format,
// its thread paused; opened once per process.
bool SetUpOnce()
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    velk::CAudioMixerSDL* mixer = velk::CAudioMixerSDL::GetInstance();
    if (!mixer->InitAudio() || !mixer->OpenAudio(22050, AUDIO_S16LSB, 2, kChunkFrames))
        return false;
    SDL_PauseAudio(1);
    return true;
}

bool WriteInput(const char* name, const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(name, "wb");
    if (file == nullptr)
        return false;
    std::fwrite(data, 1, size, file);
    return std::fclose(file) == 0;
}

void PlayMusic(const char* name)
{
    velk::CAudioMixerSDL* mixer = velk::CAudioMixerSDL::GetInstance();
    Mix_Music* music = mixer->LoadMusic(name);
    if (music == nullptr)
        return;
    if (mixer->PlayMusic(music, 0) == 0) {
        std::vector<Uint8> buffer(kChunkFrames * 2 * 2);
        for (int i = 0; i < kMixedBuffers && mixer->PlayingMusic() != 0; ++i) {
            SDL_LockAudio();
            music_mixer(nullptr, buffer.data(), static_cast<int>(buffer.size()));
            SDL_UnlockAudio();
        }
    }
    mixer->HaltMusic();
    mixer->FreeMusic(music);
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
    const char* names[] = {"sound.wav", "music", "music.ogg", "music.flac"};
    for (const char* name : names)
        if (!WriteInput(name, data, size))
            std::abort();

    velk::CAudioMixerSDL* mixer = velk::CAudioMixerSDL::GetInstance();
    if (Mix_Chunk* effect = mixer->LoadEffect("sound.wav")) {
        mixer->PlayChannelTimed(-1, effect, 0, -1);
        mixer->HaltChannel(-1);
        mixer->FreeEffect(effect);
    }
    for (const char* name : names)
        PlayMusic(name);
    return 0;
}
