// Feeds arbitrary bytes to the sprite XML reader. Whatever the input, the
// sprite must come out whole, what it writes must read back into the same
// rectangle, scroll rectangle, depth and alpha, and it must go through its
// drawing steps onto a target of screen size (its rectangles placed on it)
// without fault. No graphics factory is installed, so image names in the
// input open no file and nothing is blitted. The log goes to /dev/null: run
// from any folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "velk/gfx/sprite/sprite.h"
#include "velk/utils/xml/xmlserialize.h"

namespace {

bool SameFields(const velk::CSprite& a, const velk::CSprite& b)
{
    return a.GetRect() == b.GetRect() && a.GetScrollRect() == b.GetScrollRect() &&
           a.GetZ() == b.GetZ() && a.GetAlpha() == b.GetAlpha();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    velk::fuzz::WorkInScratchFolder("spritexml", argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<velk::CXmlNode> tree = velk::fuzz::ParseXml(text);
    if (tree == nullptr)
        return 0;
    velk::CSprite sprite;
    velk::XmlLoadFromNode(tree.get(), sprite);

    std::unique_ptr<velk::CXmlNode> written(velk::XmlSaveToNode(sprite, "Sprite"));
    velk::CSprite again;
    velk::XmlLoadFromNode(written.get(), again);
    if (!SameFields(sprite, again))
        std::abort();

    velk::CSprite target;
    target.SetRect(velk::CRect<int>(0, 0, 800, 600));
    sprite.SetParent(nullptr);  // no layer: must be drawn
    sprite.Update(&target);
    sprite.DrawPart(&target, velk::CRect<int>(10, 10, 300, 200));
    sprite.Erase(&target);
    return 0;
}
