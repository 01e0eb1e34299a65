// Feeds arbitrary bytes to the sprite XML reader. Whatever the input, the
// sprite must come out whole, and what it writes must read back into the
// same rectangle, scroll rectangle, depth and alpha. No graphics factory is
// installed, so image names in the input open no file. The log goes to
// /dev/null: run from any folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include "velk/gfx/sprite/sprite.h"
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
    parser.ParseStream(in, "fuzz.xml");
    return std::unique_ptr<velk::CXmlNode>(handler.GetRoot());
}

bool SameFields(const velk::CSprite& a, const velk::CSprite& b)
{
    return a.GetRect() == b.GetRect() && a.GetScrollRect() == b.GetScrollRect() &&
           a.GetZ() == b.GetZ() && a.GetAlpha() == b.GetAlpha();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The log's file listener writes "log.txt" in the working directory.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("velk-fuzz-spritexml-" + std::to_string(getpid()));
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
    velk::CSprite sprite;
    velk::XmlLoadFromNode(tree.get(), sprite);

    std::unique_ptr<velk::CXmlNode> written(velk::XmlSaveToNode(sprite, "Sprite"));
    velk::CSprite again;
    velk::XmlLoadFromNode(written.get(), again);
    if (!SameFields(sprite, again))
        std::abort();
    return 0;
}
