// The XML reader: lines to tags and texts, tags to element events.
#include "velk/utils/xml/xmlparser.h"

#include <algorithm>
#include <cassert>
#include <memory>

#include "velk/utils/file/wholefile.h"
#include "velk/utils/xml/xmlentities.h"
#include "velk/utils/xml/xmltextscanner.h"

namespace velk {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Up to this many attributes are sorted in place, without a scratch buffer.
constexpr std::size_t kSmallAttributeCount = 16;

bool IsBlank(char c)
{
    return CXmlTextScanner::IsBlank(c);
}

// Byte order, as std::string compares; names are short, so no library call.
inline bool Less(std::string_view a, std::string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (a[i] != b[i])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
    }
    return a.size() < b.size();
}

bool ByName(const CXmlAttribute& a, const CXmlAttribute& b)
{
    return Less(a.name, b.name);
}

bool SameName(const CXmlAttribute& a, const CXmlAttribute& b)
{
    return a.name == b.name;
}

}  // namespace

CXmlParser::CXmlParser(CXmlHandlerInterface* handler) : mHandler(handler) {}

CXmlHandlerInterface& CXmlParser::Handler()
{
    return mHandler != nullptr ? *mHandler : mNoHandler;
}

bool CXmlParser::ParseFile(const std::string& fileName)
{
    // Only a regular file: a pipe would block the reader, a device feed it
    // without end.
    CFileBytes bytes;
    if (!ReadWholeRegularFile(fileName, kMaxFileBytes, bytes)) {
        Handler().StartDocument();
        Handler().EndDocument();
        return false;
    }
    ParseText(bytes.View());
    return true;
}

void CXmlParser::ParseStream(std::istream& in)
{
    // Where the stream can tell its length, one read takes it all, into a
    // buffer that is not cleared first; the rest (or all of a stream that
    // cannot seek) comes in chunks.
    std::unique_ptr<char[]> whole;
    std::size_t wholeBytes = 0;
    const std::istream::pos_type start = in.tellg();
    if (start != std::istream::pos_type(-1) && in.seekg(0, std::ios::end)) {
        const std::streamoff length = in.tellg() - start;
        in.seekg(start);
        if (length > 0) {
            whole.reset(new char[static_cast<std::size_t>(length)]);
            in.read(whole.get(), length);
            wholeBytes = static_cast<std::size_t>(in.gcount());
        }
    }
    in.clear(in.rdstate() & ~std::ios::failbit);
    std::string rest;
    char chunk[64 * 1024];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        rest.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (rest.empty()) {
        ParseText(std::string_view(whole.get(), wholeBytes));
    } else {
        rest.insert(0, whole.get(), wholeBytes);
        ParseText(rest);
    }
}

void CXmlParser::ParseText(std::string_view text)
{
    mScan = CXmlTextScanner(text);
    Handler().StartDocument();
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        ParseLine(line);
    }
    mScan = CXmlTextScanner();
    Handler().EndDocument();
}

void CXmlParser::ParseLine(std::string_view line)
{
    if (mTrimming)
        line = mScan.Trim(line);
    // The usual line: one whole tag, between tags.
    if (mTrimming && mState == kOutsideTag && mPending.empty() && line.size() >= 2 &&
        line[0] == '<' && line.back() == '>' &&
        mScan.FindChar(line, '>', 1) == line.size() - 1) {
        ProcessTagText(line.substr(1, line.size() - 2));
        return;
    }
    // Each pass takes the text up to the next "<" (outside a tag) or ">"
    // (inside one); text and tags continue on the next line when the
    // character is missing. With trimming, what follows each "<" and ">"
    // is trimmed again, so blanks between two tags add no text.
    while (!line.empty()) {
        if (mTrimming) {
            line = mScan.TrimFront(line);
            if (line.empty())
                return;
        }
        if (mState == kOutsideTag) {
            const std::size_t open = mScan.FindChar(line, '<');
            if (open == std::string_view::npos) {
                mPending.append(line.data(), line.size());
                return;
            }
            mState = kInsideTag;
            if (open > 0 || !mPending.empty())
                FlushContent(line.substr(0, open));
            line.remove_prefix(open + 1);
        } else {
            const std::size_t close = mScan.FindChar(line, '>');
            if (close == std::string_view::npos) {
                mTag.append(line.data(), line.size());
                return;
            }
            mState = kOutsideTag;
            ProcessTag(line.substr(0, close));
            line.remove_prefix(close + 1);
        }
    }
}

void CXmlParser::FlushContent(std::string_view piece)
{
    std::string_view text = piece;
    if (!mPending.empty()) {
        mPending.append(piece.data(), piece.size());
        text = mPending;
    }
    if (text.empty())
        return;
    Handler().Characters(mTrimming ? mScan.Trim(text) : text);
    mPending.clear();
}

void CXmlParser::ProcessTag(std::string_view piece)
{
    if (mTag.empty()) {
        ProcessTagText(piece);
        return;
    }
    mTag.append(piece.data(), piece.size());
    ProcessTagText(mTag);
    mTag.clear();
}

void CXmlParser::ProcessTagText(std::string_view text)
{
    if (mTrimming)
        text = mScan.Trim(text);
    if (text.empty())
        return;
    if (text[0] == '/') {
        Handler().EndElement(text.substr(1));
        return;
    }
    if (text[0] == '!' || text[0] == '?')
        return;  // comments, document types, declarations
    const bool closesAtOnce = text.back() == '/';
    if (closesAtOnce) {
        text.remove_suffix(1);
        if (mTrimming)
            text = mScan.Trim(text);
    }
    mAttributes.clear();
    mAttributesSorted = true;
    const std::size_t equals = mScan.FindChar(text, '=');
    const std::string_view name =
        mScan.Trim(equals == std::string_view::npos ? text : ParseAttributes(text, equals));
    if (name.empty())
        return;
    if (!mAttributesSorted) {
        // By name; of equal names the first in the tag stays.
        if (mAttributes.size() <= kSmallAttributeCount) {
            for (std::size_t i = 1; i < mAttributes.size(); ++i) {
                for (std::size_t j = i; j > 0 && ByName(mAttributes[j], mAttributes[j - 1]); --j)
                    std::swap(mAttributes[j], mAttributes[j - 1]);
            }
        } else {
            std::stable_sort(mAttributes.begin(), mAttributes.end(), ByName);
        }
        mAttributes.erase(std::unique(mAttributes.begin(), mAttributes.end(), SameName),
                          mAttributes.end());
    }
    Handler().StartElement(name, mAttributes);
    if (closesAtOnce)
        Handler().EndElement(name);
}

std::string_view CXmlParser::Keep(std::string_view text)
{
    // mKept has room for the whole tag, so it never moves while a tag is read.
    assert(mKept.capacity() - mKept.size() >= text.size());
    const std::size_t start = mKept.size();
    mKept.append(text.data(), text.size());
    return std::string_view(mKept).substr(start);
}

void CXmlParser::AddAttribute(std::string_view name, const CAttributeValue& read,
                              bool nameInTagText)
{
    if (!nameInTagText)
        name = Keep(name);
    std::string_view value = read.text;
    if (!read.plain && mScan.FindChar(value, '&') != std::string_view::npos) {
        assert(mKept.capacity() - mKept.size() >= value.size());
        const std::size_t start = mKept.size();
        XmlAppendDecodedAttribute(mKept, value);
        value = std::string_view(mKept).substr(start);
    }
    if (!mAttributes.empty() && !Less(mAttributes.back().name, name))
        mAttributesSorted = false;
    CXmlAttribute& attribute = mAttributes.emplace_back();
    attribute.name = name;
    attribute.value = value;
}

std::string_view CXmlParser::ParseAttributes(std::string_view text, std::size_t firstEquals)
{
    mKept.clear();
    mKept.reserve(text.size());
    std::string_view name;
    if (ParseSimpleAttributes(text, firstEquals, name))
        return name;
    mAttributes.clear();
    mAttributesSorted = true;
    mKept.clear();
    return ParseAnyAttributes(text);
}

CXmlParser::CAttributeValue CXmlParser::ReadValue(std::string_view text, std::size_t equals,
                                                  std::size_t end) const
{
    // The value text runs from the first non-blank after "=" to the next
    // blank outside quotes; it loses its first and last characters (the
    // quotes), and is empty when shorter than two.
    std::size_t valueStart = equals + 1;
    while (valueStart < end && IsBlank(text[valueStart]))
        ++valueStart;
    if (valueStart < end && text[valueStart] == '"') {
        // The usual value: quoted, then a blank or the end of the tag.
        bool ampersand = false;
        const std::size_t close = mScan.FindQuote(text, valueStart + 1, ampersand);
        if (close != std::string_view::npos && close < end &&
            (close + 1 == end || IsBlank(text[close + 1]))) {
            CAttributeValue value;
            value.text = text.substr(valueStart + 1, close - valueStart - 1);
            value.next = close + 1 < end ? close + 1 : text.size();
            value.plain = !ampersand;
            return value;
        }
    }
    std::size_t valueEnd = mScan.FindBlankOutsideQuotes(text, valueStart);
    if (valueEnd == std::string_view::npos || valueEnd > end)
        valueEnd = end;
    const std::string_view valueText = text.substr(valueStart, valueEnd - valueStart);
    CAttributeValue value;
    value.text = valueText.size() < 2 ? std::string_view()
                                      : valueText.substr(1, valueText.size() - 2);
    value.next = valueEnd < end ? valueEnd : text.size();
    return value;
}

bool CXmlParser::ParseSimpleAttributes(std::string_view text, std::size_t firstEquals,
                                       std::string_view& name)
{
    // The usual shape: the element name, then attributes each made of
    // blanks, a name, maybe blanks, "=" and a value, then maybe blanks. The
    // element name part is then a piece of the text itself. Anything else
    // gives false, and ParseAnyAttributes reads the tag.
    // With trimming on, the tag text comes trimmed.
    const std::size_t end = mTrimming ? text.size() : mScan.TrimmedEnd(text);
    // The first attribute's name is the word before the first "="; all
    // before it is the element name part (the text starts with no blank).
    std::size_t last = firstEquals;
    while (last > 0 && IsBlank(text[last - 1]))
        --last;
    std::size_t first = last;
    while (first > 0 && !IsBlank(text[first - 1]))
        --first;
    if (first == 0 || last == first)
        return false;  // no element name before the attribute, or no name
    name = text.substr(0, first - 1);
    std::size_t equals = firstEquals;
    for (;;) {
        const CAttributeValue value = ReadValue(text, equals, end);
        AddAttribute(text.substr(first, last - first), value, true);
        // Then blanks and the end, or blanks, a name, maybe blanks and "=".
        std::size_t i = value.next;
        if (i < end && !IsBlank(text[i]))
            return false;
        while (i < end && IsBlank(text[i]))
            ++i;
        if (i >= end)
            return true;
        first = i;
        while (i < end && !IsBlank(text[i]) && text[i] != '=')
            ++i;
        last = i;
        while (i < end && IsBlank(text[i]))
            ++i;
        if (last == first || i >= end || text[i] != '=')
            return false;  // no name before "=", or a word that is no attribute
        equals = i;
    }
}

std::string_view CXmlParser::ParseAnyAttributes(std::string_view text)
{
    // One attribute per pass: the name is the last word before the next
    // "=", the value the quoted text behind it up to a blank outside quotes.
    // Words that are not attributes stay with the element name part, which
    // is kept apart from the rest of the text so that every character is
    // looked at a bounded number of times.
    std::string& element = mElementPart;
    element.clear();
    std::size_t position = 0;
    const std::size_t end = mScan.TrimmedEnd(text);
    for (;;) {
        const std::size_t equals = text.find('=', position);
        if (equals == std::string_view::npos) {
            element.append(text.data() + position, text.size() - position);
            return element;
        }
        element.append(text.data() + position, equals - position);
        const std::size_t last = element.find_last_not_of(kBlanks);
        if (last == std::string::npos)
            return std::string_view();
        const std::size_t first = element.find_first_not_of(kBlanks);
        const std::size_t blank = element.find_last_of(kBlanks, last);
        if (blank == std::string::npos || blank < first)
            return std::string_view();  // no element name before the attribute

        const CAttributeValue value = ReadValue(text, equals, end);
        AddAttribute(std::string_view(element).substr(blank + 1, last - blank), value, false);
        position = value.next;
        element.erase(blank);
        element.erase(0, first);
    }
}

}  // namespace velk
