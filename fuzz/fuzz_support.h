// Pieces shared by the fuzz targets of the XML readers: a scratch working
// folder whose "log.txt" is /dev/null (the log's file listener writes there),
// and the parse of one input into a tree.
#ifndef VELK_FUZZ_FUZZ_SUPPORT_H
#define VELK_FUZZ_FUZZ_SUPPORT_H

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include "velk/utils/xml/xmlhandler.h"
#include "velk/utils/xml/xmlnode.h"
#include "velk/utils/xml/xmlparser.h"

namespace velk::fuzz {

// Makes <temp>/velk-fuzz-<target>-<pid> the working folder, so the target
// runs from any folder and leaves no log behind.
inline void WorkInScratchFolder(const std::string& target)
{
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
    parser.ParseStream(in, "fuzz.xml");
    return std::unique_ptr<CXmlNode>(handler.GetRoot());
}

}  // namespace velk::fuzz

#endif
