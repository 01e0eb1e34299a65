// The tree builder of the XML reader.
#include "velk/utils/xml/xmlhandler.h"

namespace velk {

void CXmlHandler::StartDocument()
{
    mRoot = nullptr;
    mCurrent = nullptr;
    mDroppedDepth = 0;
}

void CXmlHandler::Characters(const std::string& text)
{
    if (mCurrent != nullptr && mDroppedDepth == 0)
        mCurrent->SetContent(text);
}

void CXmlHandler::StartElement(const std::string& name, const CXmlAttributes& attributes)
{
    if (mDroppedDepth > 0 || (mRoot != nullptr && mCurrent == nullptr)) {
        ++mDroppedDepth;
        return;
    }
    auto* node = new CXmlNode(name);
    for (const auto& [attributeName, value] : attributes)
        node->SetAttribute(attributeName, value);
    if (mRoot == nullptr)
        mRoot = node;
    else
        mCurrent->AddChild(node);
    mCurrent = node;
}

void CXmlHandler::EndElement(const std::string& name)
{
    (void)name;
    if (mDroppedDepth > 0)
        --mDroppedDepth;
    else if (mCurrent != nullptr)
        mCurrent = mCurrent->GetParent();
}

}  // namespace velk
