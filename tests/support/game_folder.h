// For tests that run the game's start-up script in a folder of their own:
// the game's data folder is linked into it when the game has one, and the
// log is checked for errors. Without the data folder the game reports every
// file it misses; those reports, and only those, are then expected.
#ifndef VELK_TESTS_SUPPORT_GAME_FOLDER_H
#define VELK_TESTS_SUPPORT_GAME_FOLDER_H

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "support/temp_dir.h"

namespace velk::testing {

// Links gameDir + "/data" into folder as "data"; false when the game has no
// data folder (or the link cannot be made).
inline bool LinkGameData(const std::string& gameDir, const std::string& folder)
{
    const std::string data = gameDir + "/data";
    struct stat info;
    if (stat(data.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    return symlink(data.c_str(), (folder + "/data").c_str()) == 0;
}

// Copies the game folder gameDir, data and all, to folder + "/game" and
// returns that path (the copy is the test's to change).
inline std::string CopyGameFolder(const std::string& gameDir, const std::string& folder)
{
    const std::string copy = folder + "/game";
    std::filesystem::copy(gameDir, copy, std::filesystem::copy_options::recursive);
    return copy;
}

// Appends "\n" + lines to the start-up script "autoexec.txt" in folder;
// false when the script is empty (or missing) or cannot be written.
inline bool AppendToStartUpScript(const std::string& folder, const std::string& lines)
{
    const std::string path = folder + "/autoexec.txt";
    const std::string script = ReadFile(path);
    return !script.empty() && WriteFile(path, script + "\n" + lines);
}

// The log lines with "[ERROR]", joined; with withoutData, reports of
// missing files under "data/" are left out.
inline std::string ErrorLines(const std::string& log, bool withoutData)
{
    std::istringstream lines(log);
    std::string line;
    std::string errors;
    while (std::getline(lines, line)) {
        if (line.find("[ERROR]") == std::string::npos)
            continue;
        if (withoutData &&
            line.find("[ERROR] CSpriteFactory::NewXmlSprite() - no sprite XML in data/") !=
                std::string::npos)
            continue;
        errors += line + "\n";
    }
    return errors;
}

}  // namespace velk::testing

#endif
