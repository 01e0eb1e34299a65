// Lookup of named objects and of the names of their connections.
#include "velk/utils/signalslot/cssobject.h"

namespace velk::css {

ICCSSObject* FindObjectByName(const std::string& name)
{
    for (ICCSSObject* object : CAutoList<ICCSSObject>::GetList()) {
        if (object->GetName() == name)
            return object;
    }
    return nullptr;
}

std::pair<std::string, std::string> GetSlotDescription(const CSlot* connection)
{
    auto [className, slotName] = CCSSSlotFactory::GetSingletonPtr()->GetSlotName(connection);
    // An empty slot name comes back when nothing matches, and also for a null connection or a null
    // event. Returning here is what makes the dereferences below valid, so this check must stay
    // ahead of them.
    if (slotName.empty())
        return {};
    const ICCSSObject* target = connection->GetEvent()->GetNamedObject();
    return {target != nullptr ? target->GetName() : std::string(), slotName};
}

}  // namespace velk::css
