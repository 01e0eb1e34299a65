// The sprite-handle table and its XML form.
#include "game/bridge/gfxfactory.h"

#include <memory>

#include "velk/gfx/sprite/sprite.h"
#include "velk/gfx/sprite/spritefactory.h"
#include "velk/utils/log/log.h"
#include "velk/utils/string/stringstream.h"
#include "velk/utils/xml/xmlcontext.h"
#include "velk/utils/xml/xmlfile.h"
#include "velk/utils/xml/xmlnode.h"
#include "velk/utils/xml/xmlserialize.h"

namespace murrak {

// Looks the handle up with find, so asking for an unknown handle adds no entry that Serialize
// would later write out. The default stands in just for absent handles: an entry set to an empty
// file name comes back empty.
std::string CGfxFactory::GetSpriteFile(int handle) const
{
    const auto entry = mFiles.find(handle);
    return entry != mFiles.end() ? entry->second : std::string(DefaultSpriteFile());
}

void CGfxFactory::SetSpriteFile(int handle, const std::string& file)
{
    mFiles[handle] = file;
}

// An unknown handle does not fail here; it loads the default file through GetSpriteFile.
velk::CSmartPtr<velk::CSprite> CGfxFactory::GetSprite(int handle) const
{
    return velk::CSpriteFactory::GetSingletonPtr()->LoadSprite(GetSpriteFile(handle));
}

// Reading merges into the table without clearing it, so entries the document does not name
// survive. A null context or current node leaves the table untouched.
void CGfxFactory::Serialize(velk::CXmlContext* context)
{
    if (context == nullptr || context->current == nullptr)
        return;
    if (context->IsWriting()) {
        for (const auto& [handle, file] : mFiles) {
            context->SetSource(__FILE__, __LINE__);
            auto* element = new velk::CXmlNode("Sprite");
            element->SetAttribute("handle", velk::CAnyContainer(handle));
            element->SetAttribute("sprite_file", velk::CAnyContainer(file));
            context->current->AddChild(element);
        }
        return;
    }
    const velk::CXmlNode& root = *context->current;
    for (int i = 0; i < root.GetChildCount(); ++i) {
        context->SetSource(__FILE__, __LINE__);
        const velk::CXmlNode& child = *root.GetChild(i);
        if (child.GetName() != "Sprite" || !child.HasAttribute("handle") ||
            !child.HasAttribute("sprite_file"))
            continue;
        const std::string handleText = child.GetAttribute("handle").GetString();
        int handle = 0;
        // The skip matters because handle starts at 0, itself a valid handle: without it, a text
        // such as "abc" could overwrite entry 0.
        if (!velk::ConvertFromString(handleText, handle)) {
            velk::CLog::GetSingletonPtr()->Error()
                << "[ERROR] CGfxFactory: the handle \"" << handleText
                << "\" is no number, sprite skipped" << std::endl;
            continue;
        }
        mFiles[handle] = child.GetAttribute("sprite_file").GetString();
    }
}

// Files loaded one after another add up, the later one winning for a shared handle; call Clear
// first for a fresh table.
void LoadGfxResources(CGfxFactory* table, const std::string& fileName)
{
    if (table == nullptr)
        return;
    std::unique_ptr<velk::CXmlNode> root = velk::XmlReadFile(fileName);
    velk::XmlLoadFromNode(root.get(), *table);
}

}  // namespace murrak
