// The searches of the XML reader over pieces of one text buffer: the next
// given character, the first and last character that is not a blank or tab,
// and the next blank outside double quotes. Each gives what the plain byte
// by byte search gives; where the processor allows it, sixteen bytes are
// looked at a time, and a group may reach past the piece into the rest of
// the buffer it lies in (never past the buffer), which makes searches over
// short pieces cheap as well.
#ifndef VELK_UTILS_XML_XMLTEXTSCANNER_H
#define VELK_UTILS_XML_XMLTEXTSCANNER_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velk {

class CXmlTextScanner
{
public:
    static constexpr std::size_t npos = std::string_view::npos;
    static constexpr std::size_t kGroup = 16;

    // Only pieces themselves are read.
    CXmlTextScanner() = default;
    // Pieces that lie in buffer may be read around within it. The buffer is
    // not owned and must stay while the scanner is used on it.
    explicit CXmlTextScanner(std::string_view buffer)
        : mBegin(reinterpret_cast<std::uintptr_t>(buffer.data())),
          mLastGroup(buffer.size() >= kGroup ? mBegin + buffer.size() - kGroup : 0)
    {
        if (buffer.size() < kGroup)
            mBegin = 1;  // no group fits: nothing is read around pieces
    }

    static bool IsBlank(char c) { return c == ' ' || c == '\t'; }

    // The first c in text at or after start; npos when there is none.
    std::size_t FindChar(std::string_view text, char c, std::size_t start = 0) const
    {
        return FindEitherChar(text, c, c, start);
    }

    // The first a or b in text at or after start; npos when there is none.
    std::size_t FindEitherChar(std::string_view text, char a, char b, std::size_t start = 0) const
    {
        const char* data = text.data();
        const std::size_t size = text.size();
        std::size_t i = start;
#if defined(__SSE2__)
        for (; i < size; i += kGroup) {
            if (!CanRead(data + i, size - i))
                break;
            const unsigned found = KeepFirst(MatchChar(data + i, a) | MatchChar(data + i, b), size - i);
            if (found != 0)
                return i + static_cast<std::size_t>(__builtin_ctz(found));
        }
#endif
        for (; i < size; ++i) {
            if (data[i] == a || data[i] == b)
                return i;
        }
        return npos;
    }

    // The first double quote in text at or after start, npos when there is
    // none; ampersand tells whether an "&" comes before it (or, without
    // one, anywhere from start on).
    std::size_t FindQuote(std::string_view text, std::size_t start, bool& ampersand) const
    {
        const char* data = text.data();
        const std::size_t size = text.size();
        std::size_t i = start;
        ampersand = false;
#if defined(__SSE2__)
        for (; i < size; i += kGroup) {
            if (!CanRead(data + i, size - i))
                break;
            const unsigned quotes = KeepFirst(MatchChar(data + i, '"'), size - i);
            const unsigned ampersands = KeepFirst(MatchChar(data + i, '&'), size - i);
            if (quotes != 0) {
                // The ampersands below the lowest quote.
                ampersand = ampersand || (ampersands & ((quotes & (~quotes + 1u)) - 1u)) != 0;
                return i + static_cast<std::size_t>(__builtin_ctz(quotes));
            }
            if (ampersands != 0)
                ampersand = true;
        }
#endif
        for (; i < size; ++i) {
            if (data[i] == '"')
                return i;
            if (data[i] == '&')
                ampersand = true;
        }
        return npos;
    }

    // Text without its leading blanks and tabs.
    std::string_view TrimFront(std::string_view text) const
    {
        if (text.empty() || !IsBlank(text[0]))
            return text;
        const char* data = text.data();
        const std::size_t size = text.size();
        std::size_t i = 0;
#if defined(__SSE2__)
        for (; i < size; i += kGroup) {
            if (!CanRead(data + i, size - i))
                break;
            const unsigned other = KeepFirst(~MatchBlank(data + i) & 0xFFFFu, size - i);
            if (other != 0)
                return text.substr(i + static_cast<std::size_t>(__builtin_ctz(other)));
        }
#endif
        while (i < size && IsBlank(data[i]))
            ++i;
        return text.substr(std::min(i, size));
    }

    // One past the last character of text that is not a blank or tab; 0
    // when there is none.
    std::size_t TrimmedEnd(std::string_view text) const
    {
        const char* data = text.data();
        std::size_t end = text.size();
        if (end == 0 || !IsBlank(data[end - 1]))
            return end;
#if defined(__SSE2__)
        while (end > 0) {
            // The group of sixteen that ends at end; bytes before the text
            // do not count.
            const std::uintptr_t from = reinterpret_cast<std::uintptr_t>(data) + end - kGroup;
            if (end < kGroup && !Inside(from))
                break;
            unsigned other = ~MatchBlank(reinterpret_cast<const char*>(from)) & 0xFFFFu;
            if (end < kGroup)
                other &= ~((1u << (kGroup - end)) - 1u);
            if (other != 0)
                return end - kGroup + static_cast<std::size_t>(31 - __builtin_clz(other)) + 1;
            end = end > kGroup ? end - kGroup : 0;
        }
#endif
        while (end > 0 && IsBlank(data[end - 1]))
            --end;
        return end;
    }

    std::string_view Trim(std::string_view text) const
    {
        text = TrimFront(text);
        return text.substr(0, TrimmedEnd(text));
    }

    // The first blank or tab at or after start that lies outside double
    // quotes, quotes paired from start on; npos when there is none (a quote
    // left open runs to the end).
    std::size_t FindBlankOutsideQuotes(std::string_view text, std::size_t start) const
    {
        for (std::size_t i = start; i < text.size(); ++i) {
            if (text[i] == '"') {
                i = FindChar(text, '"', i + 1);
                if (i == npos)
                    return npos;
            } else if (IsBlank(text[i])) {
                return i;
            }
        }
        return npos;
    }

private:

    // Whether the group of sixteen at from lies in the buffer.
    bool Inside(std::uintptr_t from) const { return from >= mBegin && from <= mLastGroup; }

    // Whether a group may be loaded at from, where left bytes of the piece
    // remain: all of it in the piece, or all of it in the buffer.
    bool CanRead(const char* from, std::size_t left) const
    {
        return left >= kGroup || Inside(reinterpret_cast<std::uintptr_t>(from));
    }

    // The matches among the first left bytes of a group.
    static unsigned KeepFirst(unsigned matches, std::size_t left)
    {
        return left >= kGroup ? matches : matches & ((1u << left) - 1u);
    }

#if defined(__SSE2__)
    static unsigned MatchChar(const char* from, char c)
    {
        const __m128i group = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(group, _mm_set1_epi8(c))));
    }

    static unsigned MatchBlank(const char* from)
    {
        const __m128i group = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        return static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(group, _mm_set1_epi8(' ')),
                                           _mm_cmpeq_epi8(group, _mm_set1_epi8('\t')))));
    }
#endif

    // Groups may be loaded from mBegin to mLastGroup; none when mBegin is
    // above mLastGroup.
    std::uintptr_t mBegin = 1;
    std::uintptr_t mLastGroup = 0;
};

}  // namespace velk

#endif
