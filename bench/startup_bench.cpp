// Start-up: the time from exec to the first frame shown, of the game
// started in a folder of its own with its start-up script and data, and of
// a bare SDL program that opens the same window and flips once. Both run on
// SDL's dummy drivers; a preloaded library ends each at its first SDL_Flip
// (startup/exit_at_first_flip.cpp), so what is measured is exec to that
// flip, wall-clock time.
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

namespace {

constexpr int kExitAtFirstFlip = 42;  // as startup/exit_at_first_flip.cpp exits
constexpr unsigned kRunLimitSeconds = 20;

// A folder with the game's script and data (linked, not copied), where the
// game writes its log.
const std::string& GameFolder()
{
    static const std::string folder = [] {
        char name[] = "/tmp/velk_startup_XXXXXX";
        const std::string path = mkdtemp(name);
        const std::filesystem::path game(VELK_GAME_DIR);
        std::filesystem::create_symlink(game / "autoexec.txt", path + "/autoexec.txt");
        std::filesystem::create_directory_symlink(game / "data", path + "/data");
        return path;
    }();
    return folder;
}

// Runs executable in folder until its first frame; false when it did not
// get there.
bool RunToFirstFrame(const char* executable, const std::string& folder)
{
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0)
            _exit(127);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("LD_PRELOAD", VELK_EXIT_AT_FIRST_FLIP, 1);
        if (freopen("/dev/null", "w", stdout) == nullptr ||
            freopen("/dev/null", "w", stderr) == nullptr)
            _exit(127);
        alarm(kRunLimitSeconds);
        execl(executable, executable, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == kExitAtFirstFlip;
}

void BM_StartupToFirstFrame(benchmark::State& state, const char* executable, bool inGameFolder)
{
    const std::string folder = inGameFolder ? GameFolder() : std::string("/tmp");
    for (auto _ : state)
        if (!RunToFirstFrame(executable, folder)) {
            state.SkipWithError("the program ended before its first frame");
            break;
        }
}
BENCHMARK_CAPTURE(BM_StartupToFirstFrame, bare_sdl, VELK_BARE_SDL, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_StartupToFirstFrame, game, VELK_GAME_EXECUTABLE, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
