// The XML writer: prints a tree, or a sequence of element events, one tag
// per line and each text on a line of its own, indented by two blanks per
// level. What it writes reads back through CXmlParser and CXmlHandler into
// the same tree, as long as names hold no "<", ">", "=", blank or double
// quote, and content has no line breaks and no blanks at either end.
//
//     std::ofstream out("temp/test.xml");
//     CXmlStreamHandler().WriteNode(*root, out);
//
// Content is escaped ("&", "<", ">"), attribute values too ("&", "<", ">",
// the double quote); names are written as they stand. No declaration line.
#ifndef VELK_UTILS_XML_XMLSTREAMHANDLER_H
#define VELK_UTILS_XML_XMLSTREAMHANDLER_H

#include <ostream>
#include <string>
#include <string_view>

#include "velk/utils/xml/xmlhandlerinterface.h"

namespace velk {

class CXmlStreamHandler : public CXmlHandlerInterface
{
public:
    using CXmlHandlerInterface::Characters;
    using CXmlHandlerInterface::EndElement;
    using CXmlHandlerInterface::StartElement;

    // Nothing for an empty text; otherwise one line one level deeper than
    // the tags of its element.
    virtual void Characters(std::string_view text, std::ostream& out);
    // "<name>" or "<name a="1" b="2" >" (attributes in the given order,
    // each followed by a blank); the depth grows by one.
    virtual void StartElement(std::string_view name, const CXmlAttributes& attributes,
                              std::ostream& out);
    // The depth shrinks by one, then "</name>".
    virtual void EndElement(std::string_view name, std::ostream& out);

    // Two blanks per level of depth, the text, the end of line.
    void WriteLine(std::string_view text, std::ostream& out);
    // The element, its content and its subtree (any depth; no recursion),
    // attributes in ascending name order, the same bytes as the events
    // above would give. The tree is left unchanged.
    void WriteNode(const CXmlNode& node, std::ostream& out);

private:
    // The lines of WriteNode are gathered here and handed to the stream in
    // large pieces.
    void AppendIndent(std::string& text) const;
    void AppendStartTag(std::string& text, const CXmlNode& node) const;

    int mDepth = 0;
};

}  // namespace velk

#endif
