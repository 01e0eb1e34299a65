// Whole XML files: read one into a tree, write a tree out. The load and save
// entry points of serialisation and of signals build on these.
#ifndef VELK_UTILS_XML_XMLFILE_H
#define VELK_UTILS_XML_XMLFILE_H

#include <memory>
#include <string>

#include "velk/utils/xml/xmlnode.h"

namespace velk {

// The tree of the file; null when the file cannot be read (or is no
// regular file) or holds no element. Nothing is logged: callers that must
// tell of a missing file do.
std::unique_ptr<CXmlNode> XmlReadFile(const std::string& fileName);

// Writes the tree to the file, replacing it. A file that cannot be written
// (or not whole: a full disk, the file-size limit), and a path where a
// folder, a device or a pipe stands, gives false; nothing is logged.
bool XmlWriteFile(const CXmlNode& root, const std::string& fileName);

}  // namespace velk

#endif
