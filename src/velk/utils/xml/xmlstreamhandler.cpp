// The XML writer.
#include "velk/utils/xml/xmlstreamhandler.h"

#include <utility>
#include <vector>

#include "velk/utils/xml/xmlentities.h"

namespace velk {

void CXmlStreamHandler::WriteLine(const std::string& text, std::ostream& out)
{
    for (int i = 0; i < mDepth; ++i)
        out << "  ";
    out << text << '\n';
}

void CXmlStreamHandler::Characters(const std::string& text, std::ostream& out)
{
    if (!text.empty())
        WriteLine(XmlEscapeContent(text), out);
}

void CXmlStreamHandler::StartElement(const std::string& name,
                                     const CXmlAttributes& attributes, std::ostream& out)
{
    std::string line = "<" + name;
    if (!attributes.empty()) {
        line += ' ';
        for (const auto& [attributeName, value] : attributes) {
            line += attributeName + "=\"" +
                    XmlEscapeAttribute(CAnyContainerCast<std::string>(value)) + "\" ";
        }
    }
    line += '>';
    WriteLine(line, out);
    ++mDepth;
}

void CXmlStreamHandler::EndElement(const std::string& name, std::ostream& out)
{
    --mDepth;
    WriteLine("</" + name + ">", out);
}

void CXmlStreamHandler::WriteNode(const CXmlNode& node, std::ostream& out)
{
    // Each open element with the index of its next child to write.
    std::vector<std::pair<const CXmlNode*, int>> open;
    auto start = [&](const CXmlNode& element) {
        StartElement(element.GetName(), element.GetSortedAttributes(), out);
        Characters(element.GetContent(), out);
        open.emplace_back(&element, 0);
    };
    start(node);
    while (!open.empty()) {
        const CXmlNode* element = open.back().first;
        const int next = open.back().second++;
        if (next < element->GetChildCount()) {
            start(*element->GetChild(next));
        } else {
            EndElement(element->GetName(), out);
            open.pop_back();
        }
    }
}

}  // namespace velk
