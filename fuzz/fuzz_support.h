// Pieces shared by the fuzz targets: a scratch working folder whose
// "log.txt" is /dev/null (the log's file listener writes there), with the
// fuzzer's own paths kept pointing where they were given, and the parse of
// one input into a tree.
#ifndef VELK_FUZZ_FUZZ_SUPPORT_H
#define VELK_FUZZ_FUZZ_SUPPORT_H

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "velk/utils/xml/xmlhandler.h"
#include "velk/utils/xml/xmlnode.h"
#include "velk/utils/xml/xmlparser.h"

namespace velk::fuzz {

// Rewrites the fuzzer's arguments, before any folder change, so that corpus
// folders and files given relative to the starting folder stay found (and
// new inputs land there), and crash files go to the starting folder unless
// -artifact_prefix says otherwise. Call from LLVMFuzzerInitialize, before
// any change of folder (WorkInScratchFolder calls it).
inline void KeepArgumentsAbsolute(int* argc, char*** argv)
{
    static std::vector<std::string> texts;
    static std::vector<char*> pointers;
    const std::filesystem::path start = std::filesystem::current_path();
    bool hasArtifactPrefix = false;
    for (int i = 0; i < *argc; ++i) {
        std::string arg = (*argv)[i];
        if (arg.rfind("-artifact_prefix=", 0) == 0)
            hasArtifactPrefix = true;
        if (i > 0 && !arg.empty() && arg[0] != '-' && std::filesystem::path(arg).is_relative())
            arg = (start / arg).string();
        texts.push_back(arg);
    }
    if (!hasArtifactPrefix)
        texts.push_back("-artifact_prefix=" + start.string() + "/");
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    *argc = static_cast<int>(texts.size());
    *argv = pointers.data();
}

// Makes <temp>/velk-fuzz-<target>-<pid> the working folder, so the target
// runs from any folder and leaves no log behind. Call from
// LLVMFuzzerInitialize with its arguments.
inline void WorkInScratchFolder(const std::string& target, int* argc, char*** argv)
{
    KeepArgumentsAbsolute(argc, argv);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("velk-fuzz-" + target + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::remove(folder / "log.txt");
    std::filesystem::create_symlink("/dev/null", folder / "log.txt");
    std::filesystem::current_path(folder);
}

// The tree of the text; null when it holds no element.
inline std::unique_ptr<CXmlNode> ParseXml(const std::string& text)
{
    CXmlHandler handler;
    CXmlParser parser(&handler);
    std::istringstream in(text);
    parser.ParseStream(in);
    return std::unique_ptr<CXmlNode>(handler.GetRoot());
}

}  // namespace velk::fuzz

#endif
