// Self-tests "CTextSpriteTest", which saves a default text sprite to
// "temp/textsprite.xml", and "CTextureManagerTest", which has nothing to do.
#include "velk/gfx/textsprite/textsprite.h"
#include "velk/tester/registeredtests.h"
#include "velk/tester/tester.h"
#include "velk/utils/xml/xmlserialize.h"

namespace velk::test {

// Passes whether or not the file could be written (that is logged).
int CTextSpriteTest()
{
    CTextSprite sprite;
    XmlSave<CTextSprite>(sprite, "temp/textsprite.xml", "TextSprite");
    return 0;
}

namespace {

int TextureManagerTest()
{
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
