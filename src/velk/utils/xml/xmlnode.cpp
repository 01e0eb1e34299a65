// The XML element tree.
#include "velk/utils/xml/xmlnode.h"

#include <cstring>
#include <new>

#include "velk/utils/xml/xmlarena.h"
#include "velk/utils/xml/xmlentities.h"
#include "velk/utils/xml/xmlhandlerinterface.h"

namespace velk {

namespace {

const CAnyContainer& NoValue()
{
    // One shared object, so that a missing attribute can be answered by reference without a
    // dangling temporary.
    static const CAnyContainer empty;
    return empty;
}

// Copies text to room and returns the copy; an empty text may have no
// memory at all.
std::string_view CopyTo(char* room, std::string_view text)
{
    if (!text.empty())
        std::memcpy(room, text.data(), text.size());
    return std::string_view(room, text.size());
}

}  // namespace

const CAnyContainer& CXmlAttributeValue::GetValue() const
{
    if (!mValue)
        mValue = std::make_unique<CAnyContainer>(std::string(mText));
    return *mValue;
}

std::string CXmlAttributeValue::GetText() const
{
    // mValue cannot tell the two kinds apart, since GetValue fills it for read text as well;
    // mSetValue does.
    return mSetValue ? CAnyContainerCast<std::string>(*mValue) : std::string(mText);
}

CXmlNode::CXmlNode(std::string_view name)
    : mName(name), mChildren(std::pmr::new_delete_resource())
{
}

// Both lists take their memory from the arena, and mInArena tells Free not to give the node itself
// to delete.
CXmlNode::CXmlNode(std::string_view name, CXmlArena& arena)
    : mName(name), mChildren(&arena), mAttributes(&arena), mInArena(true)
{
}

CXmlNode::~CXmlNode()
{
    if (mChildren.empty())
        return;
    // Each node is emptied of its children before it is freed, so no
    // destructor below this one recurses. Roots of read trees that were
    // added as children go last: their arenas hold nodes still listed.
    std::vector<CXmlNode*> doomed(mChildren.begin(), mChildren.end());
    std::vector<CXmlNode*> arenaOwners;
    mChildren.clear();
    while (!doomed.empty()) {
        CXmlNode* node = doomed.back();
        doomed.pop_back();
        // The grandchildren move to the work list first, so the destructor run by Free finds no
        // children and returns at once. The stack therefore stays flat however deep the tree is.
        doomed.insert(doomed.end(), node->mChildren.begin(), node->mChildren.end());
        node->mChildren.clear();
        if (node->mArena)
            arenaOwners.push_back(node);
        else
            Free(node);
    }
    for (CXmlNode* owner : arenaOwners)
        Free(owner);
}

CXmlNode* CXmlNode::NewInArena(CXmlArena& arena, std::string_view name)
{
    void* room = arena.allocate(sizeof(CXmlNode), alignof(CXmlNode));
    return new (room) CXmlNode(name, arena);
}

CXmlArena& CXmlNode::OwnArena()
{
    if (!mArena)
        mArena = std::make_unique<CXmlArena>();
    return *mArena;
}

void CXmlNode::Free(CXmlNode* node)
{
    // The memory goes with the arena, but the destructor must run all the same: strings and
    // attribute containers can hold heap memory of their own.
    if (node->mInArena)
        node->~CXmlNode();
    else
        delete node;
}

void CXmlNode::SetContent(std::string_view text)
{
    if (text.find('&') == std::string_view::npos)
        mContent.assign(text.data(), text.size());
    else
        mContent = XmlDecodeContent(text);
}

CXmlNode* CXmlNode::GetChild(int index) const
{
    if (index < 0 || index >= GetChildCount())
        return nullptr;
    return mChildren[static_cast<std::size_t>(index)];
}

void CXmlNode::AddChild(CXmlNode* child)
{
    if (child == nullptr)
        return;
    // A former parent is not told: a child still in another node's list would be deleted twice.
    child->mParent = this;
    mChildren.push_back(child);
}

void CXmlNode::AppendChildren(CXmlNode* const* first, std::size_t count)
{
    // Leaves mParent alone; CXmlHandler sets it when it makes the node.
    mChildren.insert(mChildren.end(), first, first + count);
}

std::string CXmlNode::GetAttributeName(int index) const
{
    if (index < 0 || index >= GetAttributeCount())
        return std::string();
    return std::string(mAttributes.KeyAt(static_cast<std::size_t>(index)));
}

const CAnyContainer& CXmlNode::GetAttributeValue(int index) const
{
    if (index < 0 || index >= GetAttributeCount())
        return NoValue();
    return mAttributes.ValueAt(static_cast<std::size_t>(index)).GetValue();
}

const CAnyContainer& CXmlNode::GetAttribute(std::string_view name) const
{
    const CXmlAttributeValue* value = mAttributes.Find(name);
    return value == nullptr ? NoValue() : value->GetValue();
}

char* CXmlNode::TakeTextRoom(std::size_t bytes)
{
    // The resource of mChildren is the arena given to the constructor. Otherwise each text gets
    // its own array, which stays put when mOwnedTexts grows, so the views in mAttributes remain
    // valid.
    if (mInArena)
        return static_cast<char*>(mChildren.get_allocator().resource()->allocate(bytes, 1));
    mOwnedTexts.emplace_back(new char[bytes]);
    return mOwnedTexts.back().get();
}

void CXmlNode::SetAttribute(std::string_view name, const CAnyContainer& value)
{
    // Checked before any room is taken, so a repeated name costs no memory.
    if (mAttributes.Has(name))
        return;
    mAttributes.Insert(CopyTo(TakeTextRoom(name.size()), name), value);
}

void CXmlNode::SetReadAttributes(const CXmlAttributes& attributes)
{
    // All names and texts of the tag in one piece of memory.
    std::size_t bytes = 0;
    for (const CXmlAttribute& attribute : attributes)
        bytes += attribute.name.size() + attribute.value.size();
    // For a="12" and id="x" this is 6 bytes, filled as "a12idx"; room moves on by the length of
    // each piece.
    char* room = TakeTextRoom(bytes);
    mAttributes.Reserve(mAttributes.Size() + attributes.size());
    for (const CXmlAttribute& attribute : attributes) {
        const std::string_view name = CopyTo(room, attribute.name);
        room += name.size();
        const std::string_view text = CopyTo(room, attribute.value);
        room += text.size();
        // Fits only because the names come sorted and unique and CXmlHandler calls this on a new
        // node, which has no attributes yet.
        mAttributes.AppendGreatest(name, text);
    }
}

void CXmlNode::SetAttributeText(std::string_view name, std::string_view text)
{
    if (mAttributes.Has(name))
        return;
    char* room = TakeTextRoom(name.size() + text.size());
    // Name and text get separate parts of the room, so the order in which the two copies are made
    // does not matter.
    mAttributes.Insert(CopyTo(room, name), CopyTo(room + name.size(), text));
}

}  // namespace velk
