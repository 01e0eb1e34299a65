// The XML reader: lines to tags and texts, tags to element events.
#include "velk/utils/xml/xmlparser.h"

#include <fstream>

#include "velk/utils/string/stringhelpers.h"
#include "velk/utils/xml/xmlentities.h"

namespace velk {

namespace {

constexpr const char* kBlanks = " \t";
constexpr const char kByteOrderMark[] = "\xEF\xBB\xBF";

// The first blank or tab at or after start that lies outside double
// quotes, quotes paired from start on; npos when there is none.
std::string::size_type FindBlankOutsideQuotes(const std::string& text,
                                              std::string::size_type start)
{
    bool quoted = false;
    for (std::string::size_type i = start; i < text.size(); ++i) {
        if (text[i] == '"')
            quoted = !quoted;
        else if (!quoted && (text[i] == ' ' || text[i] == '\t'))
            return i;
    }
    return std::string::npos;
}

}  // namespace

CXmlParser::CXmlParser(CXmlHandlerInterface* handler) : mHandler(handler) {}

CXmlHandlerInterface& CXmlParser::Handler()
{
    return mHandler != nullptr ? *mHandler : mNoHandler;
}

bool CXmlParser::ParseFile(const std::string& fileName)
{
    std::ifstream in;
    if (!fileName.empty())
        in.open(fileName);
    if (!in.is_open()) {
        Handler().StartDocument();
        Handler().EndDocument();
        return false;
    }
    ParseStream(in);
    return true;
}

void CXmlParser::ParseStream(std::istream& in)
{
    Handler().StartDocument();
    std::string line;
    for (bool first = true; std::getline(in, line); first = false) {
        if (first && line.compare(0, 3, kByteOrderMark) == 0)
            line.erase(0, 3);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        ParseLine(line);
    }
    Handler().EndDocument();
}

void CXmlParser::ParseLine(const std::string& line)
{
    std::string::size_type position = 0;
    std::string::size_type end = line.size();
    if (mTrimming) {
        position = line.find_first_not_of(kBlanks);
        if (position == std::string::npos)
            return;
        end = line.find_last_not_of(kBlanks) + 1;
    }
    // Each pass takes the text up to the next "<" (outside a tag) or ">"
    // (inside one); text and tags continue on the next line when the
    // character is missing. With trimming, what follows each "<" and ">"
    // is trimmed again, so blanks between two tags add no text.
    while (position < end) {
        if (mTrimming) {
            position = line.find_first_not_of(kBlanks, position);
            if (position >= end)
                return;
        }
        if (mState == kOutsideTag) {
            std::string::size_type open = line.find('<', position);
            if (open >= end)
                open = end;
            mPending.append(line, position, open - position);
            if (open == end)
                return;
            mState = kInsideTag;
            FlushContent();
            position = open + 1;
        } else {
            std::string::size_type close = line.find('>', position);
            if (close >= end) {
                mTag.append(line, position, end - position);
                return;
            }
            mTag.append(line, position, close - position);
            mState = kOutsideTag;
            ProcessTag();
            position = close + 1;
        }
    }
}

void CXmlParser::FlushContent()
{
    if (mPending.empty())
        return;
    std::string text = mTrimming ? RemoveWhiteSpace(mPending) : mPending;
    mPending.clear();
    Handler().Characters(text);
}

void CXmlParser::ProcessTag()
{
    std::string text = mTrimming ? RemoveWhiteSpace(mTag) : mTag;
    mTag.clear();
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
        text.pop_back();
        if (mTrimming)
            text = RemoveWhiteSpace(text);
    }
    std::string name = text.find('=') == std::string::npos ? text : ParseAttributes(text);
    name = RemoveWhiteSpace(name);
    if (name.empty()) {
        mAttributes.clear();
        return;
    }
    Handler().StartElement(name, mAttributes);
    mAttributes.clear();
    if (closesAtOnce)
        Handler().EndElement(name);
}

std::string CXmlParser::ParseAttributes(const std::string& text)
{
    // One attribute per pass: the name is the last word before the next
    // "=", the value the quoted text behind it up to a blank outside quotes.
    // Words that are not attributes stay with the element name part, which
    // is kept apart from the rest of the text so that every character is
    // looked at a bounded number of times.
    std::string element;
    std::string::size_type position = 0;
    std::string::size_type end = text.find_last_not_of(kBlanks);
    end = end == std::string::npos ? 0 : end + 1;
    for (;;) {
        std::string::size_type equals = text.find('=', position);
        if (equals == std::string::npos) {
            element.append(text, position, std::string::npos);
            return element;
        }
        element.append(text, position, equals - position);
        std::string::size_type last = element.find_last_not_of(kBlanks);
        if (last == std::string::npos)
            return std::string();
        std::string::size_type first = element.find_first_not_of(kBlanks);
        std::string::size_type blank = element.find_last_of(kBlanks, last);
        if (blank == std::string::npos || blank < first)
            return std::string();  // no element name before the attribute
        std::string name = element.substr(blank + 1, last - blank);
        element.erase(blank);
        element.erase(0, first);

        std::string::size_type valueStart = text.find_first_not_of(kBlanks, equals + 1);
        if (valueStart == std::string::npos || valueStart > end)
            valueStart = end;
        std::string::size_type valueEnd = FindBlankOutsideQuotes(text, valueStart);
        if (valueEnd == std::string::npos || valueEnd > end)
            valueEnd = end;
        std::string valueText = text.substr(valueStart, valueEnd - valueStart);
        position = valueEnd < end ? valueEnd : text.size();

        std::string value = valueText.size() < 2 ? std::string()
                                                 : valueText.substr(1, valueText.size() - 2);
        mAttributes.emplace(name, CAnyContainer(XmlDecodeAttribute(value)));
    }
}

}  // namespace velk
