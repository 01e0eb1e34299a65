// The registry of named slots.
#include "velk/utils/signalslot/cssslotfactory.h"

#include "velk/utils/signalslot/slot.h"

namespace velk::css {

void CCSSSlotFactory::RegisterSlot(const std::string& className, const std::string& slotName,
                                   CSlot* prototype)
{
    InsertSlot(className, slotName, prototype);
}

void CCSSSlotFactory::InsertSlot(const std::string& className, const std::string& slotName,
                                 CSlot* prototype)
{
    // The first registration for a class creates its entry list. Appending keeps earlier
    // prototypes of the same name, and GetSlotName can still match their events. The prototype
    // must not be null, since GetSlotName dereferences it.
    mClasses[className].emplace_back(slotName, prototype);
}

const CSlot* CCSSSlotFactory::GetSlot(const std::string& className,
                                      const std::string& slotName) const
{
    auto found = mClasses.find(className);
    if (found == mClasses.end())
        return nullptr;
    // Walking backward lets the newest registration win: with "Refresh" registered twice for a
    // class, the second prototype is returned.
    for (auto entry = found->second.rbegin(); entry != found->second.rend(); ++entry) {
        if (entry->first == slotName)
            return entry->second;
    }
    return nullptr;
}

std::pair<std::string, std::string> CCSSSlotFactory::GetSlotName(const CSlot* connection) const
{
    if (connection == nullptr || connection->GetEvent() == nullptr)
        return {};
    for (const auto& [className, entries] : mClasses) {
        for (const auto& [slotName, prototype] : entries) {
            // A prototype without an event is passed over, because Compare is called on that
            // event.
            const CGenericEventBase* event = prototype->GetEvent();
            if (event != nullptr && event->Compare(*connection->GetEvent()))
                return {className, slotName};
        }
    }
    return {};
}

}  // namespace velk::css
