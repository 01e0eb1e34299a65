// Thin forwarding of the audio mixer calls to SDL and SDL_mixer.
#include "velk/platform/audio/audiomixersdl.h"

#include <SDL.h>

namespace velk {

CAudioMixerSDL* CAudioMixerSDL::GetInstance()
{
    static CAudioMixerSDL* instance = new CAudioMixerSDL;
    return instance;
}

bool CAudioMixerSDL::InitAudio()
{
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

void CAudioMixerSDL::QuitAudio()
{
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool CAudioMixerSDL::OpenAudio(int frequency, Uint16 format, int channels, int chunkSize)
{
    return Mix_OpenAudio(frequency, format, channels, chunkSize) == 0;
}

void CAudioMixerSDL::CloseAudio()
{
    Mix_CloseAudio();
}

int CAudioMixerSDL::QuerySpec(int* frequency, Uint16* format, int* channels)
{
    return Mix_QuerySpec(frequency, format, channels);
}

std::string CAudioMixerSDL::AudioDriverName()
{
    char name[256] = {};
    if (SDL_AudioDriverName(name, sizeof name) == nullptr)
        return "";
    return name;
}

int CAudioMixerSDL::AllocateChannels(int count)
{
    return Mix_AllocateChannels(count);
}

SDL_version CAudioMixerSDL::LinkedVersion()
{
    return *Mix_Linked_Version();
}

std::string CAudioMixerSDL::GetError()
{
    const char* text = SDL_GetError();
    return text != nullptr ? text : "";
}

Mix_Music* CAudioMixerSDL::LoadMusic(const std::string& file)
{
    return Mix_LoadMUS(file.c_str());
}

void CAudioMixerSDL::FreeMusic(Mix_Music* music)
{
    if (music != nullptr)
        Mix_FreeMusic(music);
}

int CAudioMixerSDL::PlayMusic(Mix_Music* music, int loops)
{
    return Mix_PlayMusic(music, loops);
}

int CAudioMixerSDL::FadeInMusicPos(Mix_Music* music, int loops, int milliseconds,
                                   double position)
{
    return Mix_FadeInMusicPos(music, loops, milliseconds, position);
}

int CAudioMixerSDL::FadeOutMusic(int milliseconds)
{
    return Mix_FadeOutMusic(milliseconds);
}

int CAudioMixerSDL::HaltMusic()
{
    return Mix_HaltMusic();
}

void CAudioMixerSDL::PauseMusic()
{
    Mix_PauseMusic();
}

void CAudioMixerSDL::ResumeMusic()
{
    Mix_ResumeMusic();
}

int CAudioMixerSDL::PlayingMusic()
{
    return Mix_PlayingMusic();
}

Mix_Chunk* CAudioMixerSDL::LoadEffect(const std::string& file)
{
    // A file that does not open keeps SDL's own reason as the error text
    // (the loader would replace it with a complaint about a null stream).
    SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
    if (stream == nullptr)
        return nullptr;
    return Mix_LoadWAV_RW(stream, 1);
}

void CAudioMixerSDL::FreeEffect(Mix_Chunk* effect)
{
    if (effect != nullptr)
        Mix_FreeChunk(effect);
}

int CAudioMixerSDL::PlayChannelTimed(int channel, Mix_Chunk* effect, int loops, int ticks)
{
    return Mix_PlayChannelTimed(channel, effect, loops, ticks);
}

int CAudioMixerSDL::Playing(int channel)
{
    return Mix_Playing(channel);
}

void CAudioMixerSDL::Pause(int channel)
{
    Mix_Pause(channel);
}

void CAudioMixerSDL::Resume(int channel)
{
    Mix_Resume(channel);
}

int CAudioMixerSDL::HaltChannel(int channel)
{
    return Mix_HaltChannel(channel);
}

}  // namespace velk
