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
#include <functional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/game_folder.h"
#include "support/music_file.h"
#include "support/param_name.h"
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

// Plays the recorded session in a copy of the game folder, changed by
// change (given the copy's path) after the session is set up, and checks
// that the program ends cleanly on SIGTERM with expectedLog (when given) in
// its log. file names what is changed.
void PlayChangedCopy(const std::string& file, const std::function<void(const std::string&)>& change,
                     const char* expectedLog)
{
    velk::testing::TempDir dir;
    const std::string game = velk::testing::CopyGameFolder(VELK_GAME_DIR, dir.Path());

    // The console window is the one user of the window gifs.
    if (file.find(".gif") != std::string::npos) {
        ASSERT_TRUE(velk::testing::AppendToStartUpScript(game, "debug::ToggleConsole()\n"));
    }
    ASSERT_TRUE(
        velk::testing::AppendToStartUpScript(game, "debug::PlaybackInput(\"session.txt\")\n"));
    ASSERT_TRUE(velk::testing::WriteFile(game + "/session.txt", RecordedSession()));
    change(game);

    const velk::testing::ProgramResult result = velk::testing::RunProgram(
        MURRAK_EXECUTABLE, velk::testing::HeadlessRunUntilSignal(game, 3500, 15000));

    EXPECT_TRUE(result.exited && result.exitStatus == 0) << result.Describe();
    EXPECT_FALSE(result.HasSanitizerReport()) << result.output;
    EXPECT_NE(result.log.find("Using Velk version"), std::string::npos) << result.log;
    if (expectedLog != nullptr) {
        EXPECT_NE(result.log.find(expectedLog), std::string::npos) << result.log;
    }
}

class HostileDataTest : public ::testing::TestWithParam<HostileCase>
{
};

TEST_P(HostileDataTest, TheProgramPlaysOnAndEndsCleanlyOnSigterm)
{
    const HostileCase& test = GetParam();
    PlayChangedCopy(
        test.file,
        [&test](const std::string& game) {
            DamageFile(game + "/" + test.file, test.damage, Fnv1a(test.file));
        },
        test.expectedLog);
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
    {"data/gfx/murr.png", Damage::CutInHalf, kPngError},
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

// Crafted music: the game's script plays a piece of a sampled type whose
// header states a rate or channel count SDL's converter overruns its table
// on (the program jumped to a garbage address in the audio thread, or
// crashed while loading), and pieces that play. The program must run on and
// end cleanly on SIGTERM, with the refusal's reason in the log.
struct CraftedMusicCase
{
    const char* name;
    const char* file;  // in the game folder
    std::string bytes;
    // The end of the mixer's line for a refused piece, after the file name;
    // "" for a piece that plays.
    std::string refusal;
};

void PrintTo(const CraftedMusicCase& test, std::ostream* out)
{
    *out << test.name;
}

class CraftedMusicTest : public ::testing::TestWithParam<CraftedMusicCase>
{
};

TEST_P(CraftedMusicTest, TheProgramRefusesOrPlaysItAndEndsCleanlyOnSigterm)
{
    const CraftedMusicCase& test = GetParam();
    velk::testing::TempDir dir;
    const std::string game = velk::testing::CopyGameFolder(VELK_GAME_DIR, dir.Path());
    ASSERT_TRUE(velk::testing::AppendToStartUpScript(
        game, std::string("Audio::PlayMusic(\"") + test.file + "\")\n"));
    ASSERT_TRUE(velk::testing::WriteFile(game + "/" + test.file, test.bytes));

    const velk::testing::ProgramResult result = velk::testing::RunProgram(
        MURRAK_EXECUTABLE, velk::testing::HeadlessRunUntilSignal(game, 2500, 15000));

    EXPECT_TRUE(result.exited && result.exitStatus == 0) << result.Describe();
    EXPECT_FALSE(result.HasSanitizerReport()) << result.output;
    EXPECT_NE(result.log.find(std::string("new CSDLMixerMusicData( ") + test.file),
              std::string::npos)
        << result.log;
    const std::string refused = std::string("SDL_Mixer says: ") + test.file;
    if (!test.refusal.empty()) {
        EXPECT_NE(result.log.find(refused + test.refusal), std::string::npos) << result.log;
    } else {
        EXPECT_EQ(result.log.find("Could not load music-file"), std::string::npos) << result.log;
    }
}

velk::testing::AiffLayout AiffLayoutOf(int channels, const std::string& rate)
{
    velk::testing::AiffLayout layout;
    layout.channels = channels;
    layout.rate = rate;
    return layout;
}

std::string AiffAt(double rate, int channels = 2)
{
    return velk::testing::AiffFile(AiffLayoutOf(channels, velk::testing::ExtendedFloat(rate)));
}

// The mixer's reason for a rate outside the range sound files may state.
std::string Outside(const char* rate)
{
    return std::string(": ") + rate + " samples a second, outside 4000 to 192000; not loaded";
}

velk::testing::Mp3FrameLayout Mp3Layout(int version, int layer, int rate, bool mono)
{
    velk::testing::Mp3FrameLayout layout;
    layout.version = version;
    layout.layer = layer;
    layout.rate = rate;
    layout.mono = mono;
    return layout;
}

// The mixer's reason for MP3 frames that outgrow the decoder's buffer.
std::string Overrun(int frameBytes, const char* growth)
{
    return ": MP3 frames of " + std::to_string(frameBytes) + " bytes, grown " + growth +
           " times, overrun SDL_mixer's 8192-byte buffer; not loaded";
}

const CraftedMusicCase kMusicCases[] = {
    {"Aiff1Hz", "music.aif", AiffAt(1), Outside("1")},
    {"Aiff20Hz", "music.aif", AiffAt(20), Outside("20")},
    {"Aiff11289600Hz", "music.aif", AiffAt(11289600),
     Outside("11289600")},
    {"Aiff1e30Hz", "music.aif", AiffAt(1e30),
     Outside("4294967296 or more")},
    {"AiffNotANumber", "music.aif",
     velk::testing::AiffFile(AiffLayoutOf(2, velk::testing::ExtendedNotFinite(true))),
     ": the sample rate is not a finite number; not loaded"},
    {"AiffNoChannels", "music.aif", AiffAt(22050, 0), ": 0 channels, not 1 or 2; not loaded"},
    {"AiffNamedWav43Hz", "music.wav", AiffAt(43), Outside("43")},
    {"OggVorbis1Hz", "music.ogg", velk::testing::OggVorbisFile(2, 1),
     Outside("1")},
    {"OggVorbis20Hz", "music.ogg", velk::testing::OggVorbisFile(2, 20),
     Outside("20")},
    {"OggVorbis11289600Hz", "music.ogg", velk::testing::OggVorbisFile(2, 11289600),
     Outside("11289600")},
    {"OggVorbisSixChannels", "music.ogg", velk::testing::OggVorbisFile(6, 22050),
     ": 6 channels, not 1 or 2; not loaded"},
    {"Flac1Hz", "music.flac", velk::testing::FlacFile(2, 1),
     Outside("1")},
    {"Flac20Hz", "music.flac", velk::testing::FlacFile(2, 20),
     Outside("20")},
    {"Mp3Mono8kHzLayerII", "music.mp3",
     velk::testing::Mp3File(Mp3Layout(25, 2, 8000, true)), Overrun(2304, "4")},
    {"Mp3MonoTurnsStereo", "music.mp3",
     velk::testing::Mp3File(Mp3Layout(2, 2, 22050, true), 2) +
         velk::testing::Mp3File(Mp3Layout(2, 2, 22050, false), 100),
     Overrun(4608, "2")},
    // Found by fuzz_sound: a tag, then a free-format frame header cut off by
    // the end of the file.
    {"Mp3FoundByFuzzing", "music",
     velk::testing::ReadFile(VELK_TEST_DATA_DIR "/sound/fuzzed_id3_mp3"),
     ": the free-format MP3 frame at byte 102 runs past the end of the file; not loaded"},
    {"AiffPlays", "music.aif", AiffAt(44100), ""},
    {"Mp3Plays", "music.mp3", velk::testing::Mp3File(Mp3Layout(1, 3, 44100, false), 200), ""},
    {"OggVorbisPlays", "music.ogg", velk::testing::OggVorbisFile(1, 8000, 250), ""},
    {"FlacPlays", "music.flac", velk::testing::FlacFile(2, 48000, 100), ""},
    // Played through FluidSynth, whose loader leaks the file's bytes inside
    // SDL_mixer (named in scripts/lsan.supp).
    {"MidiPlays", "music.mid",
     std::string("MThd\0\0\0\x06\0\0\0\x01\0\x60", 14) + "MTrk" + std::string("\0\0\0\x0C", 4) +
         std::string("\0\x90\x3C\x40\x60\x80\x3C\x40\0\xFF\x2F\0", 12),
     ""},
};

INSTANTIATE_TEST_SUITE_P(SampledTypes, CraftedMusicTest, ::testing::ValuesIn(kMusicCases),
                         velk::testing::ParamName());

// Data files crafted in place of the game's own: the player's image with a
// text chunk that runs past its end (a 45-byte file, or one whose chunk says
// 2^31 - 1 bytes: each held the image library for good) or says 2^31 bytes,
// and the kittens as text sprites on a backdrop, whose keyed buffer the
// game turns with the kitten every frame.
struct CraftedCase
{
    const char* name;
    const char* file;  // what is changed, relative to the game folder
    void (*craft)(const std::string& game);
    const char* expectedLog;
};

void PrintTo(const CraftedCase& test, std::ostream* out)
{
    *out << test.name;
}

// murr.png up to the end of its IHDR chunk, then a text chunk of length
// bytes of which only the first four follow.
void PlayerImageWithChunk(const std::string& game, std::uint32_t length)
{
    const std::string path = game + "/data/gfx/murr.png";
    const std::string png = velk::testing::ReadFile(path);
    ASSERT_GE(png.size(), 33u);
    std::string chunk;
    for (int shift = 24; shift >= 0; shift -= 8)
        chunk.push_back(static_cast<char>((length >> shift) & 0xFF));
    chunk += "tEXtab=c";
    ASSERT_TRUE(velk::testing::WriteFile(path, png.substr(0, 33) + chunk));
}

void KittensOnKeyedBackdrops(const std::string& game)
{
    const std::string sprite =
        "<Sprite type=\"sprite_text\">\n"
        "  <ImageRect x=\"0\" y=\"0\" w=\"32\" h=\"32\"></ImageRect>\n"
        "  <Z>100</Z>\n"
        "  <FontStartPosition x=\"4\" y=\"8\"></FontStartPosition>\n"
        "  <FontRect x=\"0\" y=\"0\" w=\"32\" h=\"32\"></FontRect>\n"
        "  <Text>cat</Text>\n"
        "  <BackdropFile>data/gfx/kitten_01.png</BackdropFile>\n"
        "  <FontFile>system</FontFile>\n"
        "</Sprite>\n";
    for (const char* file : {"kitten_01.xml", "kitten_01_spinning_easy.xml",
                             "kitten_01_spinning_hard.xml"})
        ASSERT_TRUE(velk::testing::WriteFile(game + "/data/gfx/" + file, sprite));
}

class CraftedDataTest : public ::testing::TestWithParam<CraftedCase>
{
};

TEST_P(CraftedDataTest, TheProgramPlaysOnAndEndsCleanlyOnSigterm)
{
    PlayChangedCopy(GetParam().file, GetParam().craft, GetParam().expectedLog);
}

const CraftedCase kCraftedCases[] = {
    {"PngChunkPastItsEnd", "data/gfx/murr.png",
     [](const std::string& game) { PlayerImageWithChunk(game, 1000); },
     "[ERROR] CGfxFactorySDL: data/gfx/murr.png: PNG file: cut short in the tEXt chunk"},
    {"PngChunkOf2To31MinusOneBytes", "data/gfx/murr.png",
     [](const std::string& game) { PlayerImageWithChunk(game, 0x7FFFFFFFu); },
     "[ERROR] CGfxFactorySDL: data/gfx/murr.png: PNG file: cut short in the tEXt chunk"},
    {"PngChunkOf2To31Bytes", "data/gfx/murr.png",
     [](const std::string& game) { PlayerImageWithChunk(game, 0x80000000u); },
     "[ERROR] CGfxFactorySDL: data/gfx/murr.png: PNG file: the tEXt chunk says 2147483648 bytes"},
    {"KittensOnRotatedKeyedBackdrops", "data/gfx/kitten_01.xml", KittensOnKeyedBackdrops,
     nullptr},
};

INSTANTIATE_TEST_SUITE_P(CraftedFiles, CraftedDataTest, ::testing::ValuesIn(kCraftedCases),
                         velk::testing::ParamName());

}  // namespace
