// Entity escaping and decoding of the XML reader and writer.
#include "velk/utils/xml/xmlentities.h"

#include <cstring>

#include "velk/utils/string/stringhelpers.h"

namespace velk {

namespace {

// Turns the characters that markup reserves into entities and back. Escaping goes through
// AppendEscaped; the content and attribute forms differ only in the set of characters they hand
// it. Decoding reads one table in two ways: attribute text takes a single pass from the left,
// content takes one pass per table row, each working on the result of the one before.
struct CEntity
{
    std::string_view text;
    char character;
};

// The order matters to XmlDecodeContent, which makes one pass per row: "&amp;" comes after "&lt;"
// but before "&quot;", so "&amp;lt;" ends as "&lt;" while "&amp;quot;" ends as a double quote.
constexpr CEntity kEntities[] = {
    {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&apos;", '\''}, {"&quot;", '"'},
};

// Appends the text with "&", "<", ">" (and, for attribute values, the
// double quote) replaced by their entities; plain runs are copied whole.
void AppendEscaped(std::string& out, std::string_view text, const char* escaped)
{
    std::size_t start = 0;
    for (;;) {
        const std::size_t found = text.find_first_of(escaped, start);
        out.append(text.data() + start, (found == std::string_view::npos ? text.size() : found) - start);
        if (found == std::string_view::npos)
            return;
        // Only characters of the escaped set get here, so default stands for the double quote; a
        // further character in a set needs a case of its own.
        switch (text[found]) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += "&quot;"; break;
        }
        start = found + 1;
    }
}

}  // namespace

void XmlAppendDecodedAttribute(std::string& out, std::string_view text)
{
    std::size_t start = 0;
    for (;;) {
        const std::size_t amp = text.find('&', start);
        out.append(text.data() + start, (amp == std::string_view::npos ? text.size() : amp) - start);
        if (amp == std::string_view::npos)
            return;
        start = amp + 1;
        // The "&" goes out first and is overwritten when an entity matches; otherwise it stays and
        // the search goes on right behind it, so "&x;" comes out unchanged.
        out += '&';
        for (const CEntity& entity : kEntities) {
            if (StartsWith(text.substr(amp), entity.text)) {
                out.back() = entity.character;
                start = amp + entity.text.size();
                break;
            }
        }
    }
}

std::string XmlDecodeAttribute(std::string_view text)
{
    std::string result;
    // Each entity is longer than its character, so decoded text never outgrows this room.
    result.reserve(text.size());
    XmlAppendDecodedAttribute(result, text);
    return result;
}

std::string XmlDecodeContent(std::string_view text)
{
    std::string result(text);
    if (text.find('&') == std::string_view::npos)
        return result;
    std::string next;
    for (const CEntity& entity : kEntities) {
        // One pass: a replaced "&amp;" leaves its "&" in place to be looked
        // at again, so a run of "amp;" after one "&" collapses into it.
        const std::string_view rest = entity.text.substr(1);
        const std::string_view current = result;
        next.clear();
        for (std::size_t i = 0; i < current.size();) {
            if (!StartsWith(current.substr(i), entity.text)) {
                next += current[i++];
                continue;
            }
            i += entity.text.size();
            // Only "&" can begin another entity, so only it needs the second look: for
            // "&amp;amp;amp;" five characters are skipped, then "amp;" twice, and one "&" is
            // written.
            if (entity.character == '&') {
                while (StartsWith(current.substr(i), rest))
                    i += rest.size();
            }
            next += entity.character;
        }
        result.swap(next);
    }
    return result;
}

std::string XmlEscapeContent(std::string_view text)
{
    std::string result;
    XmlAppendEscapedContent(result, text);
    return result;
}

void XmlAppendEscapedContent(std::string& out, std::string_view text)
{
    AppendEscaped(out, text, "&<>");
}

std::string XmlEscapeAttribute(std::string_view text)
{
    std::string result;
    XmlAppendEscapedAttribute(result, text);
    return result;
}

void XmlAppendEscapedAttribute(std::string& out, std::string_view text)
{
    AppendEscaped(out, text, "&<>\"");
}

}  // namespace velk
