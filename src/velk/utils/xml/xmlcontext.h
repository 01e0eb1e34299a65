// The context of one serialisation: which element is being read or
// written, where the reader expects the next child, and the source position
// of the serialising code that warnings quote. Made on the stack by the
// entry points of xmlserialize.h; it owns nothing (written nodes belong to
// the tree under root).
#ifndef VELK_UTILS_XML_XMLCONTEXT_H
#define VELK_UTILS_XML_XMLCONTEXT_H

#include <string>

#include "velk/utils/xml/xmlnode.h"

namespace velk {

struct CXmlContext
{
    static constexpr int kReading = 0;
    static constexpr int kWriting = 1;

    // Quoted in warnings; a Serialize sets them before each field:
    //     context->SetSource(__FILE__, __LINE__);
    std::string file;
    int line = 0;
    bool warnings = true;
    int mode = kReading;
    CXmlNode* root = nullptr;     // not owned
    CXmlNode* current = nullptr;  // not owned; in root's tree
    int cursor = 0;               // reading: the index of the child expected next

    void SetSource(const char* sourceFile, int sourceLine)
    {
        file = sourceFile;
        line = sourceLine;
    }

    bool IsReading() const { return mode == kReading; }
    bool IsWriting() const { return mode == kWriting; }

    // Whether the child at the cursor, or else any child of current, bears
    // the name.
    bool HasChild(const std::string& name) const;

    // Reading: the child of that name, null when current has none. The
    // cursor walks straight through children asked for in document order;
    // asking out of order finds the child all the same, with a warning.
    CXmlNode* GetChild(const std::string& name);

    // Writing: appends a new element of that name to current and makes it
    // current.
    void StartNode(const std::string& name);
    // Writing: current becomes its parent; a name other than current's is
    // warned about.
    void EndNode(const std::string& name);
};

}  // namespace velk

#endif
