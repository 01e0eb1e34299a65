// The line-based reader of the XML dialect: elements with quoted attribute
// values and one text per element, comments and declarations ("<!...>",
// "<?...>") skipped, the five entities decoded, no CDATA and no character
// references. It delivers the document as events to a handler (see
// xmlhandler.h for the tree builder).
//
// Lines are read one by one, trimmed of blanks and tabs (and of a trailing
// "\r"), and joined with nothing between them, so tags and text may span
// lines; with trimming, the text after each "<" and ">" is trimmed again, so
// blanks between two tags add no text. Bad input never stops the parse and
// is not reported: the handler gets what could be read. Work and memory grow
// linearly with the input, whatever its shape.
//
// A file or stream is read whole into one buffer; tags and texts that lie
// within one line reach the handler as views into it, without copies. With
// trimming on, the buffer is read in one pass that gives what a line by
// line reading gives (tags of the usual shapes are read while their end is
// looked for); with trimming off, it is read one line at a time.
#ifndef VELK_UTILS_XML_XMLPARSER_H
#define VELK_UTILS_XML_XMLPARSER_H

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

#include "velk/utils/xml/xmlhandlerinterface.h"
#include "velk/utils/xml/xmltextscanner.h"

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

    // The largest file ParseFile reads.
    static constexpr std::uintmax_t kMaxFileBytes = 64 * 1024 * 1024;

    // StartDocument, every line of the file, EndDocument. A file that cannot
    // be opened (or an empty name, a name that is no regular file, such as a
    // folder, or a file larger than kMaxFileBytes) gives only StartDocument
    // and EndDocument and returns false.
    bool ParseFile(const std::string& fileName);
    // The same over an open stream, read to its end.
    void ParseStream(std::istream& in);
    // The same over a whole document in memory.
    void ParseText(std::string_view text);

private:
    enum EState { kOutsideTag = 0, kInsideTag = 1 };

    // Every line of the text in one pass, with trimming on.
    void ParseTrimmedText(std::string_view text);
    // One line, without its line end, with trimming off; the parse state
    // carries over to the next line.
    void ParseLine(std::string_view line);

    // Each takes the piece of the current line before the "<" or ">" that
    // ends the text or tag; what earlier lines gave is in mPending or mTag.
    void FlushContent(std::string_view piece);
    void ProcessTag(std::string_view piece);
    void ProcessTagText(std::string_view text);
    // The usual shapes of a tag whose text begins at position (just after
    // its "<"), read and reported at once; position then lies after its
    // ">". False, with nothing reported, when the tag has another shape.
    bool ReadUsualTagAt(std::string_view text, std::size_t& position);
    // Sorts the attributes and reports the start tag (and the end of an
    // empty element).
    void ReportStartTag(std::string_view name, bool closesAtOnce);
    // Any shape of start tag: moves its attributes into mAttributes and
    // returns what is left of the text (the element name part); "" when an
    // attribute has no element name in front of it.
    std::string_view ParseAnyAttributes(std::string_view text);
    struct CAttributeValue
    {
        std::string_view text;  // between the quotes
        std::size_t next = 0;   // where the text after the value begins
        bool plain = false;     // known to hold no "&"
    };
    // The value of the attribute whose "=" is at equals; end is where the
    // tag text ends without its trailing blanks.
    CAttributeValue ReadValue(std::string_view text, std::size_t equals, std::size_t end) const;
    // Adds a parsed attribute, its value decoded when it may hold entities;
    // names may repeat until the tag is read. The name (which views scratch
    // that changes at once) is copied to mKept, made ready for a tag of
    // tagBytes, and so is a decoded value; other values view the tag text.
    void AddAttribute(std::string_view name, std::string_view value, bool mayHoldEntities,
                      std::size_t tagBytes);
    void PrepareKept(std::size_t tagBytes);
    // A copy of text in mKept.
    std::string_view Keep(std::string_view text);
    // Copies every name and value of mAttributes to mGathered, where some
    // lie in the tag text and some in mKept.
    void GatherAttributeTexts();

    CXmlHandlerInterface& Handler();

    // Searches over the text of the current ParseText.
    CXmlTextScanner mScan;
    bool mTrimming = true;
    EState mState = kOutsideTag;
    CXmlHandlerInterface* mHandler;  // not owned
    CXmlHandlerInterface mNoHandler;
    std::string mPending;  // text collected outside tags, from earlier lines
    std::string mTag;      // text collected inside a tag, from earlier lines
    // The attributes of the tag being processed, sorted once it is read.
    CXmlAttributes mAttributes;
    bool mAttributesSorted = true;
    std::string mElementPart;  // scratch of ParseAnyAttributes
    std::string mKept;         // decoded values and copied names of the tag
    bool mKeptReady = false;   // mKept has room for the tag being read
    // Names lie in mKept but a value of the tag lies in its text: they are
    // gathered into one piece before the tag is reported.
    bool mAnyValueInTag = false;
    std::string mGathered;  // all names and values, where they lay apart
};

}  // namespace velk

#endif
