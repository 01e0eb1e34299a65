// Animated sprites, animations and frames in sprite XML files.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "animation_test_helpers.h"
#include "support/log_recorder.h"
#include "support/temp_dir.h"
#include "velk/gfx/sprite/spritefactory.h"
#include "velk/utils/xml/xmlserialize.h"

namespace {

using velk::CAnimatedSprite;
using velk::CAnimation;
using velk::CFrameRect;
using velk::CFrameSound;
using velk::CRect;
using velk::CSprite;
using velk::IFrame;

// Each Load replaces the sprite held here, so a pointer returned by Load or LoadAnimated is good
// only until the next load or TearDown.
class AnimationXmlTest : public velk::testing::AnimationTest
{
protected:
    void TearDown() override
    {
        // Fixture members are destroyed only after TearDown has finished, so the sprite is deleted
        // by hand while what the base class set up still stands.
        sprite.reset();
        AnimationTest::TearDown();
    }

    // Loads the text as a sprite file through the sprite factory.
    CSprite* Load(const std::string& text)
    {
        const std::string path = dir.File("sprite.xml");
        EXPECT_TRUE(velk::testing::WriteFile(path, text));
        // The new sprite is loaded before reset deletes the previous one, so for a moment both
        // exist.
        sprite.reset(velk::CSpriteFactory::GetSingletonPtr()->LoadSprite(path));
        return sprite.get();
    }
    CAnimatedSprite* LoadAnimated(const std::string& text)
    {
        // The cast gives null both for a failed load and for a sprite of another kind. The
        // expectation below does not stop the test, so callers assert on the result before using
        // it.
        auto* animated = dynamic_cast<CAnimatedSprite*>(Load(text));
        EXPECT_NE(animated, nullptr);
        return animated;
    }

    // Gives the first animation of that name, or null; Frames accepts the null and turns it into
    // an empty list.
    static const CAnimation* Find(const CAnimatedSprite& sprite, const std::string& name)
    {
        for (const CAnimation* animation : sprite.GetAnimations())
            if (animation->GetName() == name)
                return animation;
        return nullptr;
    }

    // The frames as "type:x,w/length" for rects and "sound:file" for sounds,
    // a wrapped frame after "+".
    static std::string Describe(const IFrame* frame)
    {
        if (frame == nullptr)
            return "";
        if (auto* sound = dynamic_cast<const CFrameSound*>(frame))
            return "sound:" + sound->GetSoundFile();
        // A frame that is not a sound has to be a CFrameRect, because the result of this cast is
        // used without a check. A new frame type needs its own branch above.
        auto* rect = dynamic_cast<const CFrameRect*>(frame);
        // Only x, w and the length go into the text, so a difference in y or h does not show in a
        // comparison.
        std::string text = "rect:" + std::to_string(rect->GetRect().x) + "," +
                           std::to_string(rect->GetRect().w) + "/" +
                           std::to_string(rect->GetFrameLength());
        // Recurses once per wrapped level, so a rect around a sound reads
        // "rect:20,10/100+sound:b.wav".
        if (rect->GetWrapped() != nullptr)
            text += "+" + Describe(rect->GetWrapped());
        return text;
    }
    // A null animation and one without frames both give an empty list, so an empty result does not
    // prove that the animation exists.
    static std::vector<std::string> Frames(const CAnimation* animation)
    {
        std::vector<std::string> frames;
        for (int i = 0; animation != nullptr && i < animation->GetFrameCount(); ++i)
            frames.push_back(Describe(animation->GetFrame(i)));
        return frames;
    }

    velk::testing::TempDir dir;
    std::unique_ptr<CSprite> sprite;
};

// CurrentFrame 2 and Play 0 are chosen to differ from what a started animation shows, so the tests
// can tell a restart from values taken over from the file. CurrentAnimation also comes before the
// animations it refers to.
const char* const kWalker =
    "<Sprite type=\"sprite_animated\">\n"
    "  <ImageRect x=\"5\" y=\"6\" w=\"10\" h=\"10\"/>\n"
    "  <CurrentAnimation>walk</CurrentAnimation>\n"
    "  <CurrentFrame>2</CurrentFrame>\n"
    "  <MiniumUpdateTime>40</MiniumUpdateTime>\n"
    "  <Play>0</Play>\n"
    "  <TimeMultiply>1</TimeMultiply>\n"
    "  <Animation name=\"stand\" loop=\"0\">\n"
    "    <Frame type=\"frame_rect\"><Rect x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>"
    "<FrameLength>50</FrameLength></Frame>\n"
    "  </Animation>\n"
    "  <Animation name=\"walk\" loop=\"1\">\n"
    "    <Frame type=\"frame_rect\"><Rect x=\"10\" y=\"0\" w=\"10\" h=\"10\"/>"
    "<FrameLength>100</FrameLength></Frame>\n"
    "    <Frame type=\"frame_sound\" sound_file=\"a.wav\"/>\n"
    "    <Frame type=\"frame_rect\"><Rect x=\"20\" y=\"0\" w=\"10\" h=\"10\"/>"
    "<FrameLength>100</FrameLength>"
    "<Wrapped type=\"frame_sound\" sound_file=\"b.wav\"/></Frame>\n"
    "  </Animation>\n"
    "</Sprite>\n";

// Naming a current animation starts it, and that start outweighs the stored frame and play state.
TEST_F(AnimationXmlTest, CurrentAnimationStartsFromItsFirstFrame)
{
    CAnimatedSprite* walker = LoadAnimated(kWalker);
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(walker->GetSpriteType(), 4);
    ASSERT_NE(walker->GetCurrentAnimation(), nullptr);
    EXPECT_EQ(walker->GetCurrentAnimation()->GetName(), "walk");
    EXPECT_EQ(walker->GetCurrentFrame(), 0u);  // not the file's 2
    EXPECT_TRUE(walker->IsPlaying());          // not the file's 0
    EXPECT_TRUE(IsListed(walker));
    EXPECT_EQ(walker->GetMinimumUpdateTime(), 40u);
    EXPECT_EQ(Frames(Find(*walker, "walk")),
              (std::vector<std::string>{"rect:10,10/100", "sound:a.wav",
                                        "rect:20,10/100+sound:b.wav"}));
    EXPECT_FALSE(Find(*walker, "stand")->IsLooping());
    EXPECT_TRUE(Find(*walker, "walk")->IsLooping());
}

// Play is 1 and an animation exists, but none is named as current, so the sprite stays out of the
// updator's list.
TEST_F(AnimationXmlTest, WithoutCurrentAnimationNothingPlays)
{
    CAnimatedSprite* walker = LoadAnimated(
        "<Sprite type=\"sprite_animated\"><Play>1</Play>"
        "<Animation name=\"walk\"/></Sprite>");
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(walker->GetCurrentAnimation(), nullptr);
    EXPECT_FALSE(IsListed(walker));
}

TEST_F(AnimationXmlTest, WritingAndReadingBackKeepsAnimationsAndFrames)
{
    CAnimatedSprite* walker = LoadAnimated(kWalker);
    ASSERT_NE(walker, nullptr);
    // The caller owns the returned tree. It is kept until the end because the second sprite is
    // loaded from it below.
    std::unique_ptr<velk::CXmlNode> written(velk::XmlSaveToNode(*walker, "Sprite"));

    // Every frame element carries its type, wrapped ones too.
    const velk::CXmlNode* walk = nullptr;
    // There is no break, so walk ends up at the last Animation element; the name check below
    // confirms that the file's second animation is also written last.
    for (int i = 0; i < written->GetChildCount(); ++i)
        if (written->GetChild(i)->GetName() == "Animation")
            walk = written->GetChild(i);
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->GetAttribute("name").GetString(), "walk");
    EXPECT_EQ(walk->GetAttribute("loop").GetString(), "1");
    ASSERT_EQ(walk->GetChildCount(), 3);
    EXPECT_EQ(walk->GetChild(1)->GetAttribute("type").GetString(), "frame_sound");
    EXPECT_EQ(walk->GetChild(1)->GetAttribute("sound_file").GetString(), "a.wav");

    // Being a local, this sprite is destroyed when the test body ends, before TearDown runs.
    CAnimatedSprite again;
    velk::XmlLoadFromNode(written.get(), again);
    ASSERT_EQ(again.GetAnimations().size(), 2u);
    // Animations are paired by name, so this loop does not check that their order survived.
    for (const CAnimation* animation : walker->GetAnimations()) {
        SCOPED_TRACE(animation->GetName());
        const CAnimation* read = Find(again, animation->GetName());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->IsLooping(), animation->IsLooping());
        EXPECT_EQ(Frames(read), Frames(animation));
    }
    EXPECT_EQ(again.GetCurrentAnimation()->GetName(), "walk");
    EXPECT_EQ(again.GetMinimumUpdateTime(), 40u);
}

// Whatever the file holds, the sprite comes out whole and can be played.
TEST_F(AnimationXmlTest, MalformedFilesGiveWhatCouldBeRead)
{
    struct Case
    {
        const char* name;
        std::string text;
        // 4 is what an animated sprite reports; text that is not XML still has to give a sprite,
        // with type 0.
        int spriteType;
        std::vector<std::string> frames;  // of the first animation
        int depthErrors = 0;              // "[ERROR] " lines on the wrapping depth
    };
    // Builds one outer rect with 40 rects nested inside it. The outer one has no length and reads
    // as 0, the nested ones have 7, which makes the two easy to tell apart in the expected text.
    std::string deep = "<Frame type=\"frame_rect\">";
    for (int i = 0; i < 40; ++i)
        deep += "<Wrapped type=\"frame_rect\"><FrameLength>7</FrameLength>";
    for (int i = 0; i < 40; ++i)
        deep += "</Wrapped>";
    deep += "</Frame>";
    // Numbers that cannot be read become 0, while negative ones are kept: w stays -10 and a length
    // of -1 wraps to 4294967295 as unsigned. A Wrapped element without a type adds no frame. Of
    // the 40 nested rects 16 are kept below the outer one, and the cut is logged once, not once
    // per dropped level.
    const Case cases[] = {
        {"cut off", "<Sprite type=\"sprite_animated\"><Animation name=\"a\"><Frame", 4, {}},
        {"not xml", "walk walk walk", 0, {}},
        {"frames without type are skipped, unknown types are rects",
         "<Sprite type=\"sprite_animated\"><Animation name=\"a\">"
         "<Frame sound_file=\"x.wav\"/><Frame type=\"frame_movie\"><FrameLength>9</FrameLength>"
         "</Frame><Other type=\"frame_sound\"/></Animation></Sprite>",
         4,
         {"rect:0,0/9"}},
        {"bad numbers",
         "<Sprite type=\"sprite_animated\"><CurrentAnimation>a</CurrentAnimation>"
         "<CurrentFrame>-5</CurrentFrame><MiniumUpdateTime>x</MiniumUpdateTime>"
         "<TimeMultiply>nan</TimeMultiply><Animation loop=\"perhaps\" name=\"a\">"
         "<Frame type=\"frame_rect\"><Rect x=\"q\" w=\"-10\"/><FrameLength>-1</FrameLength>"
         "</Frame><Frame type=\"frame_rect\"><Wrapped/></Frame></Animation></Sprite>",
         4,
         {"rect:0,-10/4294967295", "rect:0,0/0"}},
        {"no animation of the current name",
         "<Sprite type=\"sprite_animated\"><CurrentAnimation>ghost</CurrentAnimation>"
         "<Animation/></Sprite>",
         4,
         {}},
        {"wrapped too deep",
         "<Sprite type=\"sprite_animated\"><Animation name=\"a\">" + deep +
             "</Animation></Sprite>",
         4,
         {"rect:0,0/0+rect:0,0/7+rect:0,0/7+rect:0,0/7+rect:0,0/7+rect:0,0/7+rect:0,0/7+"
          "rect:0,0/7+rect:0,0/7+rect:0,0/7+rect:0,0/7+rect:0,0/7+rect:0,0/7+rect:0,0/7+"
          "rect:0,0/7+rect:0,0/7+rect:0,0/7"},
         1},
    };
    // The clock carries on from case to case, so time never runs backwards for the updator. Each
    // animated case moves it on by 5 * 300 = 1500 ms.
    std::uint32_t now = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case and before the load, so it catches the loader's messages and no
        // count carries over.
        velk::testing::LogRecorder log;
        CSprite* loaded = Load(c.text);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->GetSpriteType(), c.spriteType);
        auto* animated = dynamic_cast<CAnimatedSprite*>(loaded);
        // A plain sprite has no animations to compare or play, so the remaining checks do not
        // apply to it.
        if (animated == nullptr)
            continue;
        const CAnimation* first =
            animated->GetAnimations().empty() ? nullptr : animated->GetAnimations().front();
        EXPECT_EQ(Frames(first), c.frames);
        int depthErrors = 0;
        // rfind with position 0 matches only at the start of the line, and the comparison adds 1
        // or 0 to the count.
        for (const auto& line : log.lines)
            depthErrors += line.first.rfind("[ERROR] CFrameRect", 0) == 0;
        EXPECT_EQ(depthErrors, c.depthErrors);
        // With no animation the name is empty, and starting must cope with that too.
        animated->StartAnimation(first != nullptr ? first->GetName() : "");
        // No values are checked here: stepping whatever was read, even a frame of length
        // 4294967295 or 0, only has to come to an end.
        for (int i = 0; i < 5; ++i)
            RunTo(now += 300);
    }
}

}  // namespace
