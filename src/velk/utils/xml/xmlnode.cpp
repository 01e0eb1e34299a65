// The XML element tree.
#include "velk/utils/xml/xmlnode.h"

#include "velk/utils/xml/xmlentities.h"

namespace velk {

namespace {

const CAnyContainer& NoValue()
{
    static const CAnyContainer empty;
    return empty;
}

}  // namespace

CXmlNode::CXmlNode(const std::string& name) : mName(name) {}

CXmlNode::~CXmlNode()
{
    // Each node is emptied of its children before it is deleted, so no
    // destructor below this one recurses.
    std::vector<CXmlNode*> doomed;
    doomed.swap(mChildren);
    while (!doomed.empty()) {
        CXmlNode* node = doomed.back();
        doomed.pop_back();
        doomed.insert(doomed.end(), node->mChildren.begin(), node->mChildren.end());
        node->mChildren.clear();
        delete node;
    }
}

void CXmlNode::SetContent(const std::string& text)
{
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
    child->mParent = this;
    mChildren.push_back(child);
}

std::string CXmlNode::GetAttributeName(int index) const
{
    if (index < 0 || index >= GetAttributeCount())
        return std::string();
    return mAttributes.KeyAt(static_cast<std::size_t>(index));
}

const CAnyContainer& CXmlNode::GetAttributeValue(int index) const
{
    if (index < 0 || index >= GetAttributeCount())
        return NoValue();
    return mAttributes.ValueAt(static_cast<std::size_t>(index));
}

const CAnyContainer& CXmlNode::GetAttribute(const std::string& name) const
{
    const CAnyContainer* value = mAttributes.Find(name);
    return value == nullptr ? NoValue() : *value;
}

void CXmlNode::SetAttribute(const std::string& name, const CAnyContainer& value)
{
    mAttributes.Insert(name, value);
}

CXmlAttributes CXmlNode::GetSortedAttributes() const
{
    CXmlAttributes sorted;
    for (std::size_t i = 0; i < mAttributes.Size(); ++i)
        sorted.emplace(mAttributes.KeyAt(i), mAttributes.ValueAt(i));
    return sorted;
}

}  // namespace velk
