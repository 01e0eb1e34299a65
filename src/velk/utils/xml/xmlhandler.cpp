// The tree builder of the XML reader.
#include "velk/utils/xml/xmlhandler.h"

#include "velk/utils/xml/xmlarena.h"

namespace velk {

// Builds the element tree from the parser's events. Each start tag makes a node and notes where
// that node's children will begin in one shared list; the end tag hands this tail of the list to
// the node and steps back to its parent. Elements still open when the document ends, or when the
// root is asked for, get their children from the same list.
void CXmlHandler::StartDocument()
{
    mRoot = nullptr;
    mCurrent = nullptr;
    mDroppedDepth = 0;
    mChildren.clear();
    mFirstChild.clear();
}

void CXmlHandler::EndDocument()
{
    GiveOpenElementsTheirChildren();
}

void CXmlHandler::Characters(std::string_view text)
{
    if (mCurrent != nullptr && mDroppedDepth == 0)
        mCurrent->SetContent(text);
}

void CXmlHandler::StartElement(std::string_view name, const CXmlAttributes& attributes)
{
    if (mDroppedDepth > 0 || (mRoot != nullptr && mCurrent == nullptr)) {
        ++mDroppedDepth;
        return;
    }
    CXmlNode* node;
    if (mRoot == nullptr) {
        node = mRoot = CXmlNode::NewReadRoot(name);
    } else {
        node = CXmlNode::NewInArena(*mRoot->mArena, name);
        // AppendChildren does not set parents, so the link is made here; EndElement needs it to
        // find its way back up.
        node->mParent = mCurrent;
        mChildren.push_back(node);
    }
    node->SetReadAttributes(attributes);
    // The node is already in the list, so its children begin behind it: with a in the root and b
    // in a, the list is [a, b] and the starts are 0, 1 and 2; closing a takes everything from 1
    // on, which is b.
    mFirstChild.push_back(mChildren.size());
    mCurrent = node;
}

void CXmlHandler::EndElement(std::string_view name)
{
    (void)name;
    if (mDroppedDepth > 0) {
        --mDroppedDepth;
        return;
    }
    if (mCurrent == nullptr)
        return;
    const std::size_t first = mFirstChild.back();
    if (first < mChildren.size()) {
        mCurrent->AppendChildren(mChildren.data() + first, mChildren.size() - first);
        mChildren.resize(first);
    }
    mFirstChild.pop_back();
    // This becomes null when the root closes, which is how StartElement recognises a second
    // top-level element.
    mCurrent = mCurrent->GetParent();
}

CXmlNode* CXmlHandler::GetRoot() const
{
    GiveOpenElementsTheirChildren();
    return mRoot;
}

void CXmlHandler::GiveOpenElementsTheirChildren() const
{
    // Innermost first; every open element keeps collecting from the now
    // empty list, so later children still reach the right element.
    CXmlNode* element = mCurrent;
    // A repeated call finds the list empty and adds nothing, so GetRoot can follow EndDocument.
    for (std::size_t level = mFirstChild.size(); level > 0 && element != nullptr; --level) {
        const std::size_t first = mFirstChild[level - 1];
        element->AppendChildren(mChildren.data() + first, mChildren.size() - first);
        mChildren.resize(first);
        mFirstChild[level - 1] = 0;
        element = element->GetParent();
    }
    mChildren.clear();
}

}  // namespace velk
