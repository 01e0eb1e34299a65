// Feeds arbitrary bytes to the XML reader as a file. Whatever the input, the
// reader must finish and give a tree; a tree whose names and texts the
// writer can express must read back unchanged from what the writer makes.
// The log goes to /dev/null: run from any folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "velk/utils/xml/xmlhandler.h"
#include "velk/utils/xml/xmlnode.h"
#include "velk/utils/xml/xmlparser.h"
#include "velk/utils/xml/xmlstreamhandler.h"

namespace {

constexpr int kMaxDepthToWrite = 64;

std::unique_ptr<velk::CXmlNode> Parse(const std::string& text)
{
    velk::CXmlHandler handler;
    velk::CXmlParser parser(&handler);
    std::istringstream in(text);
    parser.ParseStream(in, "fuzz.xml");
    return std::unique_ptr<velk::CXmlNode>(handler.GetRoot());
}

bool IsPlainName(const std::string& name)
{
    if (name.empty())
        return false;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' ||
                           c == ':';
        if (!plain)
            return false;
    }
    return true;
}

bool IsOneLine(const std::string& text)
{
    return text.find_first_of("\r\n") == std::string::npos;
}

// Depth-first text of the tree; false in writable when a name or text is one
// the writer cannot carry (or the tree is too deep to write quickly).
void Describe(const velk::CXmlNode& root, std::string& text, bool& writable)
{
    std::vector<std::pair<const velk::CXmlNode*, int>> open{{&root, 0}};
    while (!open.empty()) {
        const velk::CXmlNode& node = *open.back().first;
        const int depth = open.back().second;
        open.pop_back();
        writable = writable && depth < kMaxDepthToWrite && IsPlainName(node.GetName()) &&
                   IsOneLine(node.GetContent());
        text += "<" + std::to_string(depth) + node.GetName() + "|" + node.GetContent();
        for (int i = 0; i < node.GetAttributeCount(); ++i) {
            const std::string value = node.GetAttributeValue(i).GetString();
            writable = writable && IsPlainName(node.GetAttributeName(i)) && IsOneLine(value);
            text += "|" + node.GetAttributeName(i) + "=" + value;
        }
        for (int i = node.GetChildCount() - 1; i >= 0; --i)
            open.emplace_back(node.GetChild(i), depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The log's file listener writes "log.txt" in the working directory.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velk-fuzz-xml-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::remove(folder / "log.txt");
    std::filesystem::create_symlink("/dev/null", folder / "log.txt");
    std::filesystem::current_path(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<velk::CXmlNode> tree = Parse(text);
    if (tree == nullptr)
        return 0;
    std::string before;
    bool writable = true;
    Describe(*tree, before, writable);
    if (!writable)
        return 0;

    std::ostringstream out;
    velk::CXmlStreamHandler().WriteNode(*tree, out);
    std::unique_ptr<velk::CXmlNode> again = Parse(out.str());
    std::string after;
    bool ignored = true;
    if (again != nullptr)
        Describe(*again, after, ignored);
    if (after != before)
        std::abort();
    return 0;
}
