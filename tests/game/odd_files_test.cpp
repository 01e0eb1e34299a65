// The real program where a pipe or an endless device stands in place of a
// file it reads or writes: a start-up line or a data file names it. Opening
// a pipe blocks until another process takes its other end, and /dev/zero
// reads without end, so each reader takes only regular files. The program
// must start, run a few seconds and end on SIGTERM: exit status 0, no report
// of the sanitizer build, and the line its reader logs for such a file.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "support/game_folder.h"
#include "support/param_name.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

enum class Stand { Pipe, EndlessDevice };

struct OddFileCase
{
    const char* name;
    const char* file;         // relative to the game folder
    Stand stand;
    const char* scriptLine;   // appended to the start-up script, or null
    const char* expectedLog;  // a line the log must hold, or null
};

void PrintTo(const OddFileCase& test, std::ostream* out)
{
    *out << test.name;
}

class OddFileTest : public ::testing::TestWithParam<OddFileCase>
{
};

TEST_P(OddFileTest, TheProgramRunsOnAndEndsCleanlyOnSigterm)
{
    const OddFileCase& test = GetParam();
    velk::testing::TempDir dir;
    const std::string game = velk::testing::CopyGameFolder(VELK_GAME_DIR, dir.Path());
    const std::string path = game + "/" + test.file;
    std::error_code ignored;
    fs::remove(path, ignored);
    if (test.stand == Stand::Pipe)
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
    else
        ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0) << path;
    if (test.scriptLine != nullptr) {
        ASSERT_TRUE(
            velk::testing::AppendToStartUpScript(game, std::string(test.scriptLine) + "\n"));
    }

    const velk::testing::ProgramResult result = velk::testing::RunProgram(
        MURRAK_EXECUTABLE, velk::testing::HeadlessRunUntilSignal(game, 2500, 10000));

    EXPECT_TRUE(result.exited && result.exitStatus == 0) << result.Describe();
    EXPECT_FALSE(result.HasSanitizerReport()) << result.output;
    if (test.expectedLog != nullptr) {
        EXPECT_NE(result.log.find(test.expectedLog), std::string::npos) << result.log;
    }
}

const OddFileCase kCases[] = {
    {"LoadPipe", "more.txt", Stand::Pipe, "load(\"more.txt\")",
     "[ERROR] CConsole::ExecuteFile() more.txt is not a regular file, not run"},
    {"LoadEndless", "more.txt", Stand::EndlessDevice, "load(\"more.txt\")",
     "[ERROR] CConsole::ExecuteFile() more.txt is not a regular file, not run"},
    {"PlaybackPipe", "session.txt", Stand::Pipe, "debug::PlaybackInput(\"session.txt\")",
     nullptr},
    {"PlaybackEndless", "session.txt", Stand::EndlessDevice,
     "debug::PlaybackInput(\"session.txt\")", nullptr},
    {"RecordPipe", "session.txt", Stand::Pipe, "debug::RecordInput(\"session.txt\")", nullptr},
    {"IconPipe", "icon.bmp", Stand::Pipe, "window::SetIcon(\"icon.bmp\")",
     " CApplicationSDL::WindowSetIcon() Could not load file: icon.bmp"},
    {"SoundPipe", "data/sfx/kitten_01.wav", Stand::Pipe,
     "Audio::PlayEffect(\"data/sfx/kitten_01.wav\")",
     "SDL_Mixer says: data/sfx/kitten_01.wav is not a regular file"},
    {"SpriteXmlPipe", "data/gfx/title_screen.xml", Stand::Pipe, nullptr,
     "[ERROR] CSpriteFactory::NewXmlSprite() - no sprite XML in data/gfx/title_screen.xml"},
    {"SpriteXmlEndless", "data/gfx/title_screen.xml", Stand::EndlessDevice, nullptr,
     "[ERROR] CSpriteFactory::NewXmlSprite() - no sprite XML in data/gfx/title_screen.xml"},
    {"SpriteTablePipe", "data/gfx/gfx_resources.xml", Stand::Pipe, nullptr, nullptr},
    {"FontPipe", "data/gfx/numbers.ogf", Stand::Pipe, nullptr,
     "Could not open ogf file: data/gfx/numbers.ogf for loading"},
    {"FontEndless", "data/gfx/numbers.ogf", Stand::EndlessDevice, nullptr,
     "Could not open ogf file: data/gfx/numbers.ogf for loading"},
    // The log opens before the quit-signal handlers exist; its lines are
    // lost, none of them waits for a reader.
    {"LogPipe", "log.txt", Stand::Pipe, nullptr, nullptr},
};

INSTANTIATE_TEST_SUITE_P(InPlaceOfAFile, OddFileTest, ::testing::ValuesIn(kCases),
                         velk::testing::ParamName());

// Under a file-size limit (a shell's "ulimit -f"), reached by the log during
// the start: the log keeps the whole lines that fit, the rest are lost, and
// the program plays on and ends on SIGTERM. By default a write past the
// limit ends the process at once (SIGXFSZ), the log cut mid-line.
TEST(FileSizeLimit, TheLogKeepsWholeLinesAndTheProgramEndsCleanlyOnSigterm)
{
    velk::testing::TempDir dir;
    const std::string game = velk::testing::CopyGameFolder(VELK_GAME_DIR, dir.Path());
    velk::testing::ProgramRun run = velk::testing::HeadlessRunUntilSignal(game, 2500, 10000);
    run.fileSizeLimit = 2048;
    const velk::testing::ProgramResult result = velk::testing::RunProgram(MURRAK_EXECUTABLE, run);

    EXPECT_TRUE(result.exited && result.exitStatus == 0) << result.Describe();
    EXPECT_FALSE(result.HasSanitizerReport()) << result.output;
    EXPECT_LE(result.log.size(), 2048u);
    EXPECT_GT(result.log.size(), 1024u);
    ASSERT_FALSE(result.log.empty());
    EXPECT_EQ(result.log.back(), '\n') << result.log;
    EXPECT_EQ(result.log.rfind("( ) ---", 0), 0u) << result.log;
}

}  // namespace
