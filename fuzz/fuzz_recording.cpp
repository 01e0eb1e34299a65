// Feeds arbitrary bytes as a mouse recording to the player and replays all
// of it: reading, skipping bad lines and pacing must never fail. Runs in a
// fresh folder whose log file is sent to /dev/null, since the player logs
// every move it replays.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "fuzz_support.h"
#include "velk/platform/playbackmouse.h"

namespace {

// A real clock far ahead of every event, so the player steps from event to
// event and has replayed everything after one pass per event.
struct FarAheadTicks : velk::IGlobalTimerImpl
{
    std::uint32_t GetTicks() override { return UINT32_MAX; }
};

std::string& Folder()
{
    static std::string* folder = new std::string;
    return *folder;
}

void RemoveFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    velk::fuzz::KeepArgumentsAbsolute(argc, argv);
    std::string& folder = Folder();
    folder = (std::filesystem::temp_directory_path() / "velk-fuzz-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr || chdir(folder.c_str()) != 0)
        std::abort();
    std::atexit(&RemoveFolder);
    std::error_code ignored;
    std::filesystem::create_symlink("/dev/null", "log.txt", ignored);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        std::ofstream file("recording.txt", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const auto lines = static_cast<std::size_t>(std::count(data, data + size, '\n'));
    velk::CPlaybackMouse player("recording.txt", new FarAheadTicks);
    for (std::size_t pass = 0; pass < lines + 2; ++pass)
        player.Update();
    return 0;
}
