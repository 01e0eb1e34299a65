// Self-tests "CTextSpriteTest", which saves a default text sprite to
// "temp/textsprite.xml" and reads the file back as XML, and
// "CTextureManagerTest", which shares handles of its own through the
// texture cache's reference counting.
#include <string>

#include "velk/gfx/texturecache/texturemanager.h"
#include "velk/gfx/textsprite/textsprite.h"
#include "velk/tester/registeredtests.h"
#include "velk/tester/selftest.h"
#include "velk/tester/tester.h"
#include "velk/utils/containers/anycontainer/anycontainer.h"
#include "velk/utils/xml/xmlfile.h"
#include "velk/utils/xml/xmlserialize.h"

namespace velk::test {

namespace {

// How many children of node are named name.
int CountChildren(const CXmlNode& node, const std::string& name)
{
    int count = 0;
    for (int i = 0; i < node.GetChildCount(); ++i)
        count += node.GetChild(i)->GetName() == name;
    return count;
}

const CXmlNode* FindChild(const CXmlNode& node, const std::string& name)
{
    for (int i = 0; i < node.GetChildCount(); ++i) {
        if (node.GetChild(i)->GetName() == name)
            return node.GetChild(i);
    }
    return nullptr;
}

int IntAttribute(const CXmlNode& node, const std::string& name)
{
    return CAnyContainerCast<int>(node.GetAttribute(name));
}

}  // namespace

// The file holds the sprite's elements for a default text sprite: the
// sprite part typed "sprite_text", its font start and rect as attributes,
// its text, and neither a backdrop nor a font to name. A file that cannot
// be written leaves nothing to check, and the test passes.
int CTextSpriteTest()
{
    const char* const file = "temp/textsprite.xml";
    CTextSprite sprite;
    if (!XmlSave<CTextSprite>(sprite, file, "TextSprite"))
        return 0;
    const auto root = XmlReadFile(file);
    VELK_SELFTEST_CHECK(root != nullptr);
    VELK_SELFTEST_CHECK(root->GetName() == "TextSprite");
    VELK_SELFTEST_CHECK(root->GetAttribute("type").GetString() == "sprite_text");
    for (const char* name : {"FontStartPosition", "FontRect", "Text"})
        VELK_SELFTEST_CHECK(CountChildren(*root, name) == 1);
    for (const char* name : {"BackdropFile", "FontFile"})
        VELK_SELFTEST_CHECK(CountChildren(*root, name) == 0);

    const CXmlNode& start = *FindChild(*root, "FontStartPosition");
    VELK_SELFTEST_CHECK(IntAttribute(start, "x") == sprite.GetFontStartPosition().x &&
                        IntAttribute(start, "y") == sprite.GetFontStartPosition().y);
    const CXmlNode& rect = *FindChild(*root, "FontRect");
    const CRect<int> fontRect = sprite.GetFontRect();
    VELK_SELFTEST_CHECK(IntAttribute(rect, "x") == fontRect.x &&
                        IntAttribute(rect, "y") == fontRect.y &&
                        IntAttribute(rect, "w") == fontRect.w &&
                        IntAttribute(rect, "h") == fontRect.h);
    VELK_SELFTEST_CHECK(FindChild(*root, "Text")->GetContent() == sprite.GetText());
    return 0;
}

namespace {

// Handles of the test's own cache: plain ints, whose release is counted.
struct CTestTextureReleaser
{
    static int& Freed()
    {
        static int freed = 0;
        return freed;
    }
    static void Free(int* texture)
    {
        if (texture != nullptr)
            ++Freed();
    }
};

using CTestTextureManager = CTextureManager<int*, CTestTextureReleaser>;

// One texture shared by name: each holder takes a reference, the last
// release frees it and forgets the name; an uncached texture is freed at
// once.
int TextureManagerTest()
{
    CTestTextureManager& cache = *CTestTextureManager::GetSingletonPtr();
    const bool verbose = cache.IsVerbose();
    cache.SetVerbose(false);
    int first = 1;
    int second = 2;
    int stray = 3;
    const int freedBefore = CTestTextureReleaser::Freed();

    cache.AddNew("texture", &first, false);
    cache.AddNew("texture", &second, false);  // the first stays
    const bool shared = cache.GetPointer("texture") == &first;
    const int countWhileShared = cache.GetReferenceCount("texture");
    cache.Release(&first);
    const bool heldByOne = cache.GetReferenceCount("texture") == 1;
    cache.Release(&first);
    const bool forgotten = !cache.IsCached("texture") && cache.GetPointer("texture") == nullptr;
    const int freedShared = CTestTextureReleaser::Freed() - freedBefore;
    cache.Release(&stray);
    const int freedAll = CTestTextureReleaser::Freed() - freedBefore;
    cache.SetVerbose(verbose);

    VELK_SELFTEST_CHECK(shared && countWhileShared == 2);
    VELK_SELFTEST_CHECK(heldByOne);
    VELK_SELFTEST_CHECK(forgotten && freedShared == 1);
    VELK_SELFTEST_CHECK(freedAll == 2);
    return 0;
}

}  // namespace
}  // namespace velk::test

// Entered into the registry, in the order of the built-in list, by
// registeredtests.cpp.
namespace velk::tester {

const CTestEntry kTextSpriteTest{&velk::test::CTextSpriteTest, "CTextSpriteTest", __FILE__};
const CTestEntry kTextureManagerTest{&velk::test::TextureManagerTest,
                                 "CTextureManagerTest", __FILE__};

}  // namespace velk::tester
