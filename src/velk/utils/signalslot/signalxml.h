// Signals saved to and loaded from XML: the signal's element holds one empty
// child "Slot" per saved connection, with the attributes "function" (the
// registered slot name) and "target" (the target object's name).
//
//     velk::css::SaveSignalToXml(clicked, "temp/clicked.xml", "rootelement");
//     velk::css::LoadSignalFromXml(clicked, "temp/clicked.xml", "rootelement");
//
// Loading connects the named slots of live named objects and keeps the
// connections the signal already has; entries naming no live object or no
// registered slot are skipped. The root element's name is not compared.
#ifndef VELK_UTILS_SIGNALSLOT_SIGNALXML_H
#define VELK_UTILS_SIGNALSLOT_SIGNALXML_H

#include <string>

#include "velk/utils/signalslot/signal.h"
#include "velk/utils/xml/xmlnode.h"

namespace velk::css {

// Reads connections from the element; nothing for a null element.
void ReadSignalFromXmlNode(CXmlNode* element, CSignal& signal);
// A new element named name (the caller owns it) holding the connections.
CXmlNode* WriteSignalToXmlNode(CSignal& signal, const std::string& name);
// False when the file cannot be written; nothing is logged.
bool SaveSignalToXml(CSignal& signal, const std::string& fileName, const std::string& rootName);
// False when the file gives no element (missing, unreadable or empty);
// nothing is logged.
bool LoadSignalFromXml(CSignal& signal, const std::string& fileName,
                       const std::string& rootName);

}  // namespace velk::css

#endif
