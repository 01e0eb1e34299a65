// Entity escaping and decoding of the XML reader and writer.
#include "velk/utils/xml/xmlentities.h"

#include <cstring>

namespace velk {

namespace {

struct CEntity
{
    const char* text;
    char character;
};

constexpr CEntity kEntities[] = {
    {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&apos;", '\''}, {"&quot;", '"'},
};

// The text with "&", "<", ">" (and, for attribute values, the double quote)
// replaced by their entities.
std::string Escape(const std::string& text, bool escapeQuote)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': result += "&amp;"; break;
        case '<': result += "&lt;"; break;
        case '>': result += "&gt;"; break;
        case '"': result += escapeQuote ? "&quot;" : "\""; break;
        default: result += c;
        }
    }
    return result;
}

}  // namespace

std::string XmlDecodeEntities(const std::string& text)
{
    std::string::size_type amp = text.find('&');
    if (amp == std::string::npos)
        return text;
    std::string result(text, 0, amp);
    result.reserve(text.size());
    for (std::string::size_type i = amp; i < text.size();) {
        if (text[i] != '&') {
            result += text[i++];
            continue;
        }
        const CEntity* match = nullptr;
        for (const CEntity& entity : kEntities) {
            if (text.compare(i, std::strlen(entity.text), entity.text) == 0)
                match = &entity;
        }
        if (match != nullptr) {
            result += match->character;
            i += std::strlen(match->text);
        } else {
            result += text[i++];
        }
    }
    return result;
}

std::string XmlEscapeContent(const std::string& text)
{
    return Escape(text, false);
}

std::string XmlEscapeAttribute(const std::string& text)
{
    return Escape(text, true);
}

}  // namespace velk
