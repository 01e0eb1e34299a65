// The audio task on the real mixer with SDL's dummy audio driver, which
// plays in real time: the few waits poll with a short time-out.
#include "velk/platform/audio/taskaudiosdlmixer.h"

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "audio_log_capture.h"
#include "support/music_file.h"
#include "support/temp_dir.h"
#include "support/wav_file.h"
#include "velk/console/applicationfactory.h"
#include "velk/console/console.h"
#include "velk/tasks/kernel.h"
#include "velk/tasks/taskfactory.h"

namespace {

using velk::CTaskAudioSDLMixer;
using velk::testing::AudioLogCapture;

// Keeps SDL's audio thread out of the mixer while it lives, so that a short
// piece cannot play to its end between starting and being looked at, however
// slow the machine. SDL's lock is recursive: the mixer takes it again inside.
class AudioThreadHeld
{
public:
    AudioThreadHeld() { SDL_LockAudio(); }
    ~AudioThreadHeld() { SDL_UnlockAudio(); }
    // A copy would unlock once more than was locked.
    AudioThreadHeld(const AudioThreadHeld&) = delete;
    AudioThreadHeld& operator=(const AudioThreadHeld&) = delete;
};

// Gives each test its own folder, log and running audio task. The members are built in the order
// dir, log, task, so the log already listens when Init opens the device, and the task is destroyed
// while the log and the folder still exist.
class AudioTaskOnSDL : public ::testing::Test
{
protected:
    // A failed ASSERT here skips the test body, but TearDown still runs, so Exit is also called on
    // a task whose Init failed.
    void SetUp() override
    {
        ASSERT_TRUE(velk::testing::WriteWavFile(dir.File("short.wav"), 60));
        ASSERT_TRUE(velk::testing::WriteWavFile(dir.File("one.wav"), 500));
        ASSERT_TRUE(velk::testing::WriteWavFile(dir.File("two.wav"), 500));
        // The text opens with the letters of a real RIFF file, so a look at the first four bytes
        // alone would not turn it away.
        ASSERT_TRUE(velk::testing::WriteFile(dir.File("corrupt.wav"), "RIFF? no, just text"));
        task.SetName("Audio");
        ASSERT_TRUE(task.Init());
    }
    void TearDown() override { task.Exit(); }

    // Hands the command straight to the task, with no console and no "Name::" prefix; the
    // namespace test at the end goes through the console instead.
    void Line(const std::string& line) { task.ExecuteCommand(line); }
    std::string Quoted(const std::string& name) const { return "\"" + dir.File(name) + "\""; }

    // Updates the task until done() holds; false after two seconds.
    bool UpdateUntil(const std::function<bool()>& done)
    {
        const Uint32 start = SDL_GetTicks();
        // The condition is asked before the first Update, so one that already holds returns true
        // with no update, and one that the last Update fulfils is still seen before the time-out
        // is looked at.
        while (!done()) {
            // Unsigned subtraction stays right when the tick counter wraps: from 4294967000 to 704
            // it gives 1000.
            if (SDL_GetTicks() - start > 2000)
                return false;
            task.Update();
            // Leaves the audio thread time to play on between two updates.
            SDL_Delay(5);
        }
        return true;
    }

    velk::testing::TempDir dir;
    AudioLogCapture log;
    CTaskAudioSDLMixer task;
};

TEST_F(AudioTaskOnSDL, OpensTheDeviceAndReportsWhatItGot)
{
    // Asks the library that is loaded at run time, not the header's macros, so the expected text
    // follows whichever version is linked.
    const SDL_version* linked = Mix_Linked_Version();
    EXPECT_EQ(log.CountStartingWith("Running with SDL_mixer version: " +
                                    std::to_string(linked->major) + "." +
                                    std::to_string(linked->minor) + "." +
                                    std::to_string(linked->patch)),
              1);
    // The fixture passes no start arguments, so these are the values the task opens with by
    // itself.
    EXPECT_EQ(log.CountStartingWith("Audio device opened 1 times  with parameters frequency: "
                                    "22050Hz, format: S16LSB, channels: 2"),
              1);
    EXPECT_EQ(log.CountStartingWith("Using audiodriver: dummy"), 1);
    // A negative count only asks for the number of channels and changes nothing.
    EXPECT_EQ(Mix_AllocateChannels(-1), 8);
}

TEST_F(AudioTaskOnSDL, TwoQuickEffectsOfOneFilePlayOnTwoChannelsAndAreFreedAfterSilence)
{
    {
        AudioThreadHeld held;
        Line("PlayEffect(" + Quoted("short.wav") + ")");
        Line("PlayEffect(" + Quoted("short.wav") + ")");
        // With -1, Mix_Playing counts all the channels that are playing; music is not among them.
        EXPECT_EQ(Mix_Playing(-1), 2);
    }
    // Two channels play but only one data object was made: the second command reuses what the
    // first one loaded.
    EXPECT_EQ(log.CountStartingWith("new CSDLMixerEffectData( "), 1);
    EXPECT_TRUE(
        UpdateUntil([&] { return log.CountStartingWith("freed CSDLMixerEffectData") > 0; }));
    EXPECT_EQ(Mix_Playing(-1), 0);
    // One object was made, so one is freed, although two channels played it.
    EXPECT_EQ(log.CountStartingWith("freed CSDLMixerEffectData"), 1);
}

// A copy of one.wav with bytes from offset on replaced by value, written
// little-endian in count bytes.
void WritePatchedWav(const std::string& from, const std::string& to, std::size_t offset,
                     std::uint32_t value, int count)
{
    // The file must hold at least offset + count bytes, as the loop writes by index and does not
    // grow the string. The furthest patch below is the data length, bytes 40 to 43.
    std::string bytes = velk::testing::ReadFile(from);
    // The lowest byte goes first: 0x11 in two bytes becomes 11 00, and 1 in four bytes becomes 01
    // 00 00 00.
    for (int i = 0; i < count; ++i)
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
    ASSERT_TRUE(velk::testing::WriteFile(to, bytes));
}

// Among them files the mixer would crash or hang on, refused before it
// reads them, with the reason.
TEST_F(AudioTaskOnSDL, MissingOrCorruptFilesAreLoggedAndNothingPlays)
{
    // Offsets in the header of WriteWavFile's files.
    const std::size_t formatCode = 20, channels = 22, rate = 24, dataLength = 40;
    const std::string one = dir.File("one.wav");
    WritePatchedWav(one, dir.File("rate0.wav"), rate, 0, 4);
    WritePatchedWav(one, dir.File("rate1.wav"), rate, 1, 4);
    WritePatchedWav(one, dir.File("mute.wav"), channels, 0, 2);
    // 0x11 is the 17 that the expected reason names.
    WritePatchedWav(one, dir.File("ima.wav"), formatCode, 0x11, 2);
    WritePatchedWav(one, dir.File("endless.wav"), dataLength, 0xFFFFFFFFu, 4);
    // Used twice: as music it is too short to tell its type, as an effect it ends before a RIFF
    // header does.
    ASSERT_TRUE(velk::testing::WriteFile(dir.File("tiny.mod"), "MTh"));
    // Music of the sampled types at rates and layouts SDL's converter
    // overruns its table on while it plays.
    using velk::testing::AiffFile;
    using velk::testing::AiffLayout;
    // Each layout changes one field and keeps the other defaults, so each refusal has a single
    // cause.
    AiffLayout slow, notANumber, mute;
    slow.rate = velk::testing::ExtendedFloat(20);
    notANumber.rate = velk::testing::ExtendedNotFinite(true);
    mute.channels = 0;
    ASSERT_TRUE(velk::testing::WriteFile(dir.File("slow.aif"), AiffFile(slow)));
    // The same AIFF bytes under a .wav name. The reason expected is again the rate, which shows
    // that the type is told by the content and not by the extension.
    ASSERT_TRUE(velk::testing::WriteFile(dir.File("slow-aiff.wav"), AiffFile(slow)));
    ASSERT_TRUE(velk::testing::WriteFile(dir.File("nan.aif"), AiffFile(notANumber)));
    ASSERT_TRUE(velk::testing::WriteFile(dir.File("mute.aif"), AiffFile(mute)));
    ASSERT_TRUE(velk::testing::WriteFile(dir.File("fast.ogg"),
                                         velk::testing::OggVorbisFile(2, 11289600)));
    ASSERT_TRUE(velk::testing::WriteFile(dir.File("slow.flac"), velk::testing::FlacFile(2, 1)));
    // MP3 frames that grow past the decoder's frame buffer on their way to
    // the device: mono at 8000 Hz, and mono frames that turn stereo.
    velk::testing::Mp3FrameLayout lowMono, mono, stereo;
    // Frames of 2304 bytes that grow 4 times need 9216 bytes, more than the buffer's 8192.
    lowMono.version = 25;
    lowMono.layer = 2;
    lowMono.rate = 8000;
    lowMono.mono = true;
    mono.version = stereo.version = 2;
    mono.layer = stereo.layer = 2;
    mono.rate = stereo.rate = 22050;
    mono.mono = true;
    ASSERT_TRUE(velk::testing::WriteFile(dir.File("low.mp3"), velk::testing::Mp3File(lowMono)));
    // Either part alone would fit: mono frames of 2304 bytes grown 2 times take 4608, and stereo
    // frames take 4608 with no growth in channels. Joined, the growth of the mono start meets the
    // size of the stereo frames, and 4608 * 2 = 9216 overruns 8192. A check of the first frame
    // only would miss this.
    ASSERT_TRUE(velk::testing::WriteFile(
        dir.File("turning"), velk::testing::Mp3File(mono, 2) + velk::testing::Mp3File(stereo)));
    ASSERT_EQ(mkdir(dir.File("folder.wav").c_str(), 0700), 0);
    // Nobody writes to this pipe, so a plain blocking open for reading would wait forever; the
    // refusal has to come before that.
    ASSERT_EQ(mkfifo(dir.File("pipe.wav").c_str(), 0600), 0);
    // Both texts end in two spaces, which count: the whole line, path included, is compared below.
    const char effect[] = "Could not load effect-file  ";
    const char music[] = "Could not load music-file  ";
    struct Case
    {
        const char* command;
        const char* file;
        const char* logLine;
        // The end of the line "SDL_Mixer says: " and the file's path, for
        // the files refused before the mixer reads them.
        const char* reason;
    };
    // A null reason marks a file whose error text is not pinned down; the test then asks only that
    // some text follows the prefix.
    const Case cases[] = {
        {"PlayEffect", "missing.wav", effect, nullptr},
        {"PlayEffect", "corrupt.wav", effect, nullptr},
        {"PlayMusic", "missing.wav", music, nullptr},
        {"PlayMusic", "corrupt.wav", music, nullptr},
        {"PlayEffect", "rate0.wav", effect,
         ": 0 samples a second, outside 4000 to 192000; not loaded"},
        {"PlayEffect", "rate1.wav", effect,
         ": 1 samples a second, outside 4000 to 192000; not loaded"},
        {"PreloadEffect", "mute.wav", effect, ": 0 channels, not 1 or 2; not loaded"},
        {"PlayEffect", "ima.wav", effect,
         ": the sound is stored in format 17, not in PCM (format 1); not loaded"},
        {"PlayEffect", "endless.wav", effect,
         ": the chunk \"data\" of 4294967295 bytes runs past the end of the file; not loaded"},
        {"PlayMusic", "endless.wav", music,
         ": the chunk \"data\" of 4294967295 bytes runs past the end of the file; not loaded"},
        {"PlayMusic", "rate0.wav", music,
         ": 0 samples a second, outside 4000 to 192000; not loaded"},
        {"PlayMusic", "tiny.mod", music, " holds 3 bytes, too few to tell its type"},
        {"PlayMusic", "slow.aif", music,
         ": 20 samples a second, outside 4000 to 192000; not loaded"},
        {"PlayMusic", "slow-aiff.wav", music,
         ": 20 samples a second, outside 4000 to 192000; not loaded"},
        {"PlayMusic", "nan.aif", music, ": the sample rate is not a finite number; not loaded"},
        {"PlayMusic", "mute.aif", music, ": 0 channels, not 1 or 2; not loaded"},
        {"PlayMusic", "fast.ogg", music,
         ": 11289600 samples a second, outside 4000 to 192000; not loaded"},
        {"PlayMusic", "slow.flac", music,
         ": 1 samples a second, outside 4000 to 192000; not loaded"},
        {"PlayMusic", "low.mp3", music,
         ": MP3 frames of 2304 bytes, grown 4 times, overrun SDL_mixer's 8192-byte buffer; "
         "not loaded"},
        {"PlayMusic", "turning", music,
         ": MP3 frames of 4608 bytes, grown 2 times, overrun SDL_mixer's 8192-byte buffer; "
         "not loaded"},
        {"PlayEffect", "tiny.mod", effect,
         ": the file is cut short before its RIFF header ends; not loaded"},
        {"PlayMusic", "folder.wav", music, " is not a regular file"},
        {"PlayEffect", "folder.wav", effect, " is not a regular file"},
        {"PlayMusic", "pipe.wav", music, " is not a regular file"},
        {"PlayEffect", "pipe.wav", effect, " is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.file);
        // Without this the errors of earlier cases would be counted again.
        log.lines.clear();
        Line(std::string(c.command) + "(" + Quoted(c.file) + ")");
        const auto errors = log.AtLeast(3);
        // Must be an ASSERT, since the next lines index both entries. A failure here ends the
        // test, and the remaining cases do not run.
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_EQ(errors[0], c.logLine + dir.File(c.file));
        const std::string says = "SDL_Mixer says: ";
        EXPECT_GT(errors[1].size(), says.size());
        if (c.reason != nullptr) {
            EXPECT_EQ(errors[1], says + dir.File(c.file) + c.reason);
        }
        EXPECT_EQ(Mix_Playing(-1), 0);
        // Music has its own query because Mix_Playing looks at the effect channels only.
        EXPECT_EQ(Mix_PlayingMusic(), 0);
    }
}

TEST_F(AudioTaskOnSDL, FirstMusicFadesInAndASecondFileReplacesIt)
{
    AudioThreadHeld held;
    Line("PlayMusic(" + Quoted("one.wav") + ")");
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_IN);
    Line("PlayMusic(" + Quoted("two.wav") + ")");
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // Only the start from silence fades in; a piece that replaces another starts at once.
    EXPECT_EQ(Mix_FadingMusic(), MIX_NO_FADING);
    // The replaced piece is freed during the second command, with no Update in between.
    EXPECT_EQ(log.CountStartingWith("freed CSDLMixerMusicData"), 1);
    EXPECT_EQ(task.GetMusicState()->GetCurrentName(), dir.File("two.wav"));
}

TEST_F(AudioTaskOnSDL, SampledMusicOfEachTypePlays)
{
    // One channel, 8 bits and 8000 Hz differ in every respect from the 22050 Hz, 16-bit stereo
    // device, so this piece has to be converted. The rates given here all lie within the accepted
    // 4000 to 192000.
    velk::testing::AiffLayout mono;
    mono.channels = 1;
    mono.bits = 8;
    mono.rate = velk::testing::ExtendedFloat(8000);
    const std::pair<const char*, std::string> pieces[] = {
        {"piece.aif", velk::testing::AiffFile(mono)},
        {"piece.ogg", velk::testing::OggVorbisFile(1, 44100)},
        {"piece.flac", velk::testing::FlacFile(2, 48000)},
        {"piece.mp3", velk::testing::Mp3File()},
    };
    for (const auto& [name, bytes] : pieces) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(velk::testing::WriteFile(dir.File(name), bytes));
        log.lines.clear();
        AudioThreadHeld held;
        // The task is not restarted between the pieces, so each one after the first is started on
        // a task that has already been given music.
        Line("PlayMusic(" + Quoted(name) + ")");
        // Comparing with an empty list, not a count, prints the unexpected lines when it fails.
        EXPECT_EQ(log.AtLeast(3), std::vector<std::string>{});
        EXPECT_EQ(Mix_PlayingMusic(), 1);
    }
}

// Started from the main console as the game's script would, but under
// another name than "Audio".
TEST(AudioTaskNamespace, IsReachedOnlyUnderTheNameItWasStartedWith)
{
    velk::testing::TempDir dir;
    ASSERT_TRUE(velk::testing::WriteWavFile(dir.File("short.wav"), 60));
    // Deleted here and again at the end, so that this test neither takes over a kernel nor leaves
    // its own behind.
    velk::CKernel::Delete();
    velk::CConsole* console = velk::CApplicationFactory::GetSingletonPtr()->GetConsole();
    AudioLogCapture log;
    // Has to come before starttask, because loading the library is what registers the type
    // "audio".
    EXPECT_EQ(console->Execute("taskload(\"sdl_mixer\")", false), "");
    // The arguments are the type, the name, the priority, the frequency and the format. The answer
    // names the type, not the name "Sound".
    EXPECT_EQ(console->Execute("starttask(\"audio\", \"Sound\", 5, 44100, \"s16msb\")", false),
              "audio started");
    velk::CTask* task = velk::CTaskFactory::GetSingletonPtr()->GetTask("Sound");
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetPriority(), 5);
    // The frequency and the format come from the command; the 2 channels and the chunk size of
    // 1024 were not given.
    EXPECT_EQ(log.CountStartingWith("Opening audio device with frequency: 44100Hz, format: "
                                    "S16MSB, channels: 2, chunksize: 1024\t[OK]"),
              1);

    // Kept without a namespace, so that the same command can be sent under each name.
    const std::string play = "PlayEffect(\"" + dir.File("short.wav") + "\")";
    // "Audio" is the name the fixture uses, and "sound" differs from the real name only in case,
    // so names must match exactly.
    for (const char* other : {"Audio", "sound"}) {
        SCOPED_TRACE(other);
        log.lines.clear();
        EXPECT_EQ(console->Execute(other + ("::" + play), false), "No namespace named space\n");
        EXPECT_EQ(log.CountStartingWith(std::string("[ERROR] Sorry the namespace or task ") +
                                        other + " doesn't exist."),
                  1);
        // The log line alone would not show that the command reached no task.
        EXPECT_EQ(Mix_Playing(-1), 0);
    }
    {
        AudioThreadHeld held;
        EXPECT_EQ(console->Execute("Sound::" + play, false), "");
        EXPECT_EQ(Mix_Playing(-1), 1);
    }

    console->Execute("stoptask(\"Sound\")", false);
    // Mix_QuerySpec returns how often the device is open, so 0 means that stopping the task closed
    // it. The null pointers skip the values not wanted.
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
    velk::CKernel::Delete();
}

}  // namespace
