// A scripted stand-in for the sound library: it records every call that
// changes the device or what plays, hands out handles that name their file,
// and models channels and the music slot well enough for the audio task's
// bookkeeping. Tests end playback themselves (FinishEffects, FinishMusic).
#ifndef VELK_TESTS_PLATFORM_FAKE_AUDIO_MIXER_H
#define VELK_TESTS_PLATFORM_FAKE_AUDIO_MIXER_H

#include <algorithm>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "velk/platform/audio/audiomixer.h"

namespace velk::testing {

// Handles are string addresses cast to the library's pointer types, so only this object may
// interpret them. Set the public result fields before the call they should affect; a scripted
// failure is still recorded in calls.
class FakeAudioMixer : public IAudioMixer
{
public:
    // What happened, in order, e.g. "LoadEffect(a.wav)", "PlayChannelTimed(-1,a.wav,0,-1)".
    std::vector<std::string> calls;
    // Files whose load fails with the error "Couldn't open <file>".
    std::set<std::string> unloadable;
    bool initSucceeds = true;
    bool openSucceeds = true;
    // Returned by QuerySpec, which fills its outputs whatever this value is.
    int querySpecResult = 1;
    int musicPlayResult = 0;  // returned by PlayMusic and FadeInMusicPos
    // Overwritten by a failed load or a play without a free channel. Success does not reset it, so
    // an old text can remain.
    std::string error = "no error";

    ~FakeAudioMixer() override = default;

    // Handles still loaded.
    int LiveHandles() const { return static_cast<int>(mLive.size()); }
    // The file of the piece in the music slot, "" when none plays.
    std::string PlayingMusicName() const { return mMusicPlaying ? Name(mMusic) : ""; }
    int PlayingChannels() const
    {
        return static_cast<int>(std::count_if(mChannels.begin(), mChannels.end(),
                                              [](void* played) { return played != nullptr; }));
    }
    // Unlike HaltChannel, this adds nothing to calls, so a natural end can be told from a
    // requested stop.
    void FinishEffects() { std::fill(mChannels.begin(), mChannels.end(), nullptr); }
    // Only the flag changes; mMusic keeps its handle, which is why PlayingMusicName looks at the
    // flag first.
    void FinishMusic() { mMusicPlaying = false; }
    // Forgets the record but keeps handles, channels and music, so a test can check just the calls
    // that follow.
    void ClearCalls() { calls.clear(); }

    bool InitAudio() override
    {
        Record("InitAudio");
        return initSucceeds;
    }
    void QuitAudio() override { Record("QuitAudio"); }
    bool OpenAudio(int frequency, Uint16 format, int channels, int chunkSize) override
    {
        Record("OpenAudio(" + std::to_string(frequency) + "," + std::to_string(format) + "," +
               std::to_string(channels) + "," + std::to_string(chunkSize) + ")");
        // Kept even when opening is scripted to fail, so QuerySpec echoes the last requested
        // format.
        mFrequency = frequency;
        mFormat = format;
        mOutputChannels = channels;
        return openSucceeds;
    }
    void CloseAudio() override { Record("CloseAudio"); }
    int QuerySpec(int* frequency, Uint16* format, int* channels) override
    {
        *frequency = mFrequency;
        *format = mFormat;
        *channels = mOutputChannels;
        return querySpecResult;
    }
    std::string AudioDriverName() override { return "fake"; }
    // A negative count only asks how many channels there are.
    int AllocateChannels(int count) override
    {
        if (count < 0)
            return static_cast<int>(mChannels.size());
        Record("AllocateChannels(" + std::to_string(count) + ")");
        // Empties all the channels, even when the number only grows. After a count of 0, every
        // PlayChannelTimed fails.
        mChannels.assign(static_cast<std::size_t>(std::max(count, 0)), nullptr);
        return count;
    }
    SDL_version LinkedVersion() override { return SDL_version{1, 2, 12}; }
    std::string GetError() override { return error; }

    Mix_Music* LoadMusic(const std::string& file) override
    {
        return reinterpret_cast<Mix_Music*>(Load("LoadMusic", file));
    }
    void FreeMusic(Mix_Music* music) override
    {
        // Freeing the piece in the slot also ends it; freeing another piece leaves the music
        // playing.
        if (music == mMusic)
            mMusicPlaying = false;
        Free("FreeMusic", music);
    }
    int PlayMusic(Mix_Music* music, int loops) override
    {
        // Recorded before the result is known, so failed attempts show up in calls too.
        Record("PlayMusic(" + Name(music) + "," + std::to_string(loops) + ")");
        return StartMusic(music);
    }
    int FadeInMusicPos(Mix_Music* music, int loops, int milliseconds, double position) override
    {
        // std::to_string writes a double with six decimals, so position 1.5 is recorded as
        // "1.500000" and expected strings must match that.
        Record("FadeInMusicPos(" + Name(music) + "," + std::to_string(loops) + "," +
               std::to_string(milliseconds) + "," + std::to_string(position) + ")");
        return StartMusic(music);
    }
    // Reports success but the music plays on; a test ends the fade with FinishMusic.
    int FadeOutMusic(int milliseconds) override
    {
        Record("FadeOutMusic(" + std::to_string(milliseconds) + ")");
        return 1;
    }
    int HaltMusic() override
    {
        Record("HaltMusic");
        mMusicPlaying = false;
        return 0;
    }
    // Pausing is only recorded, so paused music still counts as playing in PlayingMusic.
    void PauseMusic() override { Record("PauseMusic"); }
    void ResumeMusic() override { Record("ResumeMusic"); }
    int PlayingMusic() override { return mMusicPlaying ? 1 : 0; }

    Mix_Chunk* LoadEffect(const std::string& file) override
    {
        return reinterpret_cast<Mix_Chunk*>(Load("LoadEffect", file));
    }
    void FreeEffect(Mix_Chunk* effect) override
    {
        // Clears each channel that plays this effect: {a, b, a} becomes {null, b, null} when a is
        // freed. The casts give std::replace the same type for both values.
        std::replace(mChannels.begin(), mChannels.end(), static_cast<void*>(effect),
                     static_cast<void*>(nullptr));
        Free("FreeEffect", effect);
    }
    // The requested channel, loops and ticks are only recorded. The first free channel is taken,
    // so {a, null, b} returns 1, and the effect stays there until it is finished, halted or freed,
    // or the channels are reallocated.
    int PlayChannelTimed(int channel, Mix_Chunk* effect, int loops, int ticks) override
    {
        Record("PlayChannelTimed(" + std::to_string(channel) + "," + Name(effect) + "," +
               std::to_string(loops) + "," + std::to_string(ticks) + ")");
        auto freeChannel = std::find(mChannels.begin(), mChannels.end(), nullptr);
        if (freeChannel == mChannels.end()) {
            error = "No free channels available";
            return -1;
        }
        *freeChannel = effect;
        return static_cast<int>(freeChannel - mChannels.begin());
    }
    // Answers with the total for any channel number, not just for -1.
    int Playing(int) override { return PlayingChannels(); }
    void Pause(int channel) override { Record("Pause(" + std::to_string(channel) + ")"); }
    void Resume(int channel) override { Record("Resume(" + std::to_string(channel) + ")"); }
    int HaltChannel(int channel) override
    {
        Record("HaltChannel(" + std::to_string(channel) + ")");
        // Stops all the channels, whichever number was passed.
        FinishEffects();
        return 0;
    }

private:
    void Record(const std::string& call) { calls.push_back(call); }

    // A handle is the address of the fake's copy of the file name.
    void* Load(const std::string& what, const std::string& file)
    {
        Record(what + "(" + file + ")");
        // Checked after recording, so a failed load appears in calls but adds no handle.
        if (unloadable.count(file) != 0) {
            error = "Couldn't open " + file;
            return nullptr;
        }
        // Each load adds its own entry, so loading one file twice gives two different handles that
        // must both be freed.
        mNames.push_back(file);
        mLive.insert(&mNames.back());
        return &mNames.back();
    }
    void Free(const std::string& what, void* handle)
    {
        // Freeing null is allowed and leaves no record.
        if (handle == nullptr)
            return;
        Record(what + "(" + Name(handle) + ")");
        // Names are kept after a free, so a second free can still be named: calls then gets
        // "FreeEffect(a.wav)" followed by "double free of a.wav".
        if (mLive.erase(handle) == 0)
            Record("double free of " + Name(handle));
    }
    // Reads the handle as a std::string, so it must be null or come from Load of a fake that still
    // exists.
    static std::string Name(const void* handle)
    {
        return handle != nullptr ? *static_cast<const std::string*>(handle) : "null";
    }
    int StartMusic(Mix_Music* music)
    {
        // A negative result leaves the slot alone, so a piece that was already playing goes on.
        // Any other value starts the music and returns 0.
        if (musicPlayResult < 0)
            return musicPlayResult;
        mMusic = music;
        mMusicPlaying = true;
        return 0;
    }

    std::list<std::string> mNames;  // stable addresses, the handles
    // Handles loaded and not yet freed; what is left at the end of a test was leaked.
    std::set<const void*> mLive;
    // One slot per channel, holding the playing effect or null. It starts without slots, so
    // nothing can play before AllocateChannels.
    std::vector<void*> mChannels;
    Mix_Music* mMusic = nullptr;
    bool mMusicPlaying = false;
    int mFrequency = 0;
    Uint16 mFormat = 0;
    int mOutputChannels = 0;
};

}  // namespace velk::testing

#endif
