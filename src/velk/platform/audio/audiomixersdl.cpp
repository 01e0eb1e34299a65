// Thin forwarding of the audio mixer calls to SDL and SDL_mixer, and the
// checks a sound file passes before the library's loader sees it.
#include "velk/platform/audio/audiomixersdl.h"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "velk/platform/audio/musicheader.h"
#include "velk/platform/audio/waveheader.h"

namespace velk {

namespace {

// SDL_mixer 1.2 cannot tell the type of a shorter music file, and leaks the
// stream it opened for it.
constexpr std::uintmax_t kMinimumMusicBytes = 12;

enum class SoundKind { Effect, Music };

// SDL keeps only the text; its own formatting knows few conversions.
bool Refuse(const std::string& reason)
{
    SDL_SetError("%s", reason.c_str());
    return false;
}

// Whether SDL_mixer may be handed the file: true for a missing file (SDL
// then reports that itself) and for a regular file that passes the check of
// its kind. A folder, device or pipe is refused (a pipe or a device would
// block the loader or feed it without end), and so is an effect that is no
// WAV file CWaveHeader vouches for, a music file too short to tell its type
// and a music file CMusicHeader refuses; a sampled sound whose rate is too
// far from the open device's is refused too, and so is an MP3 file whose
// frames overrun the decoder's buffer on their way to the open device. A
// refusal sets SDL's error to the reason, which the caller logs as the
// mixer's.
bool MayLoad(const std::string& file, SoundKind kind)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status))
        return true;
    if (!std::filesystem::is_regular_file(status))
        return Refuse(file + " is not a regular file");
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    if (error || !in)
        return Refuse("cannot read " + file);
    // There is no device to convert to while it is closed.
    int deviceRate = 0;
    Uint16 deviceFormat = 0;
    int deviceChannels = 0;
    const bool deviceOpen = Mix_QuerySpec(&deviceRate, &deviceFormat, &deviceChannels) != 0;
    bool vouched = false;
    std::string problem;
    if (kind == SoundKind::Music) {
        std::string mark(4, '\0');
        in.read(mark.data(), static_cast<std::streamsize>(mark.size()));
        if (!CWaveHeader::IsRiff(mark) && size < kMinimumMusicBytes)
            return Refuse(file + " holds " + std::to_string(size) +
                          " bytes, too few to tell its type");
        CMusicHeader header;
        vouched = header.Read(file, in, size) &&
                  (!deviceOpen ||
                   (header.IsSampled() ? header.FitsDevice(deviceRate)
                                       : header.FitsFrameBuffer((deviceFormat & 0xFF) == 8,
                                                                deviceChannels, deviceRate)));
        problem = header.GetProblem();
    } else {
        CWaveHeader header;
        vouched = header.Read(in, size) && (!deviceOpen || header.FitsDevice(deviceRate));
        problem = header.GetProblem();
    }
    if (vouched)
        return true;
    return Refuse(file + ": " + problem + "; not loaded");
}

}  // namespace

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
    if (!MayLoad(file, SoundKind::Music))
        return nullptr;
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
    if (!MayLoad(file, SoundKind::Effect))
        return nullptr;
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
