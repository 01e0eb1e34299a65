// The tree builder: turns the parser's events into a CXmlNode tree. The
// first element becomes the root; the last run of text inside an element
// becomes its content (entities decoded).
//
//     CXmlHandler handler;
//     CXmlParser parser(&handler);
//     parser.ParseFile("data/gfx/kitten.xml");
//     std::unique_ptr<CXmlNode> root(handler.GetRoot());  // null: nothing read
//
// The builder does not own the tree: whoever takes GetRoot deletes it. An end
// tag with no element open is ignored; a second top-level element and all
// inside it are dropped.
#ifndef VELK_UTILS_XML_XMLHANDLER_H
#define VELK_UTILS_XML_XMLHANDLER_H

#include "velk/utils/xml/xmlhandlerinterface.h"

namespace velk {

class CXmlHandler : public CXmlHandlerInterface
{
public:
    // Forgets any tree of an earlier document (it is not deleted).
    void StartDocument() override;
    void Characters(const std::string& text) override;
    void StartElement(const std::string& name, const CXmlAttributes& attributes) override;
    // Closes the innermost open element; the name is not compared.
    void EndElement(const std::string& name) override;

    // The root of the tree, null when no element was read. Not owned.
    virtual CXmlNode* GetRoot() const { return mRoot; }

private:
    CXmlNode* mRoot = nullptr;     // not owned (handed to the caller)
    CXmlNode* mCurrent = nullptr;  // the innermost open element, in mRoot's tree
    int mDroppedDepth = 0;         // open elements of a dropped top-level element
};

}  // namespace velk

#endif
