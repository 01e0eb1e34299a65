// Signals: connection bookkeeping and emission over a snapshot.
#include "velk/utils/signalslot/signal.h"

#include <algorithm>

#include "velk/utils/signalslot/cssobject.h"
#include "velk/utils/xml/xmlcontext.h"

namespace velk {

// One running emission: the connections still to call. Emissions of one
// signal nest like the calls that make them; the signal reaches each of
// them to strike connections that go away, and to say that it died.
struct CSignal::CEmission
{
    // The snapshot is copied here, so a later Connect changes mConnections but not this emission.
    explicit CEmission(CSignal* emitter)
        : signal(emitter), outer(emitter->mEmissions), pending(emitter->mConnections)
    {
        // Makes this the innermost emission. Unlink and the signal's destructor reach the others
        // through outer.
        emitter->mEmissions = this;
    }
    ~CEmission()
    {
        // Emissions are locals of EmitTo, so the innermost ends first and outer is the right one
        // to restore. A destroyed signal must not be written to.
        if (signal != nullptr)
            signal->mEmissions = outer;
    }
    CEmission(const CEmission&) = delete;
    CEmission& operator=(const CEmission&) = delete;

    CSignal* signal;  // null once the signal is destroyed
    CEmission* outer;
    std::vector<CSlot*> pending;  // null where a connection went away
};

CSignal::~CSignal()
{
    // The emissions further up the call stack outlive the signal, so they are told before anything
    // is deleted. They then stop without reading pending again, whose pointers are dangling by
    // that time.
    for (CEmission* emission = mEmissions; emission != nullptr; emission = emission->outer)
        emission->signal = nullptr;
    mEmissions = nullptr;
    std::vector<CSlot*> connections;
    connections.swap(mConnections);
    for (CSlot* connection : connections) {
        // With mSignal null, the connection's destructor does not call Unlink on this dying
        // signal; it still leaves its target's list.
        connection->mSignal = nullptr;
        delete connection;
    }
}

void CSignal::Connect(CSlot* connection)
{
    // A second entry for the same connection would be deleted twice by the destructor.
    if (connection == nullptr || connection->mSignal == this)
        return;
    // Unlink also strikes the connection from running emissions of its old signal, so that signal
    // does not call it after the move.
    if (connection->mSignal != nullptr)
        connection->mSignal->Unlink(connection);
    connection->mSignal = this;
    mConnections.push_back(connection);
}

template <class Invoke>
void CSignal::EmitTo(Invoke invoke)
{
    if (mConnections.empty())
        return;
    CEmission emission(this);
    // The size of pending is fixed during the loop; entries only turn null. With connections A, B
    // and C, if A deletes B, pending becomes A, null, C and C is still called. A connection D made
    // by A waits for the next emission.
    for (std::size_t i = 0; i < emission.pending.size(); ++i) {
        if (emission.signal == nullptr)
            return;  // a slot destroyed this signal
        if (CSlot* connection = emission.pending[i])
            invoke(*connection);
    }
}

void CSignal::Emit()
{
    EmitTo([](CSlot& connection) { connection.Call(); });
}

void CSignal::Emit(int a1)
{
    EmitTo([a1](CSlot& connection) { connection.Call(a1); });
}

void CSignal::Emit(int a1, int a2)
{
    EmitTo([a1, a2](CSlot& connection) { connection.Call(a1, a2); });
}

void CSignal::Unlink(CSlot* connection)
{
    mConnections.erase(std::remove(mConnections.begin(), mConnections.end(), connection),
                       mConnections.end());
    // Nested emissions each have their own snapshot, so the connection may be pending in several
    // of them. Entries are set to null instead of erased to keep the loop index in EmitTo valid.
    for (CEmission* emission = mEmissions; emission != nullptr; emission = emission->outer)
        std::replace(emission->pending.begin(), emission->pending.end(), connection,
                     static_cast<CSlot*>(nullptr));
    connection->mSignal = nullptr;
}

void CSignal::Serialize(CXmlContext* context)
{
    if (context == nullptr || context->current == nullptr)
        return;
    if (context->IsReading()) {
        const CXmlNode& element = *context->current;
        for (int i = 0; i < element.GetChildCount(); ++i) {
            const CXmlNode& child = *element.GetChild(i);
            if (child.GetName() != "Slot" || !child.HasAttribute("target") ||
                !child.HasAttribute("function"))
                continue;
            ICCSSObject* target = css::FindObjectByName(
                CAnyContainerCast<std::string>(child.GetAttribute("target")));
            if (target == nullptr)
                continue;
            // Connect ignores null, so the result needs no check here.
            Connect(target->CreateSlot(
                CAnyContainerCast<std::string>(child.GetAttribute("function"))));
        }
    } else if (context->IsWriting()) {
        for (CSlot* connection : mConnections) {
            if (!connection->IsSerialisable())
                continue;
            const auto [target, function] = css::GetSlotDescription(connection);
            // Without both names, reading could not find the target and its slot again, so no
            // element is written.
            if (target.empty() || function.empty())
                continue;
            context->StartNode("Slot");
            context->current->SetAttribute("target", CAnyContainer(target));
            context->current->SetAttribute("function", CAnyContainer(function));
            context->EndNode("Slot");
        }
    }
}

}  // namespace velk
