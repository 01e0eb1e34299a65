// One element of an XML tree: a name, one text content, attributes in
// insertion order and owned children in document order. The reader builds
// trees of these (xmlhandler.h), the writer prints them (xmlstreamhandler.h)
// and serialisation reads and fills them (xmlserialize.h).
//
// An attribute read from a file is kept as its text; the any container that
// GetAttribute and GetAttributeValue hand out is made from that text the
// first time it is asked for, and kept with the attribute. The elements of a
// read tree below its root live in an arena that the root owns (see
// CXmlArena), so deleting the root frees them in a few steps.
#ifndef VELK_UTILS_XML_XMLNODE_H
#define VELK_UTILS_XML_XMLNODE_H

#include <memory>
#include <memory_resource>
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
// code set it with. Either way GetValue gives a container (made from the
// text on first use) and GetText the text the writer prints. The text's
// memory belongs to the node that holds the attribute.
class CXmlAttributeValue
{
public:
    explicit CXmlAttributeValue(std::string_view text) : mText(text) {}
    explicit CXmlAttributeValue(const CAnyContainer& value)
        : mValue(std::make_unique<CAnyContainer>(value)), mSetValue(true)
    {
    }

    const CAnyContainer& GetValue() const;
    // The text form: the text given, or the set value as a string.
    std::string GetText() const;
    // Whether the value was given as text (then GetGivenText is it).
    bool IsText() const { return !mSetValue; }
    std::string_view GetGivenText() const { return mText; }

private:
    std::string_view mText;                         // given text; "" for a set value
    mutable std::unique_ptr<CAnyContainer> mValue;  // made on first GetValue
    bool mSetValue = false;                         // set from a container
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
    void SetName(std::string_view name) { mName.assign(name.data(), name.size()); }

    // The text, stored with its entities decoded (XmlDecodeContent), by the
    // reader and by code alike; the writer escapes it again.
    const std::string& GetContent() const { return mContent; }
    void SetContent(std::string_view text);

    // Not owned; null for a root.
    CXmlNode* GetParent() const { return mParent; }
    void SetParent(CXmlNode* parent) { mParent = parent; }

    int GetChildCount() const { return static_cast<int>(mChildren.size()); }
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

    CXmlNode(std::string_view name, CXmlArena& arena);
    // A node cut from the arena of the tree whose root owns it; its lists
    // of children and attributes live there too.
    static CXmlNode* NewInArena(CXmlArena& arena, std::string_view name);
    // Makes this node, a root made with new, the owner of an arena.
    CXmlArena& OwnArena();
    // The reader's attributes, which come sorted by name and unique.
    void SetReadAttributes(const CXmlAttributes& attributes);
    // Appends children already parented to this node.
    void AppendChildren(CXmlNode* const* first, std::size_t count);
    // Frees node, made with new or in an arena.
    static void Free(CXmlNode* node);
    // Room for bytes characters in this node's memory.
    char* TakeTextRoom(std::size_t bytes);

    CXmlNode* mParent = nullptr;  // not owned
    std::string mName;
    std::string mContent;
    std::pmr::vector<CXmlNode*> mChildren;  // owned
    // Names and given texts view memory of this node: in the arena, or for
    // a node made with new, in mOwnedTexts.
    COrderedMap<std::string_view, CXmlAttributeValue> mAttributes;
    std::vector<std::unique_ptr<char[]>> mOwnedTexts;
    std::unique_ptr<CXmlArena> mArena;  // the memory of the nodes below a read root
    bool mInArena = false;              // cut from an arena, not made with new
};

}  // namespace velk

#endif
