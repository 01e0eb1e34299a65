// Feeds arbitrary bytes to the animated sprite XML reader, then plays what
// came out for a few updates. Whatever the input, the sprite must come out
// whole, play without fault, and what it writes must read back into the
// same animations (names, loop flags, frame types, rects and lengths). No
// graphics factory is installed, so image names in the input open no file;
// sound frames reach the console, which finds no audio task. The log goes
// to /dev/null: run from any folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "velk/gfx/animation/animatedsprite.h"
#include "velk/gfx/animation/animation.h"
#include "velk/gfx/animation/animationupdator.h"
#include "velk/gfx/animation/framerect.h"
#include "velk/utils/xml/xmlserialize.h"

namespace {

// The frame's type, and for rect frames the rect, the length and what they
// wrap.
std::string Describe(const velk::IFrame* frame)
{
    if (frame == nullptr)
        return "-";
    std::string text = std::to_string(frame->GetType());
    if (auto* rect = dynamic_cast<const velk::CFrameRect*>(frame)) {
        const velk::CRect<int>& r = rect->GetRect();
        text += "(" + std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) +
                "," + std::to_string(r.h) + ";" + std::to_string(rect->GetFrameLength()) + ")" +
                Describe(rect->GetWrapped());
    }
    return text;
}

std::string Describe(const velk::CAnimatedSprite& sprite)
{
    std::string text;
    for (const velk::CAnimation* animation : sprite.GetAnimations()) {
        text += std::to_string(animation->IsLooping()) + "[";
        for (int i = 0; i < animation->GetFrameCount(); ++i)
            text += Describe(animation->GetFrame(i)) + " ";
        text += "]";
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    velk::fuzz::WorkInScratchFolder("animation", argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<velk::CXmlNode> tree = velk::fuzz::ParseXml(text);
    if (tree == nullptr)
        return 0;
    auto sprite = std::make_unique<velk::CAnimatedSprite>();
    velk::XmlLoadFromNode(tree.get(), *sprite);

    std::unique_ptr<velk::CXmlNode> written(velk::XmlSaveToNode(*sprite, "Sprite"));
    velk::CAnimatedSprite again;
    velk::XmlLoadFromNode(written.get(), again);
    if (Describe(*sprite) != Describe(again))
        std::abort();

    // Play every animation for a while on the updator's clock.
    velk::CAnimationUpdator* updator = velk::CAnimationUpdator::GetSingletonPtr();
    std::uint32_t now = updator->GetTime();
    for (const velk::CAnimation* animation : sprite->GetAnimations()) {
        sprite->StartAnimation(animation->GetName());
        for (int step = 0; step < 8; ++step)
            updator->Update(now += 37);
    }
    // A deleted sprite leaves the updator.
    const velk::CAnimatedSprite* gone = sprite.get();
    sprite.reset();
    for (const velk::CAnimatedSprite* listed : updator->GetSprites())
        if (listed == gone)
            std::abort();
    return 0;
}
