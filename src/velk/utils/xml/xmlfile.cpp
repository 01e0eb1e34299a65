// Reading and writing whole XML files.
#include "velk/utils/xml/xmlfile.h"

#include <fstream>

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
    if (!MayWriteFile(fileName))
        return false;
    std::ofstream out(fileName, std::ios::out | std::ios::trunc);
    if (out.is_open()) {
        CXmlStreamHandler().WriteNode(root, out);
        out.close();
    }
    return static_cast<bool>(out);
}

}  // namespace velk
