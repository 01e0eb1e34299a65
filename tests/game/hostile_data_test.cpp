// The real program on damaged data: each kind of file the game reads is
// taken away, cut in half or replaced by random bytes in a copy of the game
// folder. The program starts, plays a few seconds of a recorded mouse
// session (the title and help screens clicked away, then the creature
// steered about), and must end cleanly on SIGTERM: exit status 0, no
// report of the sanitizer build, and the damage reported where its loader
// reports it.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/game_folder.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

enum class Damage { Missing, CutInHalf, RandomBytes };

struct HostileCase
{
    const char* file;  // relative to the game folder
    Damage damage;
    // A line the log must hold, or null where the damage may pass unseen
    // (a sound not played in the few seconds, random bytes that still read
    // as some XML, a failure its loader leaves silent).
    const char* expectedLog;
};

std::string DamageName(Damage damage)
{
    switch (damage) {
    case Damage::Missing: return "Missing";
    case Damage::CutInHalf: return "CutInHalf";
    case Damage::RandomBytes: return "RandomBytes";
    }
    return "";
}

// A mouse session in the recording format: a seed line, then the title and
// the help screen clicked away and the pointer led round the room.
std::string RecordedSession()
{
    std::ostringstream text;
    text << "12345\n"
         << "300 mm 400 300\n"
         << "400 md 1\n"
         << "420 mu 1\n"
         << "800 md 1\n"
         << "820 mu 1\n";
    for (int time = 900; time <= 5000; time += 20) {
        const double angle = (time - 900) / 400.0;
        const int x = 400 + static_cast<int>(std::lround(250 * std::cos(angle)));
        const int y = 300 + static_cast<int>(std::lround(200 * std::sin(angle)));
        text << time << " mm " << x << " " << y << "\n";
    }
    return text.str();
}

// A seed for the random bytes that is the same on every platform.
unsigned Fnv1a(const std::string& text)
{
    unsigned hash = 2166136261u;
    for (unsigned char c : text)
        hash = (hash ^ c) * 16777619u;
    return hash;
}

void DamageFile(const std::string& path, Damage damage, unsigned seed)
{
    std::error_code ignored;
    if (damage == Damage::Missing) {
        fs::remove(path, ignored);
        return;
    }
    std::string bytes = velk::testing::ReadFile(path);
    ASSERT_FALSE(bytes.empty()) << path;
    if (damage == Damage::CutInHalf) {
        bytes.resize(bytes.size() / 2);
    } else {
        std::mt19937 random(seed);
        for (char& byte : bytes)
            byte = static_cast<char>(random() & 0xFF);
    }
    ASSERT_TRUE(velk::testing::WriteFile(path, bytes));
}

// Shown in the test's name in CTest's list.
void PrintTo(const HostileCase& test, std::ostream* out)
{
    *out << test.file << " " << DamageName(test.damage);
}

class HostileDataTest : public ::testing::TestWithParam<HostileCase>
{
};

TEST_P(HostileDataTest, TheProgramPlaysOnAndEndsCleanlyOnSigterm)
{
    const HostileCase& test = GetParam();
    velk::testing::TempDir dir;
    const std::string game = velk::testing::CopyGameFolder(VELK_GAME_DIR, dir.Path());

    std::string script = velk::testing::ReadFile(game + "/autoexec.txt");
    ASSERT_FALSE(script.empty());
    // The console window is the one user of the window gifs.
    if (std::string(test.file).find(".gif") != std::string::npos)
        script += "\ndebug::ToggleConsole()\n";
    script += "\ndebug::PlaybackInput(\"session.txt\")\n";
    ASSERT_TRUE(velk::testing::WriteFile(game + "/autoexec.txt", script));
    ASSERT_TRUE(velk::testing::WriteFile(game + "/session.txt", RecordedSession()));
    DamageFile(game + "/" + test.file, test.damage, Fnv1a(test.file));

    const velk::testing::ProgramResult result = velk::testing::RunProgram(
        MURRAK_EXECUTABLE, velk::testing::HeadlessRunUntilSignal(game, 3500, 15000));

    EXPECT_TRUE(result.exited && result.exitStatus == 0) << result.Describe();
    EXPECT_FALSE(result.HasSanitizerReport()) << result.output;
    EXPECT_NE(result.log.find("Using Velk version"), std::string::npos) << result.log;
    if (test.expectedLog != nullptr) {
        EXPECT_NE(result.log.find(test.expectedLog), std::string::npos) << result.log;
    }
}

const char kPngError[] = "[ERROR] CGfxFactorySDL: data/gfx/murr.png: ";
const char kGifError[] = "[ERROR] CGfxFactorySDL: data/gui/close.gif: ";
const char kSpriteError[] =
    "[ERROR] CSpriteFactory::NewXmlSprite() - no sprite XML in data/gfx/murr.xml";
const char kAnimationError[] =
    "[ERROR] CSpriteFactory::NewXmlSprite() - no sprite XML in data/gfx/help_bubbles.xml";
const char kFontMissing[] = "Could not open ogf file: data/gfx/numbers.ogf";

// The player's image, the console window's close button, the player's
// sprite, the help screen's animated sprite, the sprite-handle table, the
// score font, a sound effect and the start-up script itself.
const HostileCase kCases[] = {
    {"data/gfx/murr.png", Damage::Missing, nullptr},
    {"data/gfx/murr.png", Damage::CutInHalf, nullptr},
    {"data/gfx/murr.png", Damage::RandomBytes, kPngError},
    {"data/gui/close.gif", Damage::Missing, nullptr},
    {"data/gui/close.gif", Damage::CutInHalf, kGifError},
    {"data/gui/close.gif", Damage::RandomBytes, kGifError},
    {"data/gfx/murr.xml", Damage::Missing, kSpriteError},
    {"data/gfx/murr.xml", Damage::CutInHalf, nullptr},
    {"data/gfx/murr.xml", Damage::RandomBytes, nullptr},
    {"data/gfx/help_bubbles.xml", Damage::Missing, kAnimationError},
    {"data/gfx/help_bubbles.xml", Damage::CutInHalf, nullptr},
    {"data/gfx/help_bubbles.xml", Damage::RandomBytes, nullptr},
    {"data/gfx/gfx_resources.xml", Damage::Missing, nullptr},
    {"data/gfx/gfx_resources.xml", Damage::CutInHalf, nullptr},
    {"data/gfx/gfx_resources.xml", Damage::RandomBytes, nullptr},
    {"data/gfx/numbers.ogf", Damage::Missing, kFontMissing},
    {"data/gfx/numbers.ogf", Damage::CutInHalf, nullptr},
    {"data/gfx/numbers.ogf", Damage::RandomBytes, nullptr},
    {"data/sfx/kitten_01.wav", Damage::Missing, nullptr},
    {"data/sfx/kitten_01.wav", Damage::CutInHalf, nullptr},
    {"data/sfx/kitten_01.wav", Damage::RandomBytes, nullptr},
    {"autoexec.txt", Damage::Missing, nullptr},
    {"autoexec.txt", Damage::CutInHalf, nullptr},
    {"autoexec.txt", Damage::RandomBytes, nullptr},
};

std::string CaseName(const ::testing::TestParamInfo<HostileCase>& info)
{
    std::string name = info.param.file;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name + "_" + DamageName(info.param.damage);
}

INSTANTIATE_TEST_SUITE_P(DataPackFiles, HostileDataTest, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
