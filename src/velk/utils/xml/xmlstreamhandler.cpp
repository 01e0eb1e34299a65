// The XML writer.
#include "velk/utils/xml/xmlstreamhandler.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "velk/utils/xml/xmlentities.h"

namespace velk {

namespace {

// WriteNode hands its text to the stream whenever this much is gathered.
constexpr std::size_t kFlushBytes = 64 * 1024;

void Flush(std::string& text, std::ostream& out)
{
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    text.clear();
}

}  // namespace

void CXmlStreamHandler::AppendIndent(std::string& text) const
{
    // The test also covers a depth below zero, left by an EndElement without its start: cast to
    // std::size_t it would ask for a huge run of blanks.
    if (mDepth > 0)
        text.append(2 * static_cast<std::size_t>(mDepth), ' ');
}

void CXmlStreamHandler::WriteLine(std::string_view text, std::ostream& out)
{
    std::string line;
    AppendIndent(line);
    line.append(text.data(), text.size());
    line += '\n';
    Flush(line, out);
}

void CXmlStreamHandler::Characters(std::string_view text, std::ostream& out)
{
    if (!text.empty())
        WriteLine(XmlEscapeContent(text), out);
}

void CXmlStreamHandler::StartElement(std::string_view name, const CXmlAttributes& attributes,
                                     std::ostream& out)
{
    std::string line = "<";
    line.append(name.data(), name.size());
    if (!attributes.empty()) {
        line += ' ';
        for (const CXmlAttribute& attribute : attributes) {
            line += attribute.name;
            line += "=\"";
            XmlAppendEscapedAttribute(line, attribute.value);
            line += "\" ";
        }
    }
    line += '>';
    WriteLine(line, out);
    // Raised only after the tag is written, and lowered in EndElement before its tag, so both tags
    // of an element get the same indent.
    ++mDepth;
}

void CXmlStreamHandler::EndElement(std::string_view name, std::ostream& out)
{
    --mDepth;
    std::string line = "</";
    line.append(name.data(), name.size());
    line += '>';
    WriteLine(line, out);
}

// Must give the same bytes as StartElement, down to the blank after each attribute. It leaves the
// depth alone; WriteNode raises it.
void CXmlStreamHandler::AppendStartTag(std::string& text, const CXmlNode& node) const
{
    AppendIndent(text);
    text += '<';
    text += node.GetName();
    const COrderedMap<std::string_view, CXmlAttributeValue>& attributes = node.GetAttributes();
    const std::size_t count = attributes.Size();
    if (count > 0) {
        text += ' ';
        auto append = [&text, &attributes](std::size_t position) {
            text += attributes.KeyAt(position);
            text += "=\"";
            const CXmlAttributeValue& value = attributes.ValueAt(position);
            if (value.IsText())
                XmlAppendEscapedAttribute(text, value.GetGivenText());
            else
                XmlAppendEscapedAttribute(text, value.GetText());
            text += "\" ";
        };
        if (attributes.IsSorted()) {
            // Read trees, and trees built in name order.
            for (std::size_t i = 0; i < count; ++i)
                append(i);
        } else {
            // The node is const, so positions are sorted instead of the attributes: keys "y", "x"
            // give the order 1, 0.
            std::vector<std::size_t> order(count);
            for (std::size_t i = 0; i < count; ++i)
                order[i] = i;
            std::sort(order.begin(), order.end(), [&attributes](std::size_t a, std::size_t b) {
                return attributes.KeyAt(a) < attributes.KeyAt(b);
            });
            for (std::size_t position : order)
                append(position);
        }
    }
    text += ">\n";
}

// Walks the tree with a stack of its own instead of recursion. Each turn of the loop either starts
// the next child of the innermost open element or, when none is left, closes that element. Indents
// count from the current depth, which is the same again at the end.
void CXmlStreamHandler::WriteNode(const CXmlNode& node, std::ostream& out)
{
    std::string text;
    // The size is tested only after a whole step, so text can pass kFlushBytes by a tag and its
    // content; the extra 4096 bytes leave room for that without growing the string in the usual
    // case.
    text.reserve(kFlushBytes + 4096);
    // Each open element with the index of its next child to write.
    std::vector<std::pair<const CXmlNode*, int>> open;
    auto start = [&](const CXmlNode& element) {
        AppendStartTag(text, element);
        // Raised before the content, which stands one level deeper than its tag, as do the
        // children that follow.
        ++mDepth;
        if (!element.GetContent().empty()) {
            AppendIndent(text);
            XmlAppendEscapedContent(text, element.GetContent());
            text += '\n';
        }
        open.emplace_back(&element, 0);
    };
    start(node);
    while (!open.empty()) {
        const CXmlNode* element = open.back().first;
        // The index moves on before start is called, because start adds to the stack and may move
        // its entries; no reference into it is held across that call.
        const int next = open.back().second++;
        if (next < element->GetChildCount()) {
            start(*element->GetChild(next));
        } else {
            --mDepth;
            AppendIndent(text);
            text += "</";
            text += element->GetName();
            text += ">\n";
            open.pop_back();
        }
        if (text.size() >= kFlushBytes)
            Flush(text, out);
    }
    Flush(text, out);
}

}  // namespace velk
