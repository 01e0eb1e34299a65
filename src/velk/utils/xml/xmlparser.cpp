// The XML reader: lines to tags and texts, tags to element events.
#include "velk/utils/xml/xmlparser.h"

#include <algorithm>
#include <cassert>
#include <memory>

#include "velk/utils/file/wholefile.h"
#include "velk/utils/string/stringhelpers.h"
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

// What each character may be in the usual shape of a tag.
enum : std::uint8_t {
    kNamePart = 1,        // of an element or attribute name
    kPlainValuePart = 2,  // of a quoted value without entities
};

struct CCharacterKinds
{
    std::uint8_t kinds[256];

    constexpr CCharacterKinds() : kinds()
    {
        for (int c = 0; c < 256; ++c) {
            const bool notName = c == ' ' || c == '\t' || c == '=' || c == '>' || c == '\n' || c == '/';
            const bool notValue = c == '"' || c == '&' || c == '>' || c == '\n';
            kinds[c] = static_cast<std::uint8_t>((notName ? 0 : kNamePart) |
                                                 (notValue ? 0 : kPlainValuePart));
        }
    }
};

constexpr CCharacterKinds kCharacterKinds;

bool IsNamePart(char c)
{
    return (kCharacterKinds.kinds[static_cast<unsigned char>(c)] & kNamePart) != 0;
}

bool IsPlainValuePart(char c)
{
    return (kCharacterKinds.kinds[static_cast<unsigned char>(c)] & kPlainValuePart) != 0;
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
    if (StartsWith(text, kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    if (mTrimming) {
        ParseTrimmedText(text);
    } else {
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            std::string_view line = text.substr(0, end);
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            ParseLine(line);
        }
    }
    mScan = CXmlTextScanner();
    Handler().EndDocument();
}

void CXmlParser::ParseTrimmedText(std::string_view text)
{
    // Each step takes the text up to the next "<" (outside a tag) or ">"
    // (inside one), or, when the line ends first, the rest of the line,
    // which continues on the next line. Blanks at the start of a line and
    // after each "<" and ">" are skipped; a line loses a last "\r" and then
    // its trailing blanks.
    // Text that lies on one line of its own (as the writer puts it) is
    // viewed where it stands until it meets the next tag; only text that
    // gathers pieces of several lines is copied to mPending.
    const std::size_t size = text.size();
    // Up to the last ">" or line end, scans that stop at both cannot run
    // past the text.
    const std::size_t lastStop = text.find_last_of(">\n");
    std::string_view pendingLine;
    std::size_t position = 0;
    while (position < size) {
        if (text[position] == '\n') {
            ++position;
            continue;
        }
        if (IsBlank(text[position])) {
            position = size - mScan.TrimFront(text.substr(position)).size();
            if (position == size)
                break;
        }
        const char wanted = mState == kOutsideTag ? '<' : '>';
        const std::size_t stop = text[position] == wanted
                                     ? position
                                     : mScan.FindEitherChar(text, wanted, '\n', position);
        if (stop == std::string_view::npos || text[stop] == '\n') {
            const std::size_t lineEnd = stop == std::string_view::npos ? size : stop;
            std::string_view rest = text.substr(position, lineEnd - position);
            position = lineEnd + 1;
            if (!rest.empty() && rest.back() == '\r')
                rest.remove_suffix(1);
            rest = rest.substr(0, mScan.TrimmedEnd(rest));
            if (rest.empty())
                continue;
            if (mState == kInsideTag) {
                mTag.append(rest.data(), rest.size());
            } else if (pendingLine.empty() && mPending.empty()) {
                pendingLine = rest;
            } else {
                mPending.append(pendingLine.data(), pendingLine.size());
                mPending.append(rest.data(), rest.size());
                pendingLine = std::string_view();
            }
            continue;
        }
        const std::string_view piece = text.substr(position, stop - position);
        position = stop + 1;
        if (mState == kOutsideTag) {
            mState = kInsideTag;
            if (!pendingLine.empty() && piece.empty()) {
                Handler().Characters(pendingLine);
                pendingLine = std::string_view();
            } else if (!piece.empty() || !pendingLine.empty() || !mPending.empty()) {
                mPending.append(pendingLine.data(), pendingLine.size());
                pendingLine = std::string_view();
                FlushContent(piece);
            }
            if (lastStop != std::string_view::npos && position <= lastStop &&
                ReadUsualTagAt(text, position))
                mState = kOutsideTag;
        } else {
            mState = kOutsideTag;
            ProcessTag(piece);
        }
    }
    mPending.append(pendingLine.data(), pendingLine.size());
}

void CXmlParser::ParseLine(std::string_view line)
{
    // Each pass takes the text up to the next "<" (outside a tag) or ">"
    // (inside one); text and tags continue on the next line when the
    // character is missing.
    while (!line.empty()) {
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
    mKeptReady = false;
    mAnyValueInTag = false;
    const std::string_view name = mScan.Trim(ParseAnyAttributes(text));
    if (name.empty())
        return;
    ReportStartTag(name, closesAtOnce);
}

void CXmlParser::ReportStartTag(std::string_view name, bool closesAtOnce)
{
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
    if (mAnyValueInTag)
        GatherAttributeTexts();
    Handler().StartElement(name, mAttributes);
    if (closesAtOnce)
        Handler().EndElement(name);
}

void CXmlParser::PrepareKept(std::size_t tagBytes)
{
    // Room for every name and value of the tag, so that mKept never moves
    // while a tag is read.
    if (mKeptReady)
        return;
    mKept.clear();
    mKept.reserve(tagBytes);
    mKeptReady = true;
}

std::string_view CXmlParser::Keep(std::string_view text)
{
    assert(mKept.capacity() - mKept.size() >= text.size());
    const std::size_t start = mKept.size();
    mKept.append(text.data(), text.size());
    return std::string_view(mKept).substr(start);
}

void CXmlParser::AddAttribute(std::string_view name, std::string_view value, bool mayHoldEntities,
                              std::size_t tagBytes)
{
    PrepareKept(tagBytes);
    name = Keep(name);
    bool valueKept = false;
    if (mayHoldEntities && mScan.FindChar(value, '&') != std::string_view::npos) {
        PrepareKept(tagBytes);
        assert(mKept.capacity() - mKept.size() >= value.size());
        const std::size_t start = mKept.size();
        XmlAppendDecodedAttribute(mKept, value);
        value = std::string_view(mKept).substr(start);
        valueKept = true;
    }
    mAnyValueInTag |= !valueKept;
    if (!mAttributes.empty() && !Less(mAttributes.back().name, name))
        mAttributesSorted = false;
    CXmlAttribute& attribute = mAttributes.emplace_back();
    attribute.name = name;
    attribute.value = value;
}

void CXmlParser::GatherAttributeTexts()
{
    // Every name and value into one piece of memory, as handlers expect.
    std::size_t bytes = 0;
    for (const CXmlAttribute& attribute : mAttributes)
        bytes += attribute.name.size() + attribute.value.size();
    mGathered.clear();
    mGathered.reserve(bytes);
    for (CXmlAttribute& attribute : mAttributes) {
        for (std::string_view* text : {&attribute.name, &attribute.value}) {
            const std::size_t start = mGathered.size();
            mGathered.append(text->data(), text->size());
            *text = std::string_view(mGathered).substr(start, text->size());
        }
    }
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

bool CXmlParser::ReadUsualTagAt(std::string_view text, std::size_t& position)
{
    // The usual shapes of a tag that lies on one line: an end tag, or a
    // start tag made of the element name, then attributes each made of
    // blanks, a name, maybe blanks, "=", maybe blanks and a value in double
    // quotes without "&", then maybe blanks and ">" or "/>". They give what
    // ProcessTagText gives for the text up to that ">"; anything else gives
    // false, nothing is reported, and the tag is read the long way. Every
    // loop below stops at a ">" or line end, and the caller knows that one
    // of them follows, so none needs another bound; the first ">" that a
    // loop meets ends the tag.
    const char* data = text.data();
    std::size_t i = position;
    while (IsBlank(data[i]))
        ++i;
    if (data[i] == '/') {
        const std::size_t nameStart = i + 1;
        std::size_t end = nameStart;
        while (data[end] != '>' && data[end] != '\n')
            ++end;
        if (data[end] != '>')
            return false;
        std::size_t nameStop = end;
        while (nameStop > nameStart && IsBlank(data[nameStop - 1]))
            --nameStop;
        position = end + 1;
        Handler().EndElement(text.substr(nameStart, nameStop - nameStart));
        return true;
    }
    if (data[i] == '!' || data[i] == '?')
        return false;
    const std::size_t nameStart = i;
    while (IsNamePart(data[i]))
        ++i;
    if (i == nameStart)
        return false;
    const std::string_view name = text.substr(nameStart, i - nameStart);
    // Every name and value views the text.
    mAttributes.clear();
    mAttributesSorted = true;
    mAnyValueInTag = false;
    bool closesAtOnce = false;
    for (;;) {
        const std::size_t afterWord = i;
        while (IsBlank(data[i]))
            ++i;
        if (data[i] == '>')
            break;
        if (data[i] == '/') {
            if (data[i + 1] != '>')
                return false;
            closesAtOnce = true;
            ++i;
            break;
        }
        if (i == afterWord)
            return false;  // something that sticks to the name or value
        const std::size_t attributeStart = i;
        while (IsNamePart(data[i]))
            ++i;
        const std::size_t attributeStop = i;
        while (IsBlank(data[i]))
            ++i;
        if (attributeStop == attributeStart || data[i] != '=')
            return false;
        ++i;
        while (IsBlank(data[i]))
            ++i;
        if (data[i] != '"')
            return false;
        const std::size_t valueStart = ++i;
        while (IsPlainValuePart(data[i]))
            ++i;
        if (data[i] != '"')
            return false;
        CXmlAttribute& attribute = mAttributes.emplace_back();
        attribute.name = text.substr(attributeStart, attributeStop - attributeStart);
        attribute.value = text.substr(valueStart, i - valueStart);
        if (mAttributes.size() > 1 && !Less(mAttributes[mAttributes.size() - 2].name, attribute.name))
            mAttributesSorted = false;
        ++i;
    }
    position = i + 1;
    ReportStartTag(name, closesAtOnce);
    return true;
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
        AddAttribute(std::string_view(element).substr(blank + 1, last - blank), value.text,
                     !value.plain, text.size());
        position = value.next;
        element.erase(blank);
        element.erase(0, first);
    }
}

}  // namespace velk
