// The XML element tree.
#include "velk/utils/xml/xmlnode.h"

#include <cassert>
#include <cstring>
#include <new>

#include "velk/utils/xml/xmlarena.h"
#include "velk/utils/xml/xmlentities.h"
#include "velk/utils/xml/xmlhandlerinterface.h"

namespace velk {

namespace {

// Keeps element trees whose nodes live on the heap or in the arena of a read tree, and takes them
// down without recursion. Lists, attribute names and given texts come from Memory(), so the same
// code serves both kinds of node. An arena node that comes to need cleanup beyond the arena must
// be listed there by the call that brings this about, because the root's destructor visits just
// the listed ones. Containers for attribute texts are made on first use, so even const getters can
// change a node.
const CAnyContainer& NoValue()
{
    // One shared object that lives on after the call, so a reference to it can be returned for any
    // missing attribute.
    static const CAnyContainer empty;
    return empty;
}

// Copies text to room and returns the copy.
std::string_view CopyTo(char* room, std::string_view text)
{
    if (!text.empty())
        std::memcpy(room, text.data(), text.size());
    // Even an empty text gets a pointer into room, not null: CXmlAttributeValue::IsText tells a
    // given text from a set container by that pointer.
    return std::string_view(room, text.size());
}

// Whether a string keeps its characters on the heap rather than inside
// itself.
bool HoldsHeapText(const std::string& text)
{
    // The capacity of a new empty string is taken as the room inside the object.
    return text.capacity() > std::string().capacity();
}

}  // namespace

std::string CXmlAttributeValue::GetText() const
{
    if (IsText())
        return std::string(mText);
    return mValue != nullptr ? CAnyContainerCast<std::string>(*mValue) : std::string();
}

CXmlNode::CXmlNode(std::string_view name) : mName(name) {}

CXmlNode::CXmlNode(std::string_view name, CXmlArena& arena)
    : mName(name), mArena(&arena), mFlags(kInArena)
{
    ListIfTextsLeftArena();
}

CXmlNode* CXmlNode::NewReadRoot(std::string_view name)
{
    auto* root = new CXmlNode(name);
    root->mArena = new CXmlArena;
    // The root does not get kInArena: it was made with new, so it is never listed, and as a child
    // in another tree it is deleted apart.
    root->mFlags = kOwnsArena;
    return root;
}

CXmlNode* CXmlNode::NewInArena(CXmlArena& arena, std::string_view name)
{
    void* room = arena.Allocate(sizeof(CXmlNode), alignof(CXmlNode));
    return new (room) CXmlNode(name, arena);
}

CXmlNode::~CXmlNode()
{
    // Nodes owned apart are emptied of what they own apart before they are
    // deleted, so no destructor below this one recurses.
    std::vector<CXmlNode*> doomed;
    GiveUpSeparateNodes(doomed);
    while (!doomed.empty()) {
        CXmlNode* node = doomed.back();
        doomed.pop_back();
        node->GiveUpSeparateNodes(doomed);
        delete node;
    }
    ReleaseMemory();
}

void CXmlNode::GiveUpSeparateNodes(std::vector<CXmlNode*>& doomed)
{
    for (std::uint32_t i = 0; i < mChildCount; ++i) {
        if (!SharesArena(mChildren[i]))
            doomed.push_back(mChildren[i]);
    }
    // With the count at zero, the node's own destructor, which calls this again, hands out no
    // child a second time.
    mChildCount = 0;
    if ((mFlags & kOwnsArena) == 0)
        return;
    // The elements of the arena with memory of their own; all others go
    // with the arena as they are.
    for (CXmlNode* listed : mArena->ListedForDestruction()) {
        // A listed element does not own the arena, so this call returns before the loop and goes
        // no deeper than one level.
        listed->GiveUpSeparateNodes(doomed);
        listed->~CXmlNode();
    }
    // A read root taken from doomed comes through here twice, once from the loop and once from its
    // own destructor; the cleared list keeps its elements from being destroyed again.
    mArena->ListedForDestruction().clear();
}

void CXmlNode::ReleaseMemory()
{
    CXmlArena* memory = Memory();
    for (std::size_t i = 0; i < mAttributes.Size(); ++i) {
        const CXmlAttributeValue& value = mAttributes.ValueAt(i);
        if (value.mValue != nullptr) {
            // The container was built with placement new, so its destructor is run by hand before
            // the room is given back.
            value.mValue->~CAnyContainer();
            XmlFree(memory, value.mValue);
        }
        // On the heap each attribute's name and text are one piece.
        if (memory == nullptr)
            XmlFree(nullptr, const_cast<char*>(mAttributes.KeyAt(i).data()));
    }
    mAttributes.Release(memory);
    if (mChildren != nullptr)
        XmlFree(memory, mChildren);
    mChildren = nullptr;
    mChildCapacity = 0;
    if ((mFlags & kOwnsArena) != 0) {
        // This comes last, since the attribute and child lists released above lie in the arena.
        delete mArena;
        mArena = nullptr;
        mFlags = 0;
    }
}

void CXmlNode::ListInArena() const
{
    // Only flags with kInArena and without kListedInArena pass: 1 goes on, 5 is listed already,
    // and 0 and 2 belong to nodes made with new, whose destructor runs anyway.
    if ((mFlags & (kInArena | kListedInArena)) != kInArena)
        return;
    mFlags |= kListedInArena;
    mArena->ListForDestruction(const_cast<CXmlNode*>(this));
}

// Has to follow every change of name or content. A node stays listed when a later text is short
// again.
void CXmlNode::ListIfTextsLeftArena() const
{
    if ((mFlags & (kInArena | kListedInArena)) == kInArena &&
        (HoldsHeapText(mName) || HoldsHeapText(mContent)))
        ListInArena();
}

void CXmlNode::SetName(std::string_view name)
{
    mName.assign(name.data(), name.size());
    ListIfTextsLeftArena();
}

void CXmlNode::SetContent(std::string_view text)
{
    if (text.find('&') == std::string_view::npos)
        mContent.assign(text.data(), text.size());
    else
        mContent = XmlDecodeContent(text);
    ListIfTextsLeftArena();
}

CXmlNode* CXmlNode::GetChild(int index) const
{
    if (index < 0 || index >= GetChildCount())
        return nullptr;
    return mChildren[index];
}

void CXmlNode::AddChild(CXmlNode* child)
{
    if (child == nullptr)
        return;
    child->mParent = this;
    AppendChildren(&child, 1);
    // The arena does not delete a child made with new; listing this node lets the root's
    // destructor find that child.
    if (!SharesArena(child))
        ListInArena();
}

void CXmlNode::AppendChildren(CXmlNode* const* first, std::size_t count)
{
    if (count == 0)
        return;
    const std::size_t needed = mChildCount + count;
    // Growing by one gives capacities 4, 8, 16. Three children handed over at once get a list of
    // exactly 3, and a fourth added later makes it 6.
    if (needed > mChildCapacity) {
        // A list that grows one child at a time doubles; the reader hands
        // each element its children at once.
        std::size_t capacity = count == 1 ? std::max<std::size_t>(4, 2 * mChildCapacity) : needed;
        capacity = std::max(capacity, needed);
        auto** children = static_cast<CXmlNode**>(
            XmlAllocate(Memory(), capacity * sizeof(CXmlNode*), alignof(CXmlNode*)));
        if (mChildCount > 0)
            std::memcpy(children, mChildren, mChildCount * sizeof(CXmlNode*));
        if (mChildren != nullptr)
            XmlFree(Memory(), mChildren);
        mChildren = children;
        mChildCapacity = static_cast<std::uint32_t>(capacity);
    }
    std::memcpy(mChildren + mChildCount, first, count * sizeof(CXmlNode*));
    mChildCount = static_cast<std::uint32_t>(needed);
}

std::string CXmlNode::GetAttributeName(int index) const
{
    if (index < 0 || index >= GetAttributeCount())
        return std::string();
    return std::string(mAttributes.KeyAt(static_cast<std::size_t>(index)));
}

const CAnyContainer& CXmlNode::ValueOf(const CXmlAttributeValue& value) const
{
    // The container gets a piece of its own and is kept, so later calls return the same object.
    // The text stays as well, and GetText still gives it as it was read.
    if (value.mValue == nullptr) {
        void* room = XmlAllocate(Memory(), sizeof(CAnyContainer), alignof(CAnyContainer));
        value.mValue = new (room) CAnyContainer(std::string(value.mText));
        ListInArena();
    }
    return *value.mValue;
}

const CAnyContainer& CXmlNode::GetAttributeValue(int index) const
{
    if (index < 0 || index >= GetAttributeCount())
        return NoValue();
    return ValueOf(mAttributes.ValueAt(static_cast<std::size_t>(index)));
}

const CAnyContainer& CXmlNode::GetAttribute(std::string_view name) const
{
    const CXmlAttributeValue* value = mAttributes.Find(name);
    return value == nullptr ? NoValue() : ValueOf(*value);
}

void CXmlNode::SetAttribute(std::string_view name, const CAnyContainer& value)
{
    if (mAttributes.Has(name))
        return;
    // At least one byte, so that a heap node's name always has a piece of
    // its own to give back.
    char* room = static_cast<char*>(XmlAllocate(Memory(), std::max<std::size_t>(name.size(), 1), 1));
    void* valueRoom = XmlAllocate(Memory(), sizeof(CAnyContainer), alignof(CAnyContainer));
    mAttributes.Insert(Memory(), CopyTo(room, name), new (valueRoom) CAnyContainer(value));
    // Giving the arena back would not run the container's destructor, so the node must be listed.
    ListInArena();
}

void CXmlNode::SetAttributeText(std::string_view name, std::string_view text)
{
    if (mAttributes.Has(name))
        return;
    // Name and text share one piece, "id" and "42" as "id42". The name comes first because
    // ReleaseMemory frees a heap piece through the name's pointer.
    char* room = static_cast<char*>(
        XmlAllocate(Memory(), std::max<std::size_t>(name.size() + text.size(), 1), 1));
    mAttributes.Insert(Memory(), CopyTo(room, name), CopyTo(room + name.size(), text));
}

void CXmlNode::SetReadAttributes(const CXmlAttributes& attributes)
{
    if (attributes.empty())
        return;
    // The reader makes every node in the arena of its tree.
    CXmlArena* memory = Memory();
    assert(memory != nullptr);
    mAttributes.Reserve(memory, mAttributes.Size() + attributes.size());
    // Names and texts mostly lie close together in the tag's text: then
    // the stretch that holds them all is copied at once.
    std::size_t bytes = 0;
    const char* low = nullptr;
    const char* high = nullptr;
    auto cover = [&low, &high](std::string_view text) {
        // An empty text may view no memory at all, so it must not move the bounds.
        if (text.empty())
            return;
        low = low == nullptr ? text.data() : std::min(low, text.data());
        high = std::max(high, text.data() + text.size());
    };
    for (const CXmlAttribute& attribute : attributes) {
        bytes += attribute.name.size() + attribute.value.size();
        cover(attribute.name);
        cover(attribute.value);
    }
    const std::size_t stretch = static_cast<std::size_t>(high - low);
    // The copy may waste some room on quotes and blanks, within a limit. For id="7" name="x" the
    // stretch is 14 characters and bytes is 8, so 14 is under 32 and one copy does. With 100
    // blanks between the two the stretch is 113, and the texts are copied one by one.
    if (stretch <= 2 * bytes + 16) {
        char* room = static_cast<char*>(memory->Allocate(stretch, 1));
        std::memcpy(room, low, stretch);
        auto moved = [room, low](std::string_view text) {
            // An empty value still points into room, so that it counts as given text.
            return text.empty() ? std::string_view(room, 0)
                                : std::string_view(room + (text.data() - low), text.size());
        };
        // The input is sorted and unique, so each name is greater than the ones before it.
        for (const CXmlAttribute& attribute : attributes)
            mAttributes.AppendGreatest(memory, moved(attribute.name), moved(attribute.value));
        return;
    }
    // Packed end to end, the texts fill exactly this many bytes.
    char* room = static_cast<char*>(memory->Allocate(bytes, 1));
    for (const CXmlAttribute& attribute : attributes) {
        const std::string_view name = CopyTo(room, attribute.name);
        room += name.size();
        const std::string_view text = CopyTo(room, attribute.value);
        room += text.size();
        mAttributes.AppendGreatest(memory, name, text);
    }
}

}  // namespace velk
