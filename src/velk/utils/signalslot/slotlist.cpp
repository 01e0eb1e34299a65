// A target's list of incoming connections.
#include "velk/utils/signalslot/slotlist.h"

#include <algorithm>

#include "velk/utils/signalslot/slot.h"

namespace velk {

CSlotList::~CSlotList()
{
    std::vector<CSlot*> connections;
    // The deletions run over a local vector, so the member is already empty while the connections'
    // destructors run.
    connections.swap(mConnections);
    for (CSlot* connection : connections) {
        // This list is gone already: the connection must not look for it.
        if (connection->mTargetList == this)
            connection->mTargetList = nullptr;
        if (connection->mList == this)
            connection->mList = nullptr;
        // mSignal is still set, so the destructor takes the connection out of its signal and of
        // that signal's running emissions.
        delete connection;
    }
}

void CSlotList::Add(CSlot* connection)
{
    // A duplicate entry would be deleted twice with the list.
    if (connection == nullptr || Contains(connection))
        return;
    connection->mList = this;
    mConnections.push_back(connection);
}

bool CSlotList::Contains(const CSlot* connection) const
{
    return std::find(mConnections.begin(), mConnections.end(), connection) !=
           mConnections.end();
}

void CSlotList::Remove(const CSlot* connection)
{
    // Leaves mList and mTargetList as they are; the caller is the connection's own destructor.
    mConnections.erase(std::remove(mConnections.begin(), mConnections.end(), connection),
                       mConnections.end());
}

}  // namespace velk
