// Feeds arbitrary bytes to the reader of the game's sprite-handle table.
// Whatever the input, the table must come out whole, and what it writes
// must read back into the same table. The log goes to /dev/null: run from
// any folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include "fuzz_support.h"
#include "game/bridge/gfxfactory.h"
#include "velk/utils/xml/xmlhandler.h"
#include "velk/utils/xml/xmlnode.h"
#include "velk/utils/xml/xmlparser.h"
#include "velk/utils/xml/xmlserialize.h"

namespace {

std::unique_ptr<velk::CXmlNode> Parse(const std::string& text)
{
    velk::CXmlHandler handler;
    velk::CXmlParser parser(&handler);
    std::istringstream in(text);
    parser.ParseStream(in);
    return std::unique_ptr<velk::CXmlNode>(handler.GetRoot());
}

// The table's XML form as text.
std::string Written(murrak::CGfxFactory& table)
{
    std::unique_ptr<velk::CXmlNode> root(velk::XmlSaveToNode(table, "GfxFactory"));
    std::string text;
    for (int i = 0; i < root->GetChildCount(); ++i) {
        const velk::CXmlNode* sprite = root->GetChild(i);
        text += sprite->GetAttribute("handle").GetString() + "=" +
                sprite->GetAttribute("sprite_file").GetString() + "\n";
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    velk::fuzz::WorkInScratchFolder("gfxresources", argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<velk::CXmlNode> tree = Parse(text);
    if (tree == nullptr)
        return 0;
    murrak::CGfxFactory table;
    velk::XmlLoadFromNode(tree.get(), table);

    std::unique_ptr<velk::CXmlNode> written(velk::XmlSaveToNode(table, "GfxFactory"));
    murrak::CGfxFactory again;
    velk::XmlLoadFromNode(written.get(), again);
    if (Written(table) != Written(again))
        std::abort();
    return 0;
}
