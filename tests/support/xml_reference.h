// A plain reading of the XML dialect, step by step and without any of the
// reader's shortcuts: lines are copied, trimmed again after every "<" and
// ">", attributes are taken apart one "=" at a time from copies of the tag
// text and gathered in a name-sorted map. Slow, but easy to check by eye;
// tests and the XML fuzz target compare the real reader's trees with its
// trees. It keeps the reader's own choices: a byte order mark and line-end
// "\r" are dropped, "<?...>" is skipped like "<!...>", attribute values are
// decoded in one pass, and a second top-level element is dropped.
#ifndef VELK_TESTS_SUPPORT_XML_REFERENCE_H
#define VELK_TESTS_SUPPORT_XML_REFERENCE_H

#include <map>
#include <memory>
#include <string>

#include "velk/utils/xml/xmlentities.h"
#include "velk/utils/xml/xmlnode.h"

namespace velk::testing {

class XmlReference
{
public:
    // The tree of the document; null when it holds no element.
    static std::unique_ptr<CXmlNode> Read(const std::string& document)
    {
        XmlReference reader;
        std::string::size_type start = 0;
        for (bool first = true; start < document.size(); first = false) {
            std::string::size_type end = document.find('\n', start);
            if (end == std::string::npos)
                end = document.size();
            std::string line = document.substr(start, end - start);
            start = end + 1;
            if (first && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
                line.erase(0, 3);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            reader.ParseLine(line);
        }
        return std::move(reader.mRoot);
    }

private:
    static std::string Trim(const std::string& text)
    {
        const std::string::size_type first = text.find_first_not_of(" \t");
        if (first == std::string::npos)
            return std::string();
        return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
    }

    // The first blank or tab from start that is not inside double quotes,
    // quotes paired from start on.
    static std::string::size_type FindBlankOutsideQuotes(const std::string& text)
    {
        bool quoted = false;
        for (std::string::size_type i = 0; i < text.size(); ++i) {
            if (text[i] == '"')
                quoted = !quoted;
            else if (!quoted && (text[i] == ' ' || text[i] == '\t'))
                return i;
        }
        return std::string::npos;
    }

    void ParseLine(std::string line)
    {
        // One step per "<" or ">", each on the trimmed rest of the line.
        for (;;) {
            line = Trim(line);
            if (mInsideTag) {
                const std::string::size_type close = line.find('>');
                mTag += line.substr(0, close);
                if (close == std::string::npos)
                    return;
                mInsideTag = false;
                ProcessTag();
                line = line.substr(close + 1);
            } else {
                const std::string::size_type open = line.find('<');
                mPending += line.substr(0, open);
                if (open == std::string::npos)
                    return;
                mInsideTag = true;
                FlushContent();
                line = line.substr(open + 1);
            }
        }
    }

    void FlushContent()
    {
        if (mPending.empty())
            return;
        Characters(Trim(mPending));
        mPending.clear();
    }

    void ProcessTag()
    {
        std::string text = Trim(mTag);
        mTag.clear();
        if (text.empty() || text[0] == '!' || text[0] == '?')
            return;
        if (text[0] == '/') {
            EndElement();
            return;
        }
        const bool empty = text.back() == '/';
        if (empty)
            text = Trim(text.substr(0, text.size() - 1));
        std::map<std::string, std::string> attributes;
        const std::string name = Trim(ParseAttributes(text, attributes));
        if (name.empty())
            return;
        StartElement(name, attributes);
        if (empty)
            EndElement();
    }

    static std::string ParseAttributes(std::string text, std::map<std::string, std::string>& attributes)
    {
        for (;;) {
            const std::string::size_type equals = text.find('=');
            if (equals == std::string::npos)
                return text;
            const std::string left = Trim(text.substr(0, equals));
            const std::string right = Trim(text.substr(equals + 1));
            const std::string::size_type blank = left.find_last_of(" \t");
            if (blank == std::string::npos)
                return std::string();
            const std::string name = left.substr(blank + 1);
            std::string element = left.substr(0, blank);
            const std::string::size_type valueEnd = FindBlankOutsideQuotes(right);
            std::string valueText = right.substr(0, valueEnd);
            if (valueEnd != std::string::npos)
                element += right.substr(valueEnd);
            valueText = Trim(valueText);
            const std::string value =
                valueText.size() < 2 ? std::string() : valueText.substr(1, valueText.size() - 2);
            attributes.emplace(name, XmlDecodeAttribute(value));
            text = element;
        }
    }

    void StartElement(const std::string& name, const std::map<std::string, std::string>& attributes)
    {
        if (mDropped > 0 || (mRoot != nullptr && mCurrent == nullptr)) {
            ++mDropped;
            return;
        }
        auto node = std::make_unique<CXmlNode>(name);
        for (const auto& [attribute, value] : attributes)
            node->SetAttributeText(attribute, value);
        CXmlNode* added = node.get();
        if (mRoot == nullptr)
            mRoot = std::move(node);
        else
            mCurrent->AddChild(node.release());
        mCurrent = added;
    }

    void EndElement()
    {
        if (mDropped > 0)
            --mDropped;
        else if (mCurrent != nullptr)
            mCurrent = mCurrent->GetParent();
    }

    void Characters(const std::string& text)
    {
        if (mCurrent != nullptr && mDropped == 0)
            mCurrent->SetContent(text);
    }

    bool mInsideTag = false;
    std::string mPending;
    std::string mTag;
    std::unique_ptr<CXmlNode> mRoot;
    CXmlNode* mCurrent = nullptr;
    int mDropped = 0;
};

}  // namespace velk::testing

#endif
