// One element of an XML tree: a name, one text content, attributes in
// insertion order and owned children in document order. The reader builds
// trees of these (xmlhandler.h), the writer prints them (xmlstreamhandler.h)
// and serialisation reads and fills them (xmlserialize.h).
//
// An attribute read from a file is kept as its text; the any container that
// GetAttribute and GetAttributeValue hand out is made from that text the
// first time it is asked for, and kept with the attribute.
//
// Memory: the root of a read tree owns an arena (CXmlArena) from which the
// elements below it, every list of children and attributes and the
// attribute texts are cut. Deleting that root gives the arena back whole:
// only the elements that came to hold memory outside it (a name or text too
// long to be kept inside the string, an attribute's container, a child made
// apart with new) are destroyed one by one, and no walk over the tree is
// made. Elements made with new keep their lists on the heap and free them.
#ifndef VELK_UTILS_XML_XMLNODE_H
#define VELK_UTILS_XML_XMLNODE_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "velk/utils/containers/anycontainer/anycontainer.h"
#include "velk/utils/xml/orderedmap.h"

namespace velk {

class CXmlArena;
struct CXmlAttribute;
using CXmlAttributes = std::vector<CXmlAttribute>;

// The value of one attribute: the text it was read with, or the container
// code set it with. The text's memory, and the container, belong to the
// node that holds the attribute, which makes the container from the text on
// first use.
class CXmlAttributeValue
{
public:
    explicit CXmlAttributeValue(std::string_view text) : mText(text) {}
    explicit CXmlAttributeValue(CAnyContainer* value) : mValue(value) {}

    // Whether the value was given as text (then GetGivenText is it).
    bool IsText() const { return mText.data() != nullptr; }
    std::string_view GetGivenText() const { return mText; }
    // The text form: the text given, or the set value as a string.
    std::string GetText() const;

private:
    friend class CXmlNode;

    std::string_view mText;                   // given text; no data for a set value
    mutable CAnyContainer* mValue = nullptr;  // the node's; made on first use for a text
};

class CXmlNode
{
public:
    explicit CXmlNode(std::string_view name = std::string_view());
    // Deletes the whole subtree; any depth is fine (no recursion).
    ~CXmlNode();

    CXmlNode(const CXmlNode&) = delete;
    CXmlNode& operator=(const CXmlNode&) = delete;

    const std::string& GetName() const { return mName; }
    void SetName(std::string_view name);

    // The text, stored with its entities decoded (XmlDecodeContent), by the
    // reader and by code alike; the writer escapes it again.
    const std::string& GetContent() const { return mContent; }
    void SetContent(std::string_view text);

    // Not owned; null for a root.
    CXmlNode* GetParent() const { return mParent; }
    void SetParent(CXmlNode* parent) { mParent = parent; }

    int GetChildCount() const { return static_cast<int>(mChildCount); }
    // The child at index, null when there is none.
    CXmlNode* GetChild(int index) const;
    // Takes ownership of child (null is ignored) and makes this its parent.
    // The child must have been made with new (or be the root of a read
    // tree).
    void AddChild(CXmlNode* child);

    int GetAttributeCount() const { return static_cast<int>(mAttributes.Size()); }
    // The name inserted at position index; "" when there is none.
    std::string GetAttributeName(int index) const;
    // The value inserted at position index; an empty container when there
    // is none. Valid while the node lives.
    const CAnyContainer& GetAttributeValue(int index) const;
    bool HasAttribute(std::string_view name) const { return mAttributes.Has(name); }
    // The value of the attribute; an empty container when it is missing.
    // Valid while the node lives.
    const CAnyContainer& GetAttribute(std::string_view name) const;
    // Adds the attribute unless the name is present: the first value stays.
    // The node's copy takes the value over (see CAnyContainer).
    void SetAttribute(std::string_view name, const CAnyContainer& value);
    // Adds an attribute by its text, as the reader does; the same rule.
    void SetAttributeText(std::string_view name, std::string_view text);
    // The attributes for the writer, in insertion order.
    const COrderedMap<std::string_view, CXmlAttributeValue>& GetAttributes() const
    {
        return mAttributes;
    }

private:
    friend class CXmlHandler;

    enum : std::uint8_t {
        kInArena = 1,         // cut from mArena, never deleted by itself
        kOwnsArena = 2,       // the root of a read tree: mArena goes with it
        kListedInArena = 4,   // in mArena's list of elements to destroy
    };

    CXmlNode(std::string_view name, CXmlArena& arena);
    // The root of a read tree, made with new, with an arena of its own.
    static CXmlNode* NewReadRoot(std::string_view name);
    // An element cut from the arena of the tree that it belongs to.
    static CXmlNode* NewInArena(CXmlArena& arena, std::string_view name);
    // The reader's attributes, which come sorted by name and unique, on a
    // node made by NewReadRoot or NewInArena.
    void SetReadAttributes(const CXmlAttributes& attributes);
    // Appends children already parented to this node.
    void AppendChildren(CXmlNode* const* first, std::size_t count);

    // Where this node's lists and texts live: its arena, null for the heap.
    CXmlArena* Memory() const { return mArena; }
    // Whether child was cut from the same arena as this node's lists, and
    // so goes with that arena rather than being deleted apart.
    bool SharesArena(const CXmlNode* child) const
    {
        return mArena != nullptr && (child->mFlags & kInArena) != 0 && child->mArena == mArena;
    }
    // An element in an arena that comes to hold memory outside it gets
    // listed there, once, to be destroyed with it.
    void ListInArena() const;
    void ListIfTextsLeftArena() const;
    // Moves the nodes that this node owns apart from its arena (children
    // made with new, and for the root of a read tree those of every listed
    // element, which are then destroyed) to doomed.
    void GiveUpSeparateNodes(std::vector<CXmlNode*>& doomed);
    // Destroys the attribute containers and gives back heap lists, texts
    // and an owned arena.
    void ReleaseMemory();
    // The container of an attribute, made from its text on first use.
    const CAnyContainer& ValueOf(const CXmlAttributeValue& value) const;

    CXmlNode* mParent = nullptr;  // not owned
    std::string mName;
    std::string mContent;
    CXmlNode** mChildren = nullptr;  // owned, mChildCount of mChildCapacity used
    std::uint32_t mChildCount = 0;
    std::uint32_t mChildCapacity = 0;
    // Names and given texts are copies in this node's memory.
    COrderedMap<std::string_view, CXmlAttributeValue> mAttributes;
    CXmlArena* mArena = nullptr;  // the arena of this node's tree, if any
    mutable std::uint8_t mFlags = 0;
};

}  // namespace velk

#endif
