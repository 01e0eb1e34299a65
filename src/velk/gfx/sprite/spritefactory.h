// CSpriteFactory: makes sprites from an image file or a sprite XML file and
// attaches them to the screen layer. The caller owns every sprite it gets.
//
//     CSprite* ball = CSpriteFactory::GetSingletonPtr()->LoadSprite("data/gfx/ball.png");
//     CSprite* door = CSpriteFactory::GetSingletonPtr()->LoadSprite("data/gfx/door.xml");
//
// Sprite types whose classes live further up (text and animated sprites)
// register their makers from a static initialiser of their own:
//
//     const CSpriteTypeRegistration<CTextSprite> gTextSprites(CSprite::sprite_text);
#ifndef VELK_GFX_SPRITE_SPRITEFACTORY_H
#define VELK_GFX_SPRITE_SPRITEFACTORY_H

#include <string>

#include "velk/designpatterns/singleton.h"
#include "velk/gfx/sprite/sprite.h"

namespace velk {

class CSpriteFactory : public CStaticSingleton<CSpriteFactory>
{
public:
    // Makes a new sprite of one type with its default constructor.
    using Maker = CSprite* (*)();

    // Installs the maker of a type above the layers (3 text, 4 animated);
    // a later registration replaces an earlier one. Other types are
    // ignored. Safe from static initialisers.
    static void RegisterMaker(int type, Maker maker);

    // A name whose last three characters are exactly "xml" is read as a
    // sprite XML file, any other as an image.
    CSprite* LoadSprite(const std::string& file);
    // A sprite over the loaded image (the null surface when the file cannot
    // be read), in the screen layer, named after the file.
    CSprite* NewImageSprite(const std::string& file);
    // A sprite of the root element's "type", read from the file, in the
    // screen layer, named after the file. A file that does not parse, or
    // names no known type, gives a base sprite with whatever could be read.
    CSprite* NewXmlSprite(const std::string& file);

    // 0 a new sprite, 1 a new layer, 2 the screen layer itself (not new;
    // never delete it), 3 and 4 a new sprite of the registered maker; any
    // other value (or a type not registered yet) null.
    CSprite* CreateByType(int type);
    // The type name of a type ("sprite_base" ... "sprite_animated"); "" for
    // others.
    static std::string GetTypeName(int type);
    // The type of a type name; 0 for unknown names.
    static int GetTypeFromName(const std::string& name);
};

// Registers T, made with its default constructor, as the sprite type
// `type` from a static initialiser.
template <class T>
struct CSpriteTypeRegistration
{
    explicit CSpriteTypeRegistration(int type)
    {
        CSpriteFactory::RegisterMaker(type, [] { return static_cast<CSprite*>(new T); });
    }
};

}  // namespace velk

#endif
