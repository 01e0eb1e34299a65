// Child lookup with order warnings, and element nesting, of a serialisation.
#include "velk/utils/xml/xmlcontext.h"

#include "velk/utils/log/log.h"

namespace velk {

// Finds children of the current element for reading and nests new elements for writing. HasChild
// only looks, whereas GetChild moves cursor to follow the reads, so children asked for in document
// order need no search and other orders still work. StartNode and EndNode act only while writing,
// moving current down and up the tree, and must be paired.
bool CXmlContext::HasChild(const std::string& name) const
{
    if (current == nullptr)
        return false;
    const CXmlNode* expected = current->GetChild(cursor);
    if (expected != nullptr && expected->GetName() == name)
        return true;
    for (int i = 0; i < current->GetChildCount(); ++i) {
        if (current->GetChild(i)->GetName() == name)
            return true;
    }
    return false;
}

CXmlNode* CXmlContext::GetChild(const std::string& name)
{
    if (current == nullptr)
        return nullptr;
    CLog& log = *CLog::GetSingletonPtr();
    const int count = current->GetChildCount();
    if (warnings && cursor >= count) {
        log << "Xml warning, ain't no childs left in the current node: " << current->GetName()
            << " in file: " << file << " at line " << line << std::endl;
    }
    // A missing name leaves the cursor alone, so asking for an absent optional child does not
    // disturb the order of those after it.
    if (!HasChild(name))
        return nullptr;
    CXmlNode* expected = current->GetChild(cursor);
    if (expected != nullptr && expected->GetName() == name) {
        // Stepping past the hit lets equal names be read in turn: children a, a, b answer three
        // calls for a, a, b.
        ++cursor;
        return expected;
    }
    if (warnings) {
        log << "Xml warning a child node wasn't in the place it should be, order fucked up in "
               "node: "
            << current->GetName() << " in file: " << file << " at line " << line << std::endl;
    }
    // Starts from 0 because the wanted child may lie before the cursor; among equal names the
    // first is taken.
    for (cursor = 0; cursor < count; ++cursor) {
        if (current->GetChild(cursor)->GetName() == name)
            return current->GetChild(cursor);
    }
    if (warnings) {
        log << "Xml error a child node: " << name << " wasn't found at all in the node: "
            << current->GetName() << " in file: " << file << " at line " << line << std::endl;
    }
    return nullptr;
}

void CXmlContext::StartNode(const std::string& name)
{
    if (!IsWriting() || current == nullptr)
        return;
    auto* node = new CXmlNode(name);
    current->AddChild(node);
    current = node;
}

void CXmlContext::EndNode(const std::string& name)
{
    if (!IsWriting() || current == nullptr)
        return;
    if (current->GetName() != name && warnings) {
        *CLog::GetSingletonPtr() << "Xml warning, trying to end a different node: " << name
                                 << " should end: " << current->GetName() << " in file: "
                                 << file << " at line " << line << std::endl;
    }
    // Climbs even when the names differ, so each call closes one level.
    current = current->GetParent();
}

}  // namespace velk
