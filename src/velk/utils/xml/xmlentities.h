// The five entities of the XML dialect ("&lt;", "&gt;", "&amp;", "&apos;",
// "&quot;"): escaping on write and decoding on read, so that any text
// written by the writer reads back as itself.
#ifndef VELK_UTILS_XML_XMLENTITIES_H
#define VELK_UTILS_XML_XMLENTITIES_H

#include <string>

namespace velk {

// Decodes every entity in one pass from the left; the decoded text is not
// looked at again, so "&amp;lt;" gives "&lt;" and "&amp;amp;" gives "&amp;".
// An "&" that starts no entity stays as it is.
std::string XmlDecodeEntities(const std::string& text);

// Element content: "&", "<" and ">" become entities.
std::string XmlEscapeContent(const std::string& text);

// Attribute values: "&", "<", ">" and the double quote become entities (the
// reader ends a tag at the first ">", quoted or not).
std::string XmlEscapeAttribute(const std::string& text);

}  // namespace velk

#endif
