// The outgoing connections of one emitter, called in connection order.
//
//     velk::CSignal clicked;                                   // a member
//     clicked.Connect(new velk::CSlot(&window, &CWindowWidget::Close));
//     clicked.Emit();
//
// The signal owns its connections and deletes them when it dies, leaving
// every target's list clean. Emission is safe against anything a called
// slot does: connections deleted during an emission (or whose target died)
// are not called, connections made during it are called from the next
// emission on, and a slot may destroy the emitting signal itself (then the
// emission stops).
#ifndef VELK_UTILS_SIGNALSLOT_SIGNAL_H
#define VELK_UTILS_SIGNALSLOT_SIGNAL_H

#include <cstddef>
#include <vector>

#include "velk/utils/signalslot/slot.h"

namespace velk {

struct CXmlContext;

class CSignal
{
public:
    CSignal() = default;
    // Deletes every connection.
    ~CSignal();

    CSignal(const CSignal&) = delete;
    CSignal& operator=(const CSignal&) = delete;

    // Takes the connection over and appends it. A connection held by another
    // signal moves here; one already here stays where it is; null is
    // ignored.
    void Connect(CSlot* connection);

    // Calls every connection in order, synchronously.
    void Emit();
    void Emit(int a1);
    void Emit(int a1, int a2);

    std::size_t GetConnectionCount() const { return mConnections.size(); }

    // Reading: connects, for each child "Slot" with the attributes "target"
    // and "function", the slot of that name of the live named object of that
    // name (missing objects and slots are skipped). Writing: a child "Slot"
    // per saved connection to a named object.
    void Serialize(CXmlContext* context);

private:
    friend class CSlot;
    struct CEmission;

    template <class Invoke>
    void EmitTo(Invoke invoke);
    // Unlinks the connection (it is not deleted) and keeps running
    // emissions from calling it.
    void Unlink(CSlot* connection);

    std::vector<CSlot*> mConnections;  // owned
    CEmission* mEmissions = nullptr;   // the innermost running emission
};

}  // namespace velk

#endif
