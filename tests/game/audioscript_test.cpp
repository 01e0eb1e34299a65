// The real program run with start-up scripts that start audio tasks with
// parameters the device cannot take, or several audio tasks at once. Every
// run must end through the script's "quit()" with status 0 and no sanitizer
// report, and its log must show what the audio tasks made of the script.
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/program_run.h"
#include "support/temp_dir.h"
#include "support/wav_file.h"

namespace {

using Strings = std::vector<std::string>;

// A log line and how often the run must have written it.
using LogCount = std::pair<std::string, int>;

struct ScriptCase
{
    const char* name;
    Strings lines;  // run after the "sdl_mixer" task library is loaded
    std::vector<LogCount> log;
};

// How many lines of the log equal line, where both start with the level
// mark ("( ) ", "(!) ", "(d) ") and the log's indent after it is ignored.
int CountLogLines(const std::string& log, const std::string& line)
{
    const std::size_t markSize = 4;
    std::istringstream lines(log);
    std::string logged;
    int count = 0;
    while (std::getline(lines, logged)) {
        if (logged.size() < markSize || logged.compare(0, markSize, line, 0, markSize) != 0)
            continue;
        const std::size_t text = logged.find_first_not_of(' ', markSize);
        if (text != std::string::npos && logged.compare(text, std::string::npos, line,
                                                        markSize, std::string::npos) == 0)
            ++count;
    }
    return count;
}

// Runs the script in a folder with the sounds "e.wav" (short), "m.wav" and
// "n.wav" (a second each), and "h.wav" (short, 192000 samples a second) and
// checks how the run ended and its log.
void RunScript(const ScriptCase& test)
{
    SCOPED_TRACE(test.name);
    velk::testing::TempDir dir;
    ASSERT_TRUE(velk::testing::WriteWavFile(dir.File("e.wav"), 50));
    ASSERT_TRUE(velk::testing::WriteWavFile(dir.File("m.wav"), 1000));
    ASSERT_TRUE(velk::testing::WriteWavFile(dir.File("n.wav"), 1000));
    ASSERT_TRUE(velk::testing::WriteWavFile(dir.File("h.wav"), 100, 192000));
    std::string script = "taskload(\"sdl_mixer\")\n";
    for (const std::string& line : test.lines)
        script += line + "\n";
    ASSERT_TRUE(velk::testing::WriteFile(dir.File("autoexec.txt"), script));

    velk::testing::ProgramRun run;
    run.folder = dir.Path();
    const velk::testing::ProgramResult result = velk::testing::RunProgram(MURRAK_EXECUTABLE, run);
    EXPECT_TRUE(result.exited && result.exitStatus == 0) << result.Describe();
    EXPECT_FALSE(result.HasSanitizerReport()) << result.output;
    for (const LogCount& expected : test.log)
        EXPECT_EQ(CountLogLines(result.log, expected.first), expected.second)
            << expected.first << "\n--- log ---\n"
            << result.log;
}

const std::string kWrongFrequency =
    "(!) Audio 1st start-up parameter (frequency) is of wrong type, should be a number";
const std::string kWrongChunkSize =
    "(!) Audio 4th start-up parameter (chunk_size) is of wrong type, should be a number";
const std::string kWrongFormat =
    "(!) Audio 2nd start-up parameter (format) is of wrong type, should be a string";

std::string Opening(const std::string& parameters, int chunkSize = 1024)
{
    return "( ) Opening audio device with frequency: " + parameters +
           ", chunksize: " + std::to_string(chunkSize) + "\t[OK]";
}

const std::string kDefaultOpening = Opening("22050Hz, format: S16LSB, channels: 2");

TEST(AudioScript, ParametersTheDeviceCannotTakeKeepTheirDefaults)
{
    const ScriptCase cases[] = {
        // Rates this high overrun SDL's rate conversion on the first load.
        {"a rate far too high",
         {"starttask(\"audio\", \"Audio\", 5, 11289600)", "Audio::PlayEffect(\"e.wav\")",
          "quit()"},
         {{kWrongFrequency, 1}, {kDefaultOpening, 1}, {"(d) new CSDLMixerEffectData( e.wav ) ", 1}}},
        // A negative rate makes closing the device wait for ever once the
        // device has run for a while (here while the self-tests run).
        {"a negative rate",
         {"starttask(\"audio\", \"Audio\", 5, -22050)", "starttask(\"unittest\")", "quit()"},
         {{kWrongFrequency, 1}, {kDefaultOpening, 1}, {"( ) All tests OK", 1}}},
        {"a rate just too low",
         {"starttask(\"audio\", \"Audio\", 5, 999)", "quit()"},
         {{kWrongFrequency, 1}, {kDefaultOpening, 1}}},
        {"the lowest rate",
         {"starttask(\"audio\", \"Audio\", 5, 1000)", "Audio::PlayEffect(\"e.wav\")", "quit()"},
         {{kWrongFrequency, 0}, {Opening("1000Hz, format: S16LSB, channels: 2"), 1}}},
        // A sound far from the device's rate overruns SDL's converter, in
        // 8 bits the more: it is refused when it loads.
        {"a sound 192 times the device's rate",
         {"starttask(\"audio\", \"Audio\", 5, 1000, \"U8\")", "Audio::PlayMusic(\"h.wav\")",
          "Audio::PlayEffect(\"h.wav\")", "Audio::PlayEffect(\"e.wav\")", "quit()"},
         {{Opening("1000Hz, format: U8, channels: 2"), 1},
          {"<!> SDL_Mixer says: h.wav: 192000 samples a second, more than 48 times the "
           "device's 1000; not loaded",
           2},
          {"(d) new CSDLMixerEffectData( e.wav ) ", 1}}},
        {"the highest rate",
         {"starttask(\"audio\", \"Audio\", 5, 192000)", "Audio::PlayEffect(\"e.wav\")",
          "Audio::PlayMusic(\"h.wav\")", "quit()"},
         {{kWrongFrequency, 0}, {Opening("192000Hz, format: S16LSB, channels: 2"), 1}}},
        // Closing the device waits for the buffer being played: at most
        // 2048 ms of sound, and no more than 65535 frames, SDL's bound.
        {"a long buffer at the lowest rate",
         {"starttask(\"audio\", \"Audio\", 5, 1000, \"S16LSB\", 2, 2049)", "quit()"},
         {{kWrongChunkSize, 1}, {Opening("1000Hz, format: S16LSB, channels: 2"), 1}}},
        {"the longest buffer at the lowest rate",
         {"starttask(\"audio\", \"Audio\", 5, 1000, \"S16LSB\", 2, 2048)",
          "Audio::PlayEffect(\"e.wav\")", "quit()"},
         {{kWrongChunkSize, 0}, {Opening("1000Hz, format: S16LSB, channels: 2", 2048), 1}}},
        {"the longest buffer",
         {"starttask(\"audio\", \"Audio\", 5, 44100, \"S16LSB\", 2, 65535)",
          "Audio::PlayMusic(\"m.wav\")", "quit()"},
         {{kWrongChunkSize, 0}, {Opening("44100Hz, format: S16LSB, channels: 2", 65535), 1}}},
        {"a buffer SDL cannot hold",
         {"starttask(\"audio\", \"Audio\", 5, 44100, \"S16LSB\", 2, 65536)", "quit()"},
         {{kWrongChunkSize, 1}, {Opening("44100Hz, format: S16LSB, channels: 2"), 1}}},
        {"many mixing channels",
         {"starttask(\"audio\", \"Audio\", 5, 22050, \"S16LSB\", 2, 1024, 65536)",
          "Audio::PlayEffect(\"e.wav\")", "Audio::PlayEffect(\"e.wav\")", "quit()"},
         {{"( ) Number of audio channels allocated 65536", 1}}},
        // The unsigned 16-bit formats crash the mixer when it closes.
        {"unsigned 16-bit little-endian samples",
         {"starttask(\"audio\", \"Audio\", 5, 44100, \"U16LSB\", 1)",
          "Audio::PlayMusic(\"m.wav\")", "quit()"},
         {{kWrongFormat, 1}, {Opening("44100Hz, format: S16LSB, channels: 1"), 1}}},
        {"unsigned 16-bit big-endian samples",
         {"starttask(\"audio\", \"Audio\", 5, 22050, \"u16msb\")", "quit()"},
         {{kWrongFormat, 1}, {kDefaultOpening, 1}}},
        {"signed 8-bit samples",
         {"starttask(\"audio\", \"Audio\", 5, 22050, \"S8\")", "Audio::PlayEffect(\"e.wav\")",
          "quit()"},
         {{kWrongFormat, 0}, {Opening("22050Hz, format: S8, channels: 2"), 1}}},
    };
    for (const ScriptCase& test : cases)
        RunScript(test);
}

TEST(AudioScript, TwoAudioTasksShareOneDeviceAndTheCache)
{
    const std::string sharing = "( ) Sharing the audio device that another audio task opened";
    const std::string loadM = "(d) new CSDLMixerMusicData( m.wav ) ";
    const std::string freed = "(d) freed CSDLMixerMusicData";
    const ScriptCase cases[] = {
        // The first task moving on to another piece leaves the one the
        // second plays.
        {"both play one piece, then the first another",
         {"starttask(\"audio\", \"A\", 5)", "starttask(\"audio\", \"B\", 6)",
          "A::PlayMusic(\"m.wav\")", "B::PlayMusic(\"m.wav\")", "A::PlayMusic(\"n.wav\")",
          "quit()"},
         {{Opening("22050Hz, format: S16LSB, channels: 2"), 1}, {sharing, 1}, {loadM, 1},
          {freed, 2}}},
        // With the slot silent the second task restarts its piece.
        {"the first stops its piece",
         {"starttask(\"audio\", \"A\", 5)", "starttask(\"audio\", \"B\", 6)",
          "A::PlayMusic(\"m.wav\")", "B::PlayMusic(\"m.wav\")", "A::PlayMusic(\"n.wav\")",
          "A::StopMusic()", "quit()"},
         {{loadM, 1}, {freed, 2}}},
        {"the second plays its piece again",
         {"starttask(\"audio\", \"A\", 5)", "starttask(\"audio\", \"B\", 6)",
          "A::PlayMusic(\"m.wav\")", "B::PlayMusic(\"m.wav\")", "A::PlayMusic(\"n.wav\")",
          "B::PlayMusic(\"m.wav\")", "quit()"},
         {{loadM, 1}, {freed, 2}}},
        // The first task's end leaves the second its sounds and the open
        // device.
        {"the first stopped while the second plays",
         {"starttask(\"audio\", \"A\", 5)", "starttask(\"audio\", \"B\", 6)",
          "A::PlayMusic(\"n.wav\")", "B::PlayMusic(\"m.wav\")", "B::PlayEffect(\"e.wav\")",
          "stoptask(\"A\")", "B::PlayEffect(\"e.wav\")", "B::PlayMusic(\"m.wav\")", "quit()"},
         {{loadM, 1}, {freed, 2}, {"(!) Could not play the effect: e.wav", 0}}},
        // A second task asking for another format does not close and reopen
        // the device under the first.
        {"the second asks for another format",
         {"starttask(\"audio\", \"A\", 5)", "starttask(\"audio\", \"B\", 6, 22050, \"S8\")",
          "B::PlayEffect(\"e.wav\")", "quit()"},
         {{Opening("22050Hz, format: S16LSB, channels: 2"), 1},
          {sharing, 1},
          {"(!) B asked for frequency: 22050Hz, format: S8, channels: 2, the shared device "
           "keeps its own",
           1}}},
        {"the first asked for another format",
         {"starttask(\"audio\", \"A\", 5, 44100, \"S8\", 1)", "starttask(\"audio\", \"B\", 6)",
          "A::PlayEffect(\"e.wav\")", "B::PlayEffect(\"e.wav\")", "quit()"},
         {{Opening("44100Hz, format: S8, channels: 1"), 1}, {sharing, 1}}},
        // Once the last task has ended, a new one opens the device again.
        {"one after the other",
         {"starttask(\"audio\", \"A\", 5)", "stoptask(\"A\")",
          "starttask(\"audio\", \"B\", 6, 44100)", "B::PlayEffect(\"e.wav\")", "quit()"},
         {{kDefaultOpening, 1}, {Opening("44100Hz, format: S16LSB, channels: 2"), 1},
          {sharing, 0}}},
    };
    for (const ScriptCase& test : cases)
        RunScript(test);
}

}  // namespace
