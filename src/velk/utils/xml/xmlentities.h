// The five entities of the XML dialect ("&lt;", "&gt;", "&amp;", "&apos;",
// "&quot;"): escaping on write and decoding on read, so that what the
// writer writes reads back as the same tree.
#ifndef VELK_UTILS_XML_XMLENTITIES_H
#define VELK_UTILS_XML_XMLENTITIES_H

#include <string>
#include <string_view>

namespace velk {

// Element content: one pass per entity, in the order "&lt;", "&gt;",
// "&amp;", "&apos;", "&quot;", each replacing every occurrence and looking
// again at the character it put in. So "&amp;amp;" gives "&" while
// "&amp;lt;" gives "&lt;"; decoded text never holds "&amp;", "&apos;" or
// "&quot;", and escaping then decoding gives it back unchanged. An "&" that
// starts no entity stays as it is.
std::string XmlDecodeContent(std::string_view text);

// Attribute values: every entity in one pass from the left; the decoded
// text is not looked at again, so "&amp;lt;" gives "&lt;" and "&amp;amp;"
// gives "&amp;". Values are stored as given (not decoded), so this is the
// exact inverse of the writer's escaping for any text. Appends to out.
void XmlAppendDecodedAttribute(std::string& out, std::string_view text);
std::string XmlDecodeAttribute(std::string_view text);

// Element content: "&", "<" and ">" become entities.
std::string XmlEscapeContent(std::string_view text);
void XmlAppendEscapedContent(std::string& out, std::string_view text);

// Attribute values: "&", "<", ">" and the double quote become entities (the
// reader ends a tag at the first ">", quoted or not).
std::string XmlEscapeAttribute(std::string_view text);
void XmlAppendEscapedAttribute(std::string& out, std::string_view text);

}  // namespace velk

#endif
