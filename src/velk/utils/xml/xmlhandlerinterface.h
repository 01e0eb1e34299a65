// The receiver of the events in which the parser delivers a document:
// start and end of the document, start and end of each element, and each
// run of text. Every operation does nothing unless overridden.
#ifndef VELK_UTILS_XML_XMLHANDLERINTERFACE_H
#define VELK_UTILS_XML_XMLHANDLERINTERFACE_H

#include <string>

#include "velk/utils/xml/xmlnode.h"

namespace velk {

class CXmlHandlerInterface
{
public:
    virtual ~CXmlHandlerInterface() = default;

    virtual void StartDocument() {}
    virtual void EndDocument() {}
    // A run of text between tags, trimmed, entities not yet decoded.
    virtual void Characters(const std::string& text) { (void)text; }
    // The attribute values are decoded strings.
    virtual void StartElement(const std::string& name, const CXmlAttributes& attributes)
    {
        (void)name;
        (void)attributes;
    }
    virtual void EndElement(const std::string& name) { (void)name; }
};

}  // namespace velk

#endif
