// Signal connections as XML files.
#include "velk/utils/signalslot/signalxml.h"

#include "velk/utils/xml/xmlserialize.h"

namespace velk::css {

void ReadSignalFromXmlNode(CXmlNode* element, CSignal& signal)
{
    // The layout of the "Slot" children is defined in CSignal::Serialize, for both directions; a
    // format change belongs there.
    XmlLoadFromNode(element, signal);
}

CXmlNode* WriteSignalToXmlNode(CSignal& signal, const std::string& name)
{
    // The signal is not const because Serialize also reads; its writing branch leaves the
    // connections unchanged.
    return XmlSaveToNode(signal, name);
}

bool SaveSignalToXml(CSignal& signal, const std::string& fileName, const std::string& rootName)
{
    return XmlSave(signal, fileName, rootName);
}

bool LoadSignalFromXml(CSignal& signal, const std::string& fileName,
                       const std::string& rootName)
{
    return XmlLoad(signal, fileName, rootName);
}

}  // namespace velk::css
