// The tree builder: turns the parser's events into a CXmlNode tree. The
// first element becomes the root; the last run of text inside an element
// becomes its content (entities decoded).
//
//     CXmlHandler handler;
//     CXmlParser parser(&handler);
//     parser.ParseFile("data/gfx/kitten.xml");
//     std::unique_ptr<CXmlNode> root(handler.GetRoot());  // null: nothing read
//
// The builder does not own the tree: whoever takes GetRoot deletes it. The
// root is made with new and owns the arena of the elements below it. An end
// tag with no element open is ignored; a second top-level element and all
// inside it are dropped.
#ifndef VELK_UTILS_XML_XMLHANDLER_H
#define VELK_UTILS_XML_XMLHANDLER_H

#include <cstddef>
#include <vector>

#include "velk/utils/xml/xmlhandlerinterface.h"

namespace velk {

class CXmlHandler : public CXmlHandlerInterface
{
public:
    // Forgets any tree of an earlier document (it is not deleted).
    void StartDocument() override;
    void EndDocument() override;
    void Characters(std::string_view text) override;
    void StartElement(std::string_view name, const CXmlAttributes& attributes) override;
    // Closes the innermost open element; the name is not compared.
    void EndElement(std::string_view name) override;

    // The root of the tree, null when no element was read. Not owned. The
    // tree is complete: elements still open are given what they hold.
    virtual CXmlNode* GetRoot() const;

private:
    // Hands every open element the children collected for it.
    void GiveOpenElementsTheirChildren() const;

    CXmlNode* mRoot = nullptr;     // not owned (handed to the caller)
    CXmlNode* mCurrent = nullptr;  // the innermost open element, in mRoot's tree
    int mDroppedDepth = 0;         // open elements of a dropped top-level element
    // The children of the open elements, collected until each closes so
    // that it gets them in one allocation: the children of the outermost
    // open element first, from mFirstChild.front() on; those of the
    // innermost last, from mFirstChild.back() on.
    mutable std::vector<CXmlNode*> mChildren;
    mutable std::vector<std::size_t> mFirstChild;  // one per open element
};

}  // namespace velk

#endif
