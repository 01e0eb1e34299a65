// The incoming connections of one target. Every class that receives
// connections has one as a public member named slots:
//
//     class CButtonWidget { public: velk::CSlotList slots; ... };
//
// A connection made for the target is in this list at once; destroying the
// list (with its target) disconnects every such connection from its signal
// and deletes it, so a dead target is never called.
#ifndef VELK_UTILS_SIGNALSLOT_SLOTLIST_H
#define VELK_UTILS_SIGNALSLOT_SLOTLIST_H

#include <cstddef>
#include <vector>

namespace velk {

class CSignal;
class CSlot;

class CSlotList
{
public:
    CSlotList() = default;
    // Deletes every connection in the list (each leaves its signal).
    ~CSlotList();

    CSlotList(const CSlotList&) = delete;
    CSlotList& operator=(const CSlotList&) = delete;

    // Takes the connection in; it is deleted with the list unless it dies
    // first. A connection already in the list is not added twice.
    void Add(CSlot* connection);

    std::size_t GetCount() const { return mConnections.size(); }
    bool Contains(const CSlot* connection) const;

private:
    friend class CSlot;

    // Unlinks the connection (it is not deleted).
    void Remove(const CSlot* connection);

    std::vector<CSlot*> mConnections;  // owned, see Add
};

}  // namespace velk

#endif
