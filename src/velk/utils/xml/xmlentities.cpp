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

std::string XmlDecodeAttribute(const std::string& text)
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

std::string XmlDecodeContent(const std::string& text)
{
    if (text.find('&') == std::string::npos)
        return text;
    std::string result = text;
    std::string next;
    for (const CEntity& entity : kEntities) {
        // One pass: a replaced "&amp;" leaves its "&" in place to be looked
        // at again, so a run of "amp;" after one "&" collapses into it.
        const std::size_t length = std::strlen(entity.text);
        next.clear();
        for (std::size_t i = 0; i < result.size();) {
            if (result.compare(i, length, entity.text) != 0) {
                next += result[i++];
                continue;
            }
            i += length;
            if (entity.character == '&') {
                while (result.compare(i, length - 1, entity.text + 1) == 0)
                    i += length - 1;
            }
            next += entity.character;
        }
        result.swap(next);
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
