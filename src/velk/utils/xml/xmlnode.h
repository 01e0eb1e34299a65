// One element of an XML tree: a name, one text content, attributes in
// insertion order and owned children in document order. The reader builds
// trees of these (xmlhandler.h), the writer prints them (xmlstreamhandler.h)
// and serialisation reads and fills them (xmlserialize.h).
#ifndef VELK_UTILS_XML_XMLNODE_H
#define VELK_UTILS_XML_XMLNODE_H

#include <map>
#include <string>
#include <vector>

#include "velk/utils/containers/anycontainer/anycontainer.h"
#include "velk/utils/xml/orderedmap.h"

namespace velk {

// Attributes as the parser hands them over and the writer prints them:
// sorted by name in byte order.
using CXmlAttributes = std::map<std::string, CAnyContainer>;

class CXmlNode
{
public:
    explicit CXmlNode(const std::string& name = std::string());
    // Deletes the whole subtree; any depth is fine (no recursion).
    ~CXmlNode();

    CXmlNode(const CXmlNode&) = delete;
    CXmlNode& operator=(const CXmlNode&) = delete;

    const std::string& GetName() const { return mName; }
    void SetName(const std::string& name) { mName = name; }

    // The text, stored with its entities decoded (XmlDecodeContent), by the
    // reader and by code alike; the writer escapes it again.
    const std::string& GetContent() const { return mContent; }
    void SetContent(const std::string& text);

    // Not owned; null for a root.
    CXmlNode* GetParent() const { return mParent; }
    void SetParent(CXmlNode* parent) { mParent = parent; }

    int GetChildCount() const { return static_cast<int>(mChildren.size()); }
    // The child at index, null when there is none.
    CXmlNode* GetChild(int index) const;
    // Takes ownership of child (null is ignored) and makes this its parent.
    void AddChild(CXmlNode* child);

    int GetAttributeCount() const { return static_cast<int>(mAttributes.Size()); }
    // The name inserted at position index; "" when there is none.
    std::string GetAttributeName(int index) const;
    // The value inserted at position index; an empty container when there
    // is none.
    const CAnyContainer& GetAttributeValue(int index) const;
    bool HasAttribute(const std::string& name) const { return mAttributes.Has(name); }
    // The value of the attribute; an empty container when it is missing.
    const CAnyContainer& GetAttribute(const std::string& name) const;
    // Adds the attribute unless the name is present: the first value stays.
    // The value is shared with the caller's container.
    void SetAttribute(const std::string& name, const CAnyContainer& value);
    // The attributes sorted by name (values shared, not moved).
    CXmlAttributes GetSortedAttributes() const;

private:
    CXmlNode* mParent = nullptr;  // not owned
    std::string mName;
    std::string mContent;
    std::vector<CXmlNode*> mChildren;  // owned
    COrderedMap<std::string, CAnyContainer> mAttributes;
};

}  // namespace velk

#endif
