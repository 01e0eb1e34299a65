// The line-based reader of the XML dialect: elements with quoted attribute
// values and one text per element, comments and declarations ("<!...>",
// "<?...>") skipped, the five entities decoded, no CDATA and no character
// references. It delivers the document as events to a handler (see
// xmlhandler.h for the tree builder).
//
// Lines are read one by one, trimmed of blanks and tabs (and of a trailing
// "\r"), and joined with nothing between them, so tags and text may span
// lines. Bad input never stops the parse and is not reported: the handler
// gets what could be read. Work and memory grow linearly with the input,
// whatever its shape.
#ifndef VELK_UTILS_XML_XMLPARSER_H
#define VELK_UTILS_XML_XMLPARSER_H

#include <istream>
#include <string>

#include "velk/utils/xml/xmlhandlerinterface.h"

namespace velk {

class CXmlParser
{
public:
    // The handler is not owned and must outlive the parse; null delivers
    // the events nowhere. One parser reads one document.
    explicit CXmlParser(CXmlHandlerInterface* handler = nullptr);

    void SetHandler(CXmlHandlerInterface* handler) { mHandler = handler; }
    // Trimming of lines, texts and tags (on by default).
    void SetTrimming(bool trimming) { mTrimming = trimming; }

    // StartDocument, every line of the file, EndDocument. A file that cannot
    // be opened (or an empty name) gives only StartDocument and EndDocument
    // and returns false.
    bool ParseFile(const std::string& fileName);
    // The same over an open stream.
    void ParseStream(std::istream& in);

    // One line, without its line end; the parse state carries over to the
    // next line.
    void ParseLine(const std::string& line);

private:
    enum EState { kOutsideTag = 0, kInsideTag = 1 };

    void FlushContent();
    void ProcessTag();
    // Moves the attributes of a start tag's text into mAttributes and
    // returns what is left of the text (the element name part); "" when an
    // attribute has no element name in front of it.
    std::string ParseAttributes(const std::string& text);

    CXmlHandlerInterface& Handler();

    bool mTrimming = true;
    EState mState = kOutsideTag;
    CXmlHandlerInterface* mHandler;  // not owned
    CXmlHandlerInterface mNoHandler;
    std::string mPending;  // text collected outside tags
    std::string mTag;      // text collected inside a tag
    CXmlAttributes mAttributes;

};

}  // namespace velk

#endif
