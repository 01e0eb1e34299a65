// Reading and writing whole XML files.
#include "velk/utils/xml/xmlfile.h"

#include <cstdio>
#include <sstream>

#include "velk/utils/file/regularfile.h"
#include "velk/utils/xml/xmlhandler.h"
#include "velk/utils/xml/xmlparser.h"
#include "velk/utils/xml/xmlstreamhandler.h"

namespace velk {

std::unique_ptr<CXmlNode> XmlReadFile(const std::string& fileName)
{
    CXmlHandler handler;
    CXmlParser parser(&handler);
    parser.ParseFile(fileName);
    return std::unique_ptr<CXmlNode>(handler.GetRoot());
}

bool XmlWriteFile(const CXmlNode& root, const std::string& fileName)
{
    // Opening a pipe for writing would block until another process reads it.
    std::FILE* file = OpenFileForWriting(fileName, WriteMode::Replace);
    if (file == nullptr)
        return false;
    std::ostringstream text;
    CXmlStreamHandler().WriteNode(root, text);
    const std::string bytes = text.str();
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return CloseWrittenFile(file) && written;
}

}  // namespace velk
