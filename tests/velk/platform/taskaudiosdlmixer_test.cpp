// The audio task against the scripted mixer: start-up parameters, the device
// report, the music state machine, the effect cache and the commands.
#include "velk/platform/audio/taskaudiosdlmixer.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio_log_capture.h"
#include "fake_audio_mixer.h"
#include "velk/console/console.h"
#include "velk/platform/audio/audiostartupparams.h"
#include "velk/platform/audio/sdlmixereffectdata.h"
#include "velk/utils/string/stringhelpers.h"

namespace {

using velk::CTaskAudioSDLMixer;
using velk::testing::AudioLogCapture;
using velk::testing::FakeAudioMixer;
using Strings = std::vector<std::string>;
using MusicState = CTaskAudioSDLMixer::CMusicState;

// SDL format constants are numbers, and the fake mixer writes them in decimal in its OpenAudio
// line. Building the expected text from the constant keeps the tables free of bare numbers.
std::string Format(Uint16 format)
{
    return std::to_string(format);
}

// Member order matters here. Members are destroyed in reverse, so the task goes first and can
// still free its music and effects through the mixer, which the task holds by reference, and its
// log lines still have a capture to go to.
class AudioTask : public ::testing::Test
{
protected:
    // The name becomes the first word of the start-up warnings, which is why the expected texts
    // below begin with "Audio".
    AudioTask() { task.SetName("Audio"); }

    // Starts the task with the start-up parameters written as console
    // arguments (e.g. 22050, "S8"), then forgets the mixer calls and log
    // lines of the start.
    bool Start(const std::string& arguments = "")
    {
        // The parentheses make the text an argument list; with the default it is "()", a start
        // without parameters, which must run on the defaults without a warning.
        auto params = velk::CConsole::ParseArguments("(" + arguments + ")");
        const bool started = task.Init(*params);
        // The clearing happens whether or not the start succeeded, so a test has to check the
        // returned value; the calls and log lines that would explain a failure are gone by then.
        mixer.ClearCalls();
        log.lines.clear();
        return started;
    }
    // Runs a line in the task's namespace.
    void Line(const std::string& line) { EXPECT_TRUE(task.ExecuteCommand(line)); }
    // Progress lines are logged at level 1, warnings at 2 and errors at 3, so this keeps both
    // warnings and errors, in the order they were logged.
    Strings Warnings() const { return log.AtLeast(2); }

    FakeAudioMixer mixer;
    AudioLogCapture log;
    CTaskAudioSDLMixer task{mixer};
};

// Parameters are optional from the right and judged one at a time. A refused one falls back to its
// own default (22050, S16LSB, 2, 1024, 8) and adds one warning, while the others are still used:
// with 44100, "S32", 1 the device opens at 44100 in mono, and just the format is replaced.
TEST_F(AudioTask, ReadsStartupParametersByPosition)
{
    // For the first four parameters the same text covers a value of the wrong type and a number
    // out of range: both "fast" and 999.9 give this line for the frequency. The fifth has a second
    // text of its own for numbers out of range, written out in its rows.
    const std::string wrong1 =
        "Audio 1st start-up parameter (frequency) is of wrong type, should be a number";
    const std::string wrong2 =
        "Audio 2nd start-up parameter (format) is of wrong type, should be a string";
    const std::string wrong3 =
        "Audio 3rd start-up parameter (num_of_channels) is of wrong type, should be a number "
        "(1 = mono, 2 = stereo)";
    const std::string wrong4 =
        "Audio 4th start-up parameter (chunk_size) is of wrong type, should be a number";
    const std::string wrong5 =
        "Audio 5th start-up parameter (number_of_audio_channels) is of wrong type, should be a "
        "number";
    // The field open is the whole expected OpenAudio call, mixingChannels the number then passed
    // to AllocateChannels, and warnings the complete list in parameter order, so an extra warning
    // fails a row as surely as a lacking one.
    struct Case
    {
        const char* arguments;
        std::string open;
        int mixingChannels;
        Strings warnings;
    };
    // Fractions are dropped: 44100.9 opens at 44100, 512.5 becomes 512, and 192000.5 passes as
    // 192000 while 192001 does not. Two checks depend on earlier parameters. Six channels pass
    // with S16LSB but not with S8. The chunk limit is 2.048 seconds at the rate in use: 4000 Hz
    // allows 8192 and 22050 Hz allows 45158 (22050 * 2.048 = 45158.4). At 44100 Hz that would be
    // 90316, so the fixed ceiling of 65535 applies first.
    const Case cases[] = {
        {"", "OpenAudio(22050," + Format(AUDIO_S16LSB) + ",2,1024)", 8, {}},
        {"44100.9, \"s16msb\", 1, 512.5, 16",
         "OpenAudio(44100," + Format(AUDIO_S16MSB) + ",1,512)", 16, {}},
        {"11025, \"u8\"", "OpenAudio(11025," + Format(AUDIO_U8) + ",2,1024)", 8, {}},
        // Rates the device cannot be trusted with keep the default.
        {"-8000.7", "OpenAudio(22050," + Format(AUDIO_S16LSB) + ",2,1024)", 8, {wrong1}},
        {"0", "OpenAudio(22050," + Format(AUDIO_S16LSB) + ",2,1024)", 8, {wrong1}},
        {"999.9", "OpenAudio(22050," + Format(AUDIO_S16LSB) + ",2,1024)", 8, {wrong1}},
        {"1000", "OpenAudio(1000," + Format(AUDIO_S16LSB) + ",2,1024)", 8, {}},
        {"3999.9", "OpenAudio(3999," + Format(AUDIO_S16LSB) + ",2,1024)", 8, {}},
        {"192000.5", "OpenAudio(192000," + Format(AUDIO_S16LSB) + ",2,1024)", 8, {}},
        {"192001", "OpenAudio(22050," + Format(AUDIO_S16LSB) + ",2,1024)", 8, {wrong1}},
        {"11289600, \"S8\"", "OpenAudio(22050," + Format(AUDIO_S8) + ",2,1024)", 8, {wrong1}},
        // So do the formats the device cannot be closed with.
        {"44100, \"U16LSB\"", "OpenAudio(44100," + Format(AUDIO_S16LSB) + ",2,1024)", 8,
         {wrong2}},
        {"44100, \"u16msb\", 1", "OpenAudio(44100," + Format(AUDIO_S16LSB) + ",1,1024)", 8,
         {wrong2}},
        {"\"fast\", 8, \"stereo\", \"big\", \"many\"",
         "OpenAudio(22050," + Format(AUDIO_S16LSB) + ",2,1024)",
         8,
         {wrong1, wrong2, wrong3, wrong4, wrong5}},
        {"44100, \"S32\", 1", "OpenAudio(44100," + Format(AUDIO_S16LSB) + ",1,1024)", 8,
         {wrong2}},
        {"99999999999999, \"S8\"",
         "OpenAudio(22050," + Format(AUDIO_S8) + ",2,1024)", 8, {wrong1}},
        // More than two channels in 8 bits, which SDL cannot convert to.
        {"22050, \"S8\", 6", "OpenAudio(22050," + Format(AUDIO_S8) + ",2,1024)", 8, {wrong3}},
        {"11025, \"u8\", 4", "OpenAudio(11025," + Format(AUDIO_U8) + ",2,1024)", 8, {wrong3}},
        {"11025, \"u8\", 1", "OpenAudio(11025," + Format(AUDIO_U8) + ",1,1024)", 8, {}},
        {"22050, \"S16LSB\", 6", "OpenAudio(22050," + Format(AUDIO_S16LSB) + ",6,1024)", 8, {}},
        // Buffers SDL cannot hold, or that keep the device closing for long:
        // more than 2048 ms of sound.
        {"4000, \"S16LSB\", 2, 65535", "OpenAudio(4000," + Format(AUDIO_S16LSB) + ",2,1024)", 8,
         {wrong4}},
        {"4000, \"S16LSB\", 2, 8192", "OpenAudio(4000," + Format(AUDIO_S16LSB) + ",2,8192)", 8,
         {}},
        {"4000, \"S16LSB\", 2, 8193", "OpenAudio(4000," + Format(AUDIO_S16LSB) + ",2,1024)", 8,
         {wrong4}},
        {"1000, \"S16LSB\", 2, 2048", "OpenAudio(1000," + Format(AUDIO_S16LSB) + ",2,2048)", 8,
         {}},
        {"1000, \"S16LSB\", 2, 2049", "OpenAudio(1000," + Format(AUDIO_S16LSB) + ",2,1024)", 8,
         {wrong4}},
        {"44100, \"S16LSB\", 2, 65535",
         "OpenAudio(44100," + Format(AUDIO_S16LSB) + ",2,65535)", 8, {}},
        {"44100, \"S16LSB\", 2, 65536",
         "OpenAudio(44100," + Format(AUDIO_S16LSB) + ",2,1024)", 8, {wrong4}},
        // The rate the chunk size is measured by is the one read before it.
        {"\"fast\", \"S16LSB\", 2, 45158",
         "OpenAudio(22050," + Format(AUDIO_S16LSB) + ",2,45158)", 8, {wrong1}},
        {"\"fast\", \"S16LSB\", 2, 45159",
         "OpenAudio(22050," + Format(AUDIO_S16LSB) + ",2,1024)", 8, {wrong1, wrong4}},
        {"4000, \"S16LSB\", 2, -1", "OpenAudio(4000," + Format(AUDIO_S16LSB) + ",2,1024)", 8,
         {wrong4}},
        {"22050, \"S16LSB\", 2, 0", "OpenAudio(22050," + Format(AUDIO_S16LSB) + ",2,1024)", 8,
         {wrong4}},
        {"22050, \"S16LSB\", 2, 8193.9", "OpenAudio(22050," + Format(AUDIO_S16LSB) + ",2,8193)",
         8, {}},
        {"22050, \"S16LSB\", 2, 1", "OpenAudio(22050," + Format(AUDIO_S16LSB) + ",2,1)", 8, {}},
        {"22050, \"S16LSB\", 2, 1024, 1025",
         "OpenAudio(22050," + Format(AUDIO_S16LSB) + ",2,1024)", 1025, {}},
        {"22050, \"S16LSB\", 2, 1024, 65536",
         "OpenAudio(22050," + Format(AUDIO_S16LSB) + ",2,1024)", 65536, {}},
        {"22050, \"S16LSB\", 2, 1024, 65537",
         "OpenAudio(22050," + Format(AUDIO_S16LSB) + ",2,1024)", 8,
         {"[ERROR] Audio 5th start-up parameter (number_of_audio_channels) 65537 is out of "
          "range 0 to 65536, using 8"}},
        {"22050, \"S16LSB\", 2, 1024, 100000000",
         "OpenAudio(22050," + Format(AUDIO_S16LSB) + ",2,1024)", 8,
         {"[ERROR] Audio 5th start-up parameter (number_of_audio_channels) 100000000 is out of "
          "range 0 to 65536, using 8"}},
        {"22050, \"S16LSB\", 2, 1024, -1",
         "OpenAudio(22050," + Format(AUDIO_S16LSB) + ",2,1024)", 8,
         {"[ERROR] Audio 5th start-up parameter (number_of_audio_channels) -1 is out of "
          "range 0 to 65536, using 8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        // A mixer and task for each row keep the call list to one start. As every row expects
        // InitAudio and OpenAudio again, the device of an earlier row must not be taken as one to
        // share.
        FakeAudioMixer caseMixer;
        CTaskAudioSDLMixer caseTask(caseMixer);
        caseTask.SetName("Audio");
        AudioLogCapture caseLog;
        auto params = velk::CConsole::ParseArguments(std::string("(") + c.arguments + ")");
        // ASSERT ends the whole test, so the rows after a start that fails are not run.
        ASSERT_TRUE(caseTask.Init(*params));
        EXPECT_EQ(caseLog.AtLeast(2), c.warnings);
        // The whole list is compared, which fixes the order (subsystem, device, mixing channels)
        // and rules out a second attempt at opening with other values.
        EXPECT_EQ(caseMixer.calls, (Strings{"InitAudio", c.open,
                                             "AllocateChannels(" +
                                                 std::to_string(c.mixingChannels) + ")"}));
    }
}

// Names are matched without regard to case, but FormatToName gives them in upper case, so "u16Lsb"
// goes in and "U16LSB" comes back.
TEST(AudioFormatNames, ConvertBothWaysInAnyCase)
{
    struct Case
    {
        const char* name;
        Uint16 format;
    };
    const Case cases[] = {
        {"U8", AUDIO_U8},         {"s8", AUDIO_S8},         {"u16Lsb", AUDIO_U16LSB},
        {"S16LSB", AUDIO_S16LSB}, {"U16MSB", AUDIO_U16MSB}, {"s16msb", AUDIO_S16MSB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(velk::CAudioStartupParams::IsFormatName(c.name));
        EXPECT_EQ(velk::CAudioStartupParams::NameToFormat(c.name), c.format);
        EXPECT_EQ(velk::CAudioStartupParams::FormatToName(c.format), velk::Uppercase(c.name));
        // The unsigned 16-bit formats have names and convert both ways, yet are not playable.
        // Being a known name is therefore not enough at start-up, where "U16LSB" is refused and
        // S16LSB used.
        EXPECT_EQ(velk::CAudioStartupParams::IsPlayableFormat(c.format),
                  c.format != AUDIO_U16LSB && c.format != AUDIO_U16MSB);
    }
    // The match is on the entire name: "S16" lacks the byte order and "S16LSB " has a trailing
    // space that is not trimmed.
    for (const char* unknown : {"", "S32", "S16", "S16LSB "}) {
        SCOPED_TRACE(unknown);
        EXPECT_FALSE(velk::CAudioStartupParams::IsFormatName(unknown));
        // An unknown name gives the same value as the valid name "S16LSB", so the result alone
        // cannot tell them apart; IsFormatName has to be asked first.
        EXPECT_EQ(velk::CAudioStartupParams::NameToFormat(unknown), AUDIO_S16LSB);
    }
    EXPECT_EQ(velk::CAudioStartupParams::FormatToName(0x1234), "");
}

// Compares the complete log, text and level, for a start that works and for those that break at
// different steps. Each failure ends the log at its own step, so the expected lines also show how
// far Init got.
TEST(AudioDevice, ReportsHowOpeningWent)
{
    using Lines = std::vector<AudioLogCapture::Line>;
    // The text ends in a tab because the outcome, "[OK]" or "[failed]", is added to the same line
    // once the open call has returned.
    const std::string opening =
        "Opening audio device with frequency: 22050Hz, format: S16LSB, channels: 2, "
        "chunksize: 1024\t";
    const Lines start = {{"Initializing audio [OK]", 1},
                         {"Initializing mixer API", 1},
                         {"Compiled with SDL_mixer version: 1.2.6", 1},
                         {"Running with SDL_mixer version: 1.2.12", 1}};
    const Lines afterOpening = {{"Using audiodriver: fake", 1},
                                {"Number of audio channels allocated 8", 1},
                                {"Mixer API initialized succesfully", 1},
                                {"", 1}};
    // Joins the shared blocks and a row's own lines into one list in the order given, so that a
    // row spells out just the part in which it differs.
    auto join = [](std::initializer_list<Lines> parts) {
        Lines all;
        for (const Lines& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    // The first three values script the mixer. querySpecResult follows Mix_QuerySpec, which
    // returns how many times the device has been opened, or 0 on an error. The field started is
    // the expected result of Init and also says whether the state objects exist afterwards.
    struct Case
    {
        const char* name;
        bool initSucceeds, openSucceeds;
        int querySpecResult;
        bool started;
        Lines log;
    };
    // A failed query is a level 2 line and the start goes on, since the device is open and just
    // its report is lost. A failed subsystem or device is logged at level 3 and ends the start;
    // without the subsystem, not even the mixer version lines appear.
    const Case cases[] = {
        {"opens",
         true, true, 1, true,
         join({start,
               {{opening + "[OK]", 1},
                {"Audio device opened 1 times  with parameters frequency: 22050Hz, format: "
                 "S16LSB, channels: 2",
                 1}},
               afterOpening})},
        {"opened but not queryable",
         true, true, 0, true,
         join({start,
               {{opening + "[OK]", 1}, {"Error in executing Mix_QuerySpec: device busy", 2}},
               afterOpening})},
        {"no audio subsystem",
         false, true, 1, false,
         {{"Initializing audio [failed]", 1},
          {"Initializing SDL_Audio didn't seem to work.", 3},
          {"Error description: device busy", 3}}},
        {"no device",
         true, false, 1, false,
         join({start,
               {{opening + "[failed]", 1},
                {"Mix_OpenAudio failed with parameters frequency: 22050Hz, format: S16LSB, "
                 "channels: 2, chunksize: 1024",
                 3},
                {"Error description: device busy", 3}}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeAudioMixer mixer;
        mixer.initSucceeds = c.initSucceeds;
        mixer.openSucceeds = c.openSucceeds;
        mixer.querySpecResult = c.querySpecResult;
        // Set in every row, also the one that succeeds, so that row shows too that the error text
        // is not logged when nothing has failed.
        mixer.error = "device busy";
        CTaskAudioSDLMixer task(mixer);
        AudioLogCapture log;
        EXPECT_EQ(task.Init(), c.started);
        EXPECT_EQ(log.lines, c.log);
        // Indentation opened while logging must be closed again on the early returns as well, or
        // later log lines would stay shifted.
        EXPECT_EQ(log.indentDepth, 0);
        // The two state objects exist exactly while the task has the device, which makes a null
        // pointer the sign that it has none. Callers have to check for it before using the state.
        EXPECT_EQ(task.GetMusicState() != nullptr, c.started);
        EXPECT_EQ(task.GetEffectState() != nullptr, c.started);

        // Without a device, namespace lines are taken and ignored.
        mixer.ClearCalls();
        EXPECT_TRUE(task.ExecuteCommand("PlayEffect(\"a.wav\")"));
        task.Update();
        // In the rows that started, PlayEffect reaches the mixer and the list is not empty. In the
        // others neither the command nor Update may touch it, although the command still reports
        // true.
        EXPECT_EQ(mixer.calls.empty(), !c.started);
    }
}

// The loaded sound is cached by file name: the second play finds it and skips the load. It is
// freed by Update, not when a channel ends, and not before the channels are silent.
TEST_F(AudioTask, TwoQuickEffectsOfOneFileShareOneLoadUntilSilence)
{
    ASSERT_TRUE(Start());
    Line("PlayEffect(\"a.wav\")");
    Line("PlayEffect(\"a.wav\")");
    // In PlayChannelTimed the first -1 asks for any free channel, 0 means no repeats and the last
    // -1 means no time limit, so the two plays land on two channels and overlap.
    EXPECT_EQ(mixer.calls, (Strings{"LoadEffect(a.wav)", "PlayChannelTimed(-1,a.wav,0,-1)",
                                    "PlayChannelTimed(-1,a.wav,0,-1)"}));
    EXPECT_EQ(mixer.PlayingChannels(), 2);

    task.Update();  // still playing: kept
    EXPECT_EQ(mixer.LiveHandles(), 1);
    mixer.FinishEffects();
    task.Update();
    // A second round with nothing left to free; the count of one "freed" line below would catch an
    // effect freed twice.
    task.Update();
    EXPECT_EQ(mixer.LiveHandles(), 0);
    EXPECT_EQ(log.CountStartingWith("new CSDLMixerEffectData( a.wav ) "), 1);
    EXPECT_EQ(log.CountStartingWith("freed CSDLMixerEffectData"), 1);

    mixer.ClearCalls();
    Line("PlayEffect(\"a.wav\")");  // loaded again after being freed
    EXPECT_EQ(mixer.calls.front(), "LoadEffect(a.wav)");
}

// Preloading exempts an effect from the clean-up after silence. With one preloaded and one plain
// effect, the same Update has to free once.wav and keep kept.wav.
TEST_F(AudioTask, PreloadedEffectStaysThroughSilenceUntilExit)
{
    ASSERT_TRUE(Start());
    Line("PreloadEffect(\"kept.wav\")");
    Line("PlayEffect(\"once.wav\")");
    Line("PlayEffect(\"kept.wav\")");
    // Preloading what is already cached must not load it again, so this line adds no call to the
    // list below.
    Line("PreloadEffect(\"kept.wav\")");
    mixer.FinishEffects();
    task.Update();
    EXPECT_EQ(mixer.calls,
              (Strings{"LoadEffect(kept.wav)", "LoadEffect(once.wav)",
                       "PlayChannelTimed(-1,once.wav,0,-1)", "PlayChannelTimed(-1,kept.wav,0,-1)",
                       "FreeEffect(once.wav)"}));
    // The cache is reached through static functions and is not tied to one task, so a size of one
    // also requires that earlier tests in the same process left nothing behind. It is an ASSERT
    // because front() needs a non-empty list.
    ASSERT_EQ(velk::CSDLMixerEffectData::GetList().size(), 1u);
    EXPECT_EQ(CTaskAudioSDLMixer::FindEffectByName("kept.wav"),
              velk::CSDLMixerEffectData::GetList().front());

    mixer.ClearCalls();
    task.Exit();
    // The order is the point: sound is halted before the effect is freed, and the effect is freed
    // while the device is still open. The halts are made even though no music was played and the
    // channels are already quiet.
    EXPECT_EQ(mixer.calls, (Strings{"HaltMusic", "HaltChannel(-1)", "FreeEffect(kept.wav)",
                                    "CloseAudio", "QuitAudio"}));
    EXPECT_EQ(mixer.LiveHandles(), 0);
    EXPECT_EQ(task.GetMusicState(), nullptr);
}

// Running each line twice shows that a failed load leaves no cache entry: the file is tried again,
// giving two load calls and no play call.
TEST_F(AudioTask, FileThatDoesNotLoadPlaysNothingAndIsNotCached)
{
    struct Case
    {
        const char* line;
        std::string load;
        std::string kind;
    };
    const Case cases[] = {
        {"PlayEffect(\"missing.wav\")", "LoadEffect(missing.wav)", "effect-file"},
        {"PreloadEffect(\"missing.wav\")", "LoadEffect(missing.wav)", "effect-file"},
        {"PlayMusic(\"missing.wav\")", "LoadMusic(missing.wav)", "music-file"},
        {"PlayMusicFadeIn(\"missing.wav\", 10)", "LoadMusic(missing.wav)", "music-file"},
    };
    ASSERT_TRUE(Start());
    mixer.unloadable.insert("missing.wav");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        mixer.ClearCalls();
        log.lines.clear();
        Line(c.line);
        Line(c.line);
        // Update must not try to restart music that never loaded, which would show as a further
        // call in the list.
        task.Update();
        EXPECT_EQ(mixer.calls, (Strings{c.load, c.load}));
        // at() throws when there are fewer lines than expected, so a lacking error line fails the
        // test instead of reading past the end of the list.
        EXPECT_EQ(log.AtLeast(3).at(0), "Could not load " + c.kind + "  missing.wav");
        EXPECT_EQ(log.AtLeast(3).at(1), "SDL_Mixer says: Couldn't open missing.wav");
        EXPECT_EQ(task.GetMusicState()->state, MusicState::kStopped);
        EXPECT_FALSE(task.GetEffectState()->effectStarted);
        EXPECT_EQ(mixer.LiveHandles(), 0);
    }
}

TEST_F(AudioTask, EffectWithoutAFreeChannelIsReported)
{
    // The fifth parameter leaves a single mixing channel. The first effect takes it, so b.wav
    // loads but has nowhere to play.
    ASSERT_TRUE(Start("22050, \"S16LSB\", 2, 1024, 1"));
    Line("PlayEffect(\"a.wav\")");
    Line("PlayEffect(\"b.wav\")");
    EXPECT_EQ(Warnings(), (Strings{"Could not play the effect: b.wav",
                                   "SDL_Mixer says: No free channels available"}));
    mixer.FinishEffects();
    task.Update();
    // Both sounds must be gone, including b.wav, which was loaded but never got a channel.
    EXPECT_EQ(mixer.LiveHandles(), 0);
}

// The fade time starts at 3000 ms and is used up by the first start, so the second piece begins at
// once with a plain PlayMusic.
TEST_F(AudioTask, FirstMusicFadesInAndTheNextReplacesIt)
{
    ASSERT_TRUE(Start());
    Line("PlayMusic(\"one.wav\")");
    EXPECT_EQ(task.GetMusicState()->state, MusicState::kPlaying);
    Line("PlayMusic(\"two.wav\")");
    // The new piece is loaded and started before the old one is freed.
    EXPECT_EQ(mixer.calls,
              (Strings{"LoadMusic(one.wav)", "FadeInMusicPos(one.wav,0,3000,0.000000)",
                       "LoadMusic(two.wav)", "PlayMusic(two.wav,0)", "FreeMusic(one.wav)"}));
    EXPECT_EQ(task.GetMusicState()->GetCurrentName(), "two.wav");
    EXPECT_EQ(mixer.LiveHandles(), 1);

    // A piece that ends starts again from the beginning, without a fade.
    mixer.ClearCalls();
    task.Update();
    EXPECT_TRUE(mixer.calls.empty());
    // Pieces are started with 0 loops, so the repeating is done by Update: it sees that the music
    // has ended while the state is still kPlaying and starts it again.
    mixer.FinishMusic();
    task.Update();
    EXPECT_EQ(mixer.calls, (Strings{"PlayMusic(two.wav,0)"}));
    EXPECT_EQ(mixer.PlayingMusicName(), "two.wav");
}

// There is one pending fade time. StopMusicFadeOut and PlayMusicFadeIn set it, and the next start
// uses it up. Example: StopMusicFadeOut(500.9) fades out over 500 ms, and the PlayMusic after it
// fades in over the same 500 ms.
TEST(AudioMusic, FadeSettingsCarryFromStopToTheNextStart)
{
    struct Case
    {
        const char* name;
        Strings lines;
        Strings calls;  // after the first piece has started
        Strings warnings;
    };
    // The rows with a.wav show no LoadMusic because a stopped piece stays loaded as the current
    // one and is simply started again. In the last row the 250 ms went into the fade-in, so the
    // StopMusic that follows is a plain HaltMusic. A stop while already stopped makes no mixer
    // call, though StopMusic(1) still warns about its parameter.
    const Case cases[] = {
        {"fade-out time is the next fade-in time",
         {"StopMusicFadeOut(500.9)", "PlayMusic(\"b.wav\")"},
         {"FadeOutMusic(500)", "LoadMusic(b.wav)", "FadeInMusicPos(b.wav,0,500,0.000000)",
          "FreeMusic(a.wav)"},
         {}},
        {"a plain stop halts once the first fade is used",
         {"StopMusic", "PlayMusic(\"a.wav\")", "StopMusic()"},
         {"HaltMusic", "PlayMusic(a.wav,0)", "HaltMusic"},
         {}},
        {"stopping what is stopped does nothing",
         {"StopMusic", "StopMusic(1)", "StopMusicFadeOut(20)"},
         {"HaltMusic"},
         {"StopMusic -command, no parameters needed"}},
        {"fade-in without a time takes a second",
         {"PlayMusicFadeIn(\"b.wav\")"},
         {"LoadMusic(b.wav)", "FadeInMusicPos(b.wav,0,1000,0.000000)", "FreeMusic(a.wav)"},
         {"PlayMusicFadeIn -command the 2nd parameter is of wrong type, should be a number"}},
        {"fade-in with a time, used up by the start",
         {"PlayMusicFadeIn(\"a.wav\", 250.7)", "StopMusic"},
         {"FadeInMusicPos(a.wav,0,250,0.000000)", "HaltMusic"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeAudioMixer caseMixer;
        CTaskAudioSDLMixer caseTask(caseMixer);
        ASSERT_TRUE(caseTask.Init());
        // Uses up the initial 3000 ms fade, so a row begins with music playing and no fade
        // pending. Otherwise that fade would still be there for the row's first stop or start.
        caseTask.PlayMusic("a.wav");
        caseMixer.ClearCalls();
        AudioLogCapture caseLog;
        for (const std::string& line : c.lines)
            caseTask.ExecuteCommand(line);
        EXPECT_EQ(caseMixer.calls, c.calls);
        EXPECT_EQ(caseLog.AtLeast(2), c.warnings);
    }
}

// The file loads but the mixer refuses to play it. The state has to stay kStopped: with kPlaying,
// Update would find the music silent and try again on every round, logging the same two lines each
// time.
TEST_F(AudioTask, MusicThatWillNotStartStaysStoppedAndIsNotRetried)
{
    ASSERT_TRUE(Start());
    mixer.musicPlayResult = -1;
    mixer.error = "bad stream";
    Line("PlayMusic(\"a.wav\")");
    EXPECT_EQ(Warnings(), (Strings{"Could not play music: a.wav", "SDL_Mixer says: bad stream"}));
    EXPECT_EQ(task.GetMusicState()->state, MusicState::kStopped);
    mixer.ClearCalls();
    log.lines.clear();
    task.Update();
    task.Update();
    EXPECT_TRUE(mixer.calls.empty());
    EXPECT_TRUE(log.lines.empty());
}

// Pausing acts on the channels in any case, and on the music just when it is playing, hence the
// lone Pause(-1) and Resume(-1) at the head of the expected calls.
TEST_F(AudioTask, PauseAndResumeHoldMusicAndChannels)
{
    ASSERT_TRUE(Start());
    task.OnPause();  // nothing plays: only the channels
    task.OnResume();
    Line("PlayMusic(\"a.wav\")");
    task.OnPause();
    EXPECT_EQ(task.GetMusicState()->state, MusicState::kPaused);
    // The piece ends while paused. Update goes by the kPaused state and makes no call, so the
    // restart waits until the task has been resumed.
    mixer.FinishMusic();
    task.Update();  // paused music is not restarted
    task.OnResume();
    EXPECT_EQ(task.GetMusicState()->state, MusicState::kPlaying);
    task.OnPause();
    // From the paused state PlayMusic first calls ResumeMusic, then starts the piece anew, without
    // loading it again and without a fade. The list ends there with no Resume(-1): the paused
    // effect channels are not resumed by this command.
    Line("PlayMusic(\"a.wav\")");  // playing again resumes first
    EXPECT_EQ(task.GetMusicState()->state, MusicState::kPlaying);
    EXPECT_EQ(mixer.calls,
              (Strings{"Pause(-1)", "Resume(-1)", "LoadMusic(a.wav)",
                       "FadeInMusicPos(a.wav,0,3000,0.000000)", "PauseMusic", "Pause(-1)",
                       "ResumeMusic", "Resume(-1)", "PauseMusic", "Pause(-1)", "ResumeMusic",
                       "PlayMusic(a.wav,0)"}));
}

// A bare name and empty parentheses are different cases: "PlayMusic" has no parameter list and
// gets the "requires" text, while "PlayMusic()" is judged on its first parameter and gets the
// "wrong type" text. One warning per line is expected, so PlayMusicFadeIn(1, 2) stops at its first
// parameter.
TEST_F(AudioTask, CommandsCheckTheirArguments)
{
    struct Case
    {
        const char* line;
        std::string warning;
    };
    const Case cases[] = {
        {"PlayMusic", "PlayMusic -command requires atleast one parameter"},
        {"PlayMusic()", "PlayMusic -command the 1st parameter is of wrong type, should be string"},
        {"PlayMusic(3)", "PlayMusic -command the 1st parameter is of wrong type, should be string"},
        {"PlayMusicFadeIn", "PlayMusicFadeIn -command requires atleast one parameter"},
        {"PlayMusicFadeIn(1, 2)",
         "PlayMusicFadeIn -command the 1st parameter is of wrong type, should be string"},
        {"StopMusicFadeOut", "StopMusicFadeOut -command requires atleast one parameter"},
        {"StopMusicFadeOut()",
         "StopMusicFadeOut -command the 1st parameter is of wrong type, should be number"},
        {"StopMusicFadeOut(\"500\")",
         "StopMusicFadeOut -command the 1st parameter is of wrong type, should be number"},
        {"PlayEffect", "PlayEffect -command requires atleast one parameter"},
        {"PlayEffect()",
         "PlayEffect -command the 1st parameter is of wrong type, should be string"},
        {"PlayEffect(7)",
         "PlayEffect -command the 1st parameter is of wrong type, should be string"},
        {"PreloadEffect", "PreloadEffect -command requires atleast one parameter"},
        {"PreloadEffect(7)",
         "PreloadEffect -command the 1st parameter is of wrong type, should be string"},
    };
    ASSERT_TRUE(Start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        log.lines.clear();
        // Line also expects ExecuteCommand to return true: a known command with bad arguments
        // counts as handled, and the refusal shows only in the log.
        Line(c.line);
        EXPECT_EQ(Warnings(), Strings{c.warning});
    }
    EXPECT_TRUE(mixer.calls.empty());
    // A refused StopMusicFadeOut("500") must not change the pending fade, so the initial 3000 ms
    // is still waiting for the first start.
    EXPECT_EQ(task.GetMusicState()->fadeTime, 3000);
}

// Destruction differs from Exit: it frees the music and the effect, the preloaded one included,
// but makes no halt, CloseAudio or QuitAudio call. Whoever wants the device closed has to call
// Exit first.
TEST(AudioTaskLifetime, DestructionFreesEverythingButLeavesTheDeviceOpen)
{
    FakeAudioMixer mixer;
    // Held by pointer so that the task can be destroyed in the middle of the test, while the mixer
    // is still there to be examined.
    auto task = std::make_unique<CTaskAudioSDLMixer>(mixer);
    ASSERT_TRUE(task->Init());
    task->PlayMusic("m.wav");
    task->PreloadEffect("e.wav");
    mixer.ClearCalls();
    task.reset();
    EXPECT_EQ(mixer.calls, (Strings{"FreeMusic(m.wav)", "FreeEffect(e.wav)"}));
    EXPECT_EQ(mixer.LiveHandles(), 0);
}

// Two audio tasks on one device, as two "starttask" lines of the audio type
// make them: the first opens the device, the second shares it.
class TwoAudioTasks : public ::testing::Test
{
protected:
    // Different names let a warning be traced to its task, as in "B asked for frequency: ...".
    TwoAudioTasks()
    {
        first.SetName("A");
        second.SetName("B");
    }

    // Starts the task with the start-up parameters written as console
    // arguments; the mixer calls and log lines are kept.
    bool Start(CTaskAudioSDLMixer& task, const std::string& arguments = "")
    {
        auto params = velk::CConsole::ParseArguments("(" + arguments + ")");
        return task.Init(*params);
    }
    // The order decides the roles: the first start opens the device and the second joins it. The
    // function returns void because ASSERT_TRUE can be used only in such functions.
    void StartBoth()
    {
        ASSERT_TRUE(Start(first));
        ASSERT_TRUE(Start(second));
        mixer.ClearCalls();
        log.lines.clear();
    }
    // The music state exists only while a task has the device, so it stands in for a direct
    // question.
    bool Holds(const CTaskAudioSDLMixer& task) const { return task.GetMusicState() != nullptr; }

    FakeAudioMixer mixer;
    AudioLogCapture log;
    CTaskAudioSDLMixer first{mixer};
    CTaskAudioSDLMixer second{mixer};
};

// The second start makes no InitAudio or OpenAudio call. Frequency, format and channels stay as
// the first task set them, and asking for others gives one warning; the different chunk size of
// 4096 gives none. The number of mixing channels can grow but not shrink: 16 raises it from 8,
// while 2 leaves it at 8 without a call.
TEST_F(TwoAudioTasks, TheSecondSharesTheOpenDeviceAsItIs)
{
    struct Case
    {
        const char* arguments;  // the second task's
        Strings calls;          // made by the second task's start
        Strings warnings;
        std::string channelsLine;
    };
    const Case cases[] = {
        {"", {}, {}, "Number of audio channels allocated 8"},
        {"44100, \"S8\", 1",
         {},
         {"B asked for frequency: 44100Hz, format: S8, channels: 1, the shared device keeps "
          "its own"},
         "Number of audio channels allocated 8"},
        {"22050, \"S16LSB\", 2, 4096, 16", {"AllocateChannels(16)"}, {},
         "Number of audio channels allocated 16"},
        // Fewer would cut off the first task's effects.
        {"22050, \"S16LSB\", 2, 1024, 2", {}, {}, "Number of audio channels allocated 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        FakeAudioMixer caseMixer;
        CTaskAudioSDLMixer caseFirst(caseMixer);
        CTaskAudioSDLMixer caseSecond(caseMixer);
        caseSecond.SetName("B");
        ASSERT_TRUE(caseFirst.Init());
        caseMixer.ClearCalls();
        // Made after the first task has started, so the lines counted below come from the second
        // start alone.
        AudioLogCapture caseLog;
        ASSERT_TRUE(Start(caseSecond, c.arguments));
        EXPECT_EQ(caseMixer.calls, c.calls);
        EXPECT_EQ(caseLog.AtLeast(2), c.warnings);
        EXPECT_EQ(caseLog.CountStartingWith("Sharing the audio device that another audio task "
                                            "opened"),
                  1);
        EXPECT_EQ(caseLog.CountStartingWith("Audio device opened 1 times  with parameters "
                                            "frequency: 22050Hz, format: S16LSB, channels: 2"),
                  1);
        EXPECT_EQ(caseLog.CountStartingWith(c.channelsLine), 1);
        EXPECT_EQ(caseLog.indentDepth, 0);
        // Joining has to give a working task, so an effect is played through the shared device as
        // well.
        EXPECT_TRUE(caseSecond.ExecuteCommand("PlayEffect(\"a.wav\")"));
        EXPECT_EQ(caseMixer.PlayingChannels(), 1);
    }
}

// The tasks share one music slot and the loaded pieces, but each has its own current piece and
// fade time. That is why the second PlayMusic("m.wav") loads nothing yet still fades in over 3000
// ms. When the first task moves on to n.wav, m.wav is kept because it is still the second's
// current piece.
TEST_F(TwoAudioTasks, APieceIsFreedOnlyWhenNoTaskHasItAsCurrent)
{
    StartBoth();
    first.PlayMusic("m.wav");
    second.PlayMusic("m.wav");
    first.PlayMusic("n.wav");
    EXPECT_EQ(mixer.calls,
              (Strings{"LoadMusic(m.wav)", "FadeInMusicPos(m.wav,0,3000,0.000000)",
                       "FadeInMusicPos(m.wav,0,3000,0.000000)", "LoadMusic(n.wav)",
                       "PlayMusic(n.wav,0)"}));
    EXPECT_EQ(second.GetMusicState()->GetCurrentName(), "m.wav");

    // The second task's piece is still there to restart once the slot falls
    // silent, and goes when the second task moves on.
    mixer.FinishMusic();
    mixer.ClearCalls();
    // The slot is silent and the second task's state is kPlaying, so it restarts its own m.wav,
    // even though n.wav of the first task was the last to sound.
    second.Update();
    second.PlayMusic("x.wav");
    EXPECT_EQ(mixer.calls, (Strings{"PlayMusic(m.wav,0)", "LoadMusic(x.wav)",
                                    "PlayMusic(x.wav,0)", "FreeMusic(m.wav)"}));
    // What remains is the current piece of each task, n.wav and x.wav.
    EXPECT_EQ(mixer.LiveHandles(), 2);
}

// Exit of a task that is not the last must not close the device or halt the channels. It halts the
// music only if the other task is not playing any, and frees its own piece unless that is also the
// other's current one.
TEST_F(TwoAudioTasks, TheFirstToEndLeavesWhatTheOtherUses)
{
    struct Case
    {
        const char* name;
        Strings firstLines, secondLines;
        Strings exitCalls;  // of the first task
        std::string musicAfter;  // what the slot plays after the first task's end
    };
    // In the third row b.wav is stopped but still current, so a.wav is freed and b.wav is not. In
    // the last row once.wav is still sounding when its task ends, so neither effect is freed.
    const Case cases[] = {
        {"each with its own piece, the other's playing",
         {"PlayMusic(\"a.wav\")"},
         {"PlayMusic(\"b.wav\")"},
         {"FreeMusic(a.wav)"},
         "b.wav"},
        {"its piece is the other's current",
         {"PlayMusic(\"a.wav\")"},
         {"PlayMusic(\"a.wav\")"},
         {},
         "a.wav"},
        {"the other's music is stopped",
         {"PlayMusic(\"a.wav\")"},
         {"PlayMusic(\"b.wav\")", "StopMusic"},
         {"HaltMusic", "FreeMusic(a.wav)"},
         ""},
        {"effects still playing stay loaded and playing",
         {"PreloadEffect(\"kept.wav\")", "PlayEffect(\"once.wav\")"},
         {"PlayMusic(\"b.wav\")"},
         {},
         "b.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeAudioMixer caseMixer;
        CTaskAudioSDLMixer caseFirst(caseMixer);
        CTaskAudioSDLMixer caseSecond(caseMixer);
        ASSERT_TRUE(caseFirst.Init());
        ASSERT_TRUE(caseSecond.Init());
        for (const std::string& line : c.firstLines)
            caseFirst.ExecuteCommand(line);
        for (const std::string& line : c.secondLines)
            caseSecond.ExecuteCommand(line);
        // Taken before Exit and compared after it, to show that no effect was cut off, whatever
        // number the row has playing.
        const int playingChannels = caseMixer.PlayingChannels();
        caseMixer.ClearCalls();
        caseFirst.Exit();
        EXPECT_EQ(caseMixer.calls, c.exitCalls);
        EXPECT_EQ(caseMixer.PlayingMusicName(), c.musicAfter);
        EXPECT_EQ(caseMixer.PlayingChannels(), playingChannels);

        // The second carries on, and closes the device when it ends.
        caseMixer.ClearCalls();
        caseSecond.Update();
        caseSecond.ExecuteCommand("PlayEffect(\"late.wav\")");
        caseSecond.Exit();
        // As the first call is this load, the Update before it made none: it neither restarted
        // music nor freed an effect that is still playing.
        EXPECT_EQ(caseMixer.calls.front(), "LoadEffect(late.wav)");
        EXPECT_EQ(caseMixer.calls.back(), "QuitAudio");
        EXPECT_EQ(std::count(caseMixer.calls.begin(), caseMixer.calls.end(), "CloseAudio"), 1);
        // The last task to end also clears what the first one left behind, such as kept.wav and
        // once.wav in the last row.
        EXPECT_EQ(caseMixer.LiveHandles(), 0);
    }
}

// With the channels silent, Exit can free the plain effect at once. The preloaded one stays cached
// while another task has the device, even though the task that preloaded it is gone.
TEST_F(TwoAudioTasks, TheFirstToEndFreesItsEffectsOnceAllIsSilent)
{
    StartBoth();
    first.PreloadEffect("kept.wav");
    first.PlayEffect("once.wav");
    mixer.FinishEffects();
    mixer.ClearCalls();
    first.Exit();
    EXPECT_EQ(mixer.calls, (Strings{"HaltMusic", "FreeEffect(once.wav)"}));
    EXPECT_NE(CTaskAudioSDLMixer::FindEffectByName("kept.wav"), nullptr);
    EXPECT_TRUE(Holds(second));
}

TEST_F(TwoAudioTasks, ATaskWithoutTheDeviceLeavesItToTheOther)
{
    // The first task could not open the device; the second did later.
    mixer.openSucceeds = false;
    ASSERT_FALSE(Start(first));
    mixer.openSucceeds = true;
    ASSERT_TRUE(Start(second));
    // The failed start must not count as holding the device. The second task therefore goes
    // through InitAudio itself instead of trying to share something that is not open.
    EXPECT_EQ(std::count(mixer.calls.begin(), mixer.calls.end(), "InitAudio"), 2);
    second.PlayMusic("b.wav");
    second.PlayEffect("e.wav");
    mixer.ClearCalls();
    // Exit on a task that never got the device has to do nothing at all; a halt or close here
    // would silence the second task's music and effect.
    first.Exit();
    EXPECT_TRUE(first.ExecuteCommand("PlayEffect(\"x.wav\")"));
    EXPECT_TRUE(mixer.calls.empty());
    EXPECT_EQ(second.GetMusicState()->GetCurrentName(), "b.wav");
    EXPECT_EQ(mixer.PlayingChannels(), 1);
}

TEST_F(TwoAudioTasks, TheDeviceOpensAgainAfterTheLastTaskEnded)
{
    StartBoth();
    second.Exit();
    first.Exit();
    // The first HaltMusic is the second task's end, as no other music is playing. The rest belongs
    // to the first task, the last one left, and includes halting the channels and closing the
    // device.
    EXPECT_EQ(mixer.calls, (Strings{"HaltMusic", "HaltMusic", "HaltChannel(-1)", "CloseAudio",
                                    "QuitAudio"}));
    mixer.ClearCalls();
    CTaskAudioSDLMixer third(mixer);
    ASSERT_TRUE(third.Init());
    // The full start sequence is back, so no trace of the closed device may remain that would make
    // the third task share it.
    EXPECT_EQ(mixer.calls, (Strings{"InitAudio", "OpenAudio(22050," + Format(AUDIO_S16LSB) +
                                                     ",2,1024)",
                                    "AllocateChannels(8)"}));
    // Closes the device again, which destruction alone would not do.
    third.Exit();
}

}  // namespace
