// The receiver of the events in which the parser delivers a document:
// start and end of the document, start and end of each element, and each
// run of text. Every operation does nothing unless overridden.
#ifndef VELK_UTILS_XML_XMLHANDLERINTERFACE_H
#define VELK_UTILS_XML_XMLHANDLERINTERFACE_H

#include <string>
#include <string_view>
#include <vector>

#include "velk/utils/xml/xmlnode.h"

namespace velk {

// One attribute of a start tag: its name and its value text, viewed in
// memory that whoever hands the attributes over keeps for the call.
struct CXmlAttribute
{
    std::string_view name;
    std::string_view value;
};

// The attributes of a start tag as the parser hands them over and the
// writer prints them: sorted by name in byte order, each name once. All
// names and values of one tag lie within one piece of memory (the tag's text
// or a copy), which a handler may copy whole from the lowest to the highest
// of them.
using CXmlAttributes = std::vector<CXmlAttribute>;

class CXmlHandlerInterface
{
public:
    virtual ~CXmlHandlerInterface() = default;

    virtual void StartDocument() {}
    virtual void EndDocument() {}
    // A run of text between tags, trimmed, entities not yet decoded. The
    // text is valid during the call only.
    virtual void Characters(std::string_view text) { (void)text; }
    // The attribute values are decoded strings. Valid during the call only.
    virtual void StartElement(std::string_view name, const CXmlAttributes& attributes)
    {
        (void)name;
        (void)attributes;
    }
    virtual void EndElement(std::string_view name) { (void)name; }
};

}  // namespace velk

#endif
