// The registry of named slots: for each class name, the (slot name,
// prototype connection) pairs in registration order. Connections are saved
// to XML by looking their event up here, and rebuilt from the names by
// copying the prototype. Made on first use, never deleted; so are the
// prototypes.
#ifndef VELK_UTILS_SIGNALSLOT_CSSSLOTFACTORY_H
#define VELK_UTILS_SIGNALSLOT_CSSSLOTFACTORY_H

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "velk/designpatterns/singleton.h"

namespace velk {

class CSlot;

namespace css {

class CCSSSlotFactory : public CStaticSingleton<CCSSSlotFactory>
{
public:
    // Takes the prototype over; a repeated registration adds another entry.
    void RegisterSlot(const std::string& className, const std::string& slotName,
                      CSlot* prototype);

    // The last prototype registered under the names; null when none.
    const CSlot* GetSlot(const std::string& className, const std::string& slotName) const;

    // (class name, slot name) of the first prototype, classes in ascending
    // name order and entries in registration order, whose event compares
    // equal to the connection's; empty strings when there is none.
    std::pair<std::string, std::string> GetSlotName(const CSlot* connection) const;

private:
    using CSlotEntries = std::vector<std::pair<std::string, CSlot*>>;

    void InsertSlot(const std::string& className, const std::string& slotName,
                    CSlot* prototype);

    std::map<std::string, CSlotEntries> mClasses;  // the prototypes are owned
};

}  // namespace css
}  // namespace velk

#endif
