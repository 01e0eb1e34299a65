// The sprite factory: sprites from images and sprite XML, made by type.
#include "velk/gfx/sprite/spritefactory.h"

#include <memory>
#include <ostream>

#include "velk/gfx/factory/gfxfactory.h"
#include "velk/gfx/sprite/screenlayer.h"
#include "velk/gfx/sprite/spritelayer.h"
#include "velk/utils/log/log.h"
#include "velk/utils/string/stringhelpers.h"
#include "velk/utils/xml/xmlfile.h"
#include "velk/utils/xml/xmlserialize.h"

namespace velk {

namespace {

// A name's position in this table is its type number, and the same words are the values of the
// "type" attribute in sprite XML. GetTypeName indexes the table and GetTypeFromName searches it,
// so reordering changes what both return, and a new name must stand at its type's value.
const char* const kTypeNames[] = {"sprite_base", "sprite_layer", "sprite_screenlayer",
                                  "sprite_text", "sprite_animated"};
constexpr int kTypeCount = int(sizeof(kTypeNames) / sizeof(kTypeNames[0]));

// Makers of the types above the layers, by type; constant-initialised.
CSpriteFactory::Maker gMakers[kTypeCount] = {};

}  // namespace

void CSpriteFactory::RegisterMaker(int type, Maker maker)
{
    // Lets through 3 and 4 only, since CreateByType handles 0 to 2 itself. gMakers is zeroed
    // before dynamic initialisers run, so a maker registered by another file's static initialiser
    // is not wiped later.
    if (type > CSprite::sprite_screenlayer && type < kTypeCount)
        gMakers[type] = maker;
}

CSprite* CSpriteFactory::LoadSprite(const std::string& file)
{
    return EndsWith(file, "xml") ? NewXmlSprite(file) : NewImageSprite(file);
}

CSprite* CSpriteFactory::NewImageSprite(const std::string& file)
{
    auto* sprite = new CSprite(Gfx::LoadImage(file, SpriteColorKey()));
    sprite->SetParent(CScreenLayer::GetSingletonPtr());
    sprite->SetName(file);
    return sprite;
}

CSprite* CSpriteFactory::NewXmlSprite(const std::string& file)
{
    std::unique_ptr<CXmlNode> root = XmlReadFile(file);
    if (root == nullptr) {
        CLog::GetSingletonPtr()->Error()
            << "[ERROR] CSpriteFactory::NewXmlSprite() - no sprite XML in " << file
            << ", making a plain sprite" << std::endl;
    }
    int type = CSprite::sprite_base;
    if (root != nullptr && root->HasAttribute("type"))
        type = GetTypeFromName(root->GetAttribute("type").GetString());
    // The screen layer is no sprite a caller may own (and delete).
    CSprite* sprite = type == CSprite::sprite_screenlayer ? nullptr : CreateByType(type);
    // Null for "sprite_screenlayer", refused above, and for "sprite_text" or "sprite_animated"
    // while no maker is registered. An unknown type name has already become 0 and passes without
    // this message.
    if (sprite == nullptr) {
        CLog::GetSingletonPtr()->Error()
            << "[ERROR] CSpriteFactory::NewXmlSprite() - cannot make a sprite of type "
            << GetTypeName(type) << " for " << file << ", making a plain sprite" << std::endl;
        sprite = new CSprite;
    }
    // Loaded before attaching, because CSpriteLayer::InsertByZ places a child by the z it has at
    // that moment. SetName comes last, so the file name replaces any name set by the load.
    XmlLoadFromNode(root.get(), *sprite);
    sprite->SetParent(CScreenLayer::GetSingletonPtr());
    sprite->SetName(file);
    return sprite;
}

CSprite* CSpriteFactory::CreateByType(int type)
{
    switch (type) {
    case CSprite::sprite_base:
        return new CSprite;
    case CSprite::sprite_layer:
        return new CSpriteLayer;
    case CSprite::sprite_screenlayer:
        return CScreenLayer::GetSingletonPtr();
    default:
        // Both bounds are tested before gMakers is indexed, so -1 or 5 ends in null.
        if (type > 0 && type < kTypeCount && gMakers[type] != nullptr)
            return gMakers[type]();
        return nullptr;
    }
}

std::string CSpriteFactory::GetTypeName(int type)
{
    return type >= 0 && type < kTypeCount ? kTypeNames[type] : "";
}

int CSpriteFactory::GetTypeFromName(const std::string& name)
{
    for (int type = 0; type < kTypeCount; ++type)
        if (name == kTypeNames[type])
            return type;
    return 0;
}

}  // namespace velk
