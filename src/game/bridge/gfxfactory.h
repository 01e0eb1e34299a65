// CGfxFactory: the sprite-handle table. Small integer handles name the
// game's sprites (0 to 7 the scene body of that index, 8 every kitten) and
// map to sprite files, read from "data/gfx/gfx_resources.xml":
//
//     <GfxFactory>
//       <Sprite handle="7" sprite_file="data/gfx/murr.xml"></Sprite>
//       <Sprite handle="8" sprite_file="data/gfx/kitten_01.xml"></Sprite>
//     </GfxFactory>
//
// Made on first use, deleted at process exit.
#ifndef MURRAK_BRIDGE_GFXFACTORY_H
#define MURRAK_BRIDGE_GFXFACTORY_H

#include <map>
#include <string>

#include "velk/designpatterns/singleton.h"
#include "velk/gfx/sprite/sprite.h"
#include "velk/utils/smartptr/smartptr.h"

namespace velk {
struct CXmlContext;
}  // namespace velk

namespace murrak {

class CGfxFactory : public velk::CSingleton<CGfxFactory>
{
public:
    // The file of handles that are not in the table.
    static const char* DefaultSpriteFile() { return "data/gui/close.gif"; }

    // The handle's file, or the default file (the table is not changed).
    std::string GetSpriteFile(int handle) const;
    // Inserts or replaces.
    void SetSpriteFile(int handle, const std::string& file);
    // A new sprite on the screen layer from the handle's file, for every
    // call; the smart pointer is its first holder.
    velk::CSmartPtr<velk::CSprite> GetSprite(int handle) const;
    void Clear() { mFiles.clear(); }

    // Reading: every child "Sprite" with both "handle" (a decimal integer)
    // and "sprite_file" sets that entry, in document order (a later
    // duplicate wins); other children are skipped, and so, with an
    // "[ERROR] " log line, is a handle that is no integer. Writing: one
    // "Sprite" per entry in ascending handle order.
    void Serialize(velk::CXmlContext* context);

private:
    std::map<int, std::string> mFiles;
};

// Parses the file with the engine's XML parser and reads the table from its
// root element, whatever its name. A missing or unreadable file leaves the
// table as it was (the parser logs why).
void LoadGfxResources(CGfxFactory* table, const std::string& fileName);

}  // namespace murrak

#endif
