// Feeds arbitrary bytes to the XML reader as a file. Whatever the input, the
// reader must finish and give the tree of the plain step-by-step reading
// (tests/support/xml_reference.h), however it gets there; a tree whose
// names and texts the writer can express must read back unchanged from what
// the writer makes. The log goes to /dev/null: run from any folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../tests/support/xml_reference.h"
#include "fuzz_support.h"
#include "velk/utils/xml/xmlstreamhandler.h"

namespace {

constexpr int kMaxDepthToWrite = 64;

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

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    velk::fuzz::WorkInScratchFolder("xml", argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<velk::CXmlNode> tree = velk::fuzz::ParseXml(text);
    std::unique_ptr<velk::CXmlNode> plain = velk::testing::XmlReference::Read(text);
    if ((tree == nullptr) != (plain == nullptr))
        std::abort();
    if (tree == nullptr)
        return 0;
    std::string before;
    bool writable = true;
    Describe(*tree, before, writable);
    std::string expected;
    bool ignoredToo = true;
    Describe(*plain, expected, ignoredToo);
    if (before != expected)
        std::abort();
    if (!writable)
        return 0;

    std::ostringstream out;
    velk::CXmlStreamHandler().WriteNode(*tree, out);
    std::unique_ptr<velk::CXmlNode> again = velk::fuzz::ParseXml(out.str());
    std::string after;
    bool ignored = true;
    if (again != nullptr)
        Describe(*again, after, ignored);
    if (after != before)
        std::abort();
    return 0;
}
