/*
 * Checks how signals call member and free functions through CSlot connections, and how those
 * connections end. A slot made with new enters its target's slot list at once and the signal's
 * list on Connect; when the signal, the target or the slot goes, the remaining sides forget it.
 * Emit runs the slots whose parameters match its arguments, and the receivers write what they got
 * into a Journal that the tests compare. The last tests find objects and slots by name and use
 * that to save connections as XML and rebuild them.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "velk/utils/signalslot/cssobject.h"
#include "velk/utils/signalslot/signal.h"
#include "velk/utils/signalslot/signalxml.h"
#include "velk/utils/signalslot/slot.h"

namespace {

using velk::CSignal;
using velk::CSlot;

using Journal = std::vector<std::string>;

// A target that writes each call to the journal as "name:what", so one journal shows the order
// across several receivers. It holds the journal by reference, so the journal must outlive it.
struct CReceiver
{
    CReceiver(Journal& journalTo, std::string nameIn) : journal(journalTo), name(std::move(nameIn))
    {
    }
    void Ping() { Note("ping"); }
    void Value(int v) { Note(std::to_string(v)); }
    void Pair(int a, int b) { Note(std::to_string(a) + "," + std::to_string(b)); }
    // Shows that a slot may return a value, which the emission drops. The "r" tells its entry from
    // the one Value makes for the same argument.
    int Returning(int v) { Note("r" + std::to_string(v)); return v; }
    void Note(const std::string& what) { journal.push_back(name + ":" + what); }

    Journal& journal;
    std::string name;
    // Every CSlot aimed at this object is listed here from its construction on. Destroying the
    // receiver ends those connections.
    velk::CSlotList slots;
};

// Calls whatever the test puts in, then notes itself.
struct CActor
{
    std::function<void()> act;
    Journal* journal = nullptr;
    void Act()
    {
        if (act)
            act();
        // Written after act returns, so entries made by a nested emission come before "actor". The
        // actor itself must therefore survive whatever act does.
        journal->push_back("actor");
    }
    velk::CSlotList slots;
};

// Global because a free function has no object that could carry a journal; tests clear it before
// they emit.
Journal gFreeCalls;
void FreeSlot(int a, int b)
{
    gFreeCalls.push_back(std::to_string(a) + "+" + std::to_string(b));
}

TEST(SignalSlot, EmitsInConnectionOrderWithMatchingArguments)
{
    Journal journal;
    CReceiver first(journal, "first");
    CReceiver second(journal, "second");
    CSignal signal;
    signal.Connect(new CSlot(&first, &CReceiver::Ping));
    signal.Connect(new CSlot(&second, &CReceiver::Value));
    signal.Connect(new CSlot(&first, &CReceiver::Pair));
    signal.Connect(new CSlot(&second, &CReceiver::Returning));
    signal.Connect(new CSlot(&FreeSlot));
    // Ping and Pair; the slots of second are counted in its own list.
    EXPECT_EQ(first.slots.GetCount(), 2u);

    struct Case
    {
        const char* name;
        std::function<void()> emit;
        Journal calls;
    };
    // Five slots are connected, but each emission reaches only those with the same number of
    // parameters. Emit(7) runs Value and then Returning, in the order they were connected.
    const Case cases[] = {
        {"no argument", [&] { signal.Emit(); }, {"first:ping"}},
        {"one argument", [&] { signal.Emit(7); }, {"second:7", "second:r7"}},
        {"two arguments", [&] { signal.Emit(3, -4); }, {"first:3,-4"}},
    };
    for (const Case& c : cases) {
        journal.clear();
        // Clearing in each round means that the check after the loop sees only the calls of the
        // last case.
        gFreeCalls.clear();
        c.emit();
        EXPECT_EQ(journal, c.calls) << c.name;
    }
    EXPECT_EQ(gFreeCalls, (Journal{"3+-4"}));

    CSignal empty;
    empty.Emit();
    empty.Emit(1, 2);
}

TEST(SignalSlot, EitherSideMayDieFirst)
{
    Journal journal;
    {
        // Held by pointers so that the test can choose which side is destroyed first.
        auto signal = std::make_unique<CSignal>();
        auto gone = std::make_unique<CReceiver>(journal, "gone");
        CReceiver kept(journal, "kept");
        signal->Connect(new CSlot(gone.get(), &CReceiver::Ping));
        signal->Connect(new CSlot(&kept, &CReceiver::Ping));
        signal->Connect(new CSlot(gone.get(), &CReceiver::Value));
        // Takes two of the three connections with it, the first and the last, so only the one to
        // kept is left.
        gone.reset();
        EXPECT_EQ(signal->GetConnectionCount(), 1u);
        signal->Emit();
        EXPECT_EQ(journal, (Journal{"kept:ping"}));
        // Now the signal goes first, and the surviving receiver must not keep an entry for the
        // slot.
        signal.reset();
        EXPECT_EQ(kept.slots.GetCount(), 0u);
    }
    {
        CReceiver target(journal, "t");
        CSignal signal;
        auto* unconnected = new CSlot(&target, &CReceiver::Ping);
        auto* connected = new CSlot(&target, &CReceiver::Value);
        signal.Connect(connected);
        // This slot was never given to a signal, so the test deletes it. It still had an entry in
        // the target's list, which drops from 2 to 1.
        delete unconnected;
        EXPECT_EQ(target.slots.GetCount(), 1u);
        // Deleting a connected slot takes it out of both lists, so the signal does not call it or
        // delete it again.
        delete connected;
        EXPECT_EQ(target.slots.GetCount(), 0u);
        EXPECT_EQ(signal.GetConnectionCount(), 0u);
    }
    {
        // A connection moved to another signal leaves the first one.
        CReceiver target(journal, "moved");
        CSignal from;
        CSignal to;
        auto* connection = new CSlot(&target, &CReceiver::Ping);
        from.Connect(connection);
        to.Connect(connection);
        // Connecting to the same signal again must not add a second entry, or the slot would be
        // called twice per emission.
        to.Connect(connection);
        EXPECT_EQ(from.GetConnectionCount(), 0u);
        EXPECT_EQ(to.GetConnectionCount(), 1u);
        EXPECT_EQ(connection->GetSignal(), &to);
    }
}

// The owner of a signal, like a window whose close button emits.
struct CWindow
{
    CSignal clicked;
};

// Lets a slot change the connections, or destroy their owners, while Emit is still going through
// them. Each case lists the journal of the emission in which the actor acts and of a second one
// afterwards, which shows the state left behind.
TEST(SignalSlot, EmissionSurvivesWhatItsSlotsDo)
{
    struct Case
    {
        const char* name;
        // Given the window, the receivers and the actor's connection, what
        // the actor does during the first emission.
        std::function<void(std::unique_ptr<CWindow>&, std::unique_ptr<CReceiver>&,
                           std::unique_ptr<CReceiver>&, CSlot*)>
            act;
        Journal firstEmission;
        Journal secondEmission;
    };
    Journal journal;
    // The order of connection is before, actor, after. When the window dies, the signal dies
    // inside its own Emit, which must then stop without touching its list, so "after" is not
    // called. The added slot in "connects another target" takes an int, so neither emission
    // without arguments calls it and both lists are equal. In "emits again" the inner emission
    // runs before and after in full, then "actor" is noted and the outer one goes on to after.
    const Case cases[] = {
        {"disconnects itself",
         [](auto&, auto&, auto&, CSlot* own) { delete own; },
         {"before:ping", "actor", "after:ping"},
         {"before:ping", "after:ping"}},
        {"destroys a later target",
         [](auto&, auto&, auto& after, CSlot*) { after.reset(); },
         {"before:ping", "actor"},
         {"before:ping", "actor"}},
        {"destroys an earlier target",
         [](auto&, auto& before, auto&, CSlot*) { before.reset(); },
         {"before:ping", "actor", "after:ping"},
         {"actor", "after:ping"}},
        {"destroys the emitting signal's owner",
         [](auto& window, auto&, auto&, CSlot*) { window.reset(); },
         {"before:ping", "actor"},
         {}},
        {"connects another target",
         [](auto& window, auto& before, auto&, CSlot*) {
             if (window && before)
                 window->clicked.Connect(new CSlot(before.get(), &CReceiver::Value));
         },
         {"before:ping", "actor", "after:ping"},
         {"before:ping", "actor", "after:ping"}},
        {"emits again",
         [](auto& window, auto&, auto&, CSlot* own) {
             delete own;  // so the inner emission does not recurse
             window->clicked.Emit();
         },
         {"before:ping", "before:ping", "after:ping", "actor", "after:ping"},
         {"before:ping", "after:ping"}},
    };
    for (const Case& c : cases) {
        journal.clear();
        auto window = std::make_unique<CWindow>();
        auto before = std::make_unique<CReceiver>(journal, "before");
        auto after = std::make_unique<CReceiver>(journal, "after");
        CActor actor;
        actor.journal = &journal;
        window->clicked.Connect(new CSlot(before.get(), &CReceiver::Ping));
        // Kept as a plain pointer because some cases delete the connection while it is being
        // called.
        auto* own = new CSlot(&actor, &CActor::Act);
        window->clicked.Connect(own);
        window->clicked.Connect(new CSlot(after.get(), &CReceiver::Ping));
        bool acted = false;
        // The closure is stored in the actor, not in the slot, so it can go on after the slot is
        // deleted. The flag is set before the call, so the actor acts only once per case, even if
        // an emission is nested.
        actor.act = [&] {
            if (!acted) {
                acted = true;
                c.act(window, before, after, own);
            }
        };

        window->clicked.Emit();
        EXPECT_EQ(journal, c.firstEmission) << c.name;
        journal.clear();
        // The case that destroys the owner has no signal left, and its second journal stays empty.
        if (window)
            window->clicked.Emit();
        EXPECT_EQ(journal, c.secondEmission) << c.name;
    }
}

// A named target with one registered slot, and one without any.
class CNamedTarget : public velk::CCSSObject<CNamedTarget>
{
public:
    explicit CNamedTarget(std::string name) : mName(std::move(name)) {}
    std::string GetName() const override { return mName; }
    void Hit() { ++hits; }
    // Left out of the registration below, so a slot on it has no name that could be saved.
    void Miss() {}
    int hits = 0;

private:
    std::string mName;
};
// Runs during static initialisation, before any test. The class name given here must equal what
// GetClassName returns, which the test below checks.
const bool kHitRegistered = velk::css::RegisterNamedSlot("CNamedTarget", "Hit", &CNamedTarget::Hit);

// Has an object name but no registered slot, so its connections cannot be described by name.
class CUnregisteredTarget : public velk::CCSSObject<CUnregisteredTarget>
{
public:
    std::string GetName() const override { return "plain"; }
    void Hit() {}
};

TEST(SignalSlot, NamedObjectsMakeConnectionsBySlotName)
{
    ASSERT_TRUE(kHitRegistered);
    CNamedTarget one("test1");
    CNamedTarget two("test2");
    // Shares its name with one. The lookup below still returns one, which was created earlier.
    CNamedTarget twin("test1");
    EXPECT_EQ(velk::css::FindObjectByName("test1"), &one);
    EXPECT_EQ(velk::css::FindObjectByName("test2"), &two);
    EXPECT_EQ(velk::css::FindObjectByName("nobody"), nullptr);
    EXPECT_EQ(one.GetClassName(), "CNamedTarget");
    EXPECT_EQ(one.CreateSlot("Nothing"), nullptr);

    // Builds a slot from its registered name. It is in the target's list and can be called before
    // any signal knows it.
    CSlot* made = two.CreateSlot("Hit");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(two.slots.Contains(made));
    made->Call();
    EXPECT_EQ(two.hits, 1);
    EXPECT_EQ(velk::css::GetSlotDescription(made), std::make_pair(std::string("test2"),
                                                                  std::string("Hit")));
    // Made directly instead of by name, yet its description is found, because the member function
    // itself was registered.
    CSlot direct(&one, &CNamedTarget::Hit);
    EXPECT_TRUE(direct.IsSerialisable());
    EXPECT_EQ(velk::css::GetSlotDescription(&direct).first, "test1");
    CSlot unregistered(&one, &CNamedTarget::Miss);
    // Miss has no registered name, so both parts are empty, even though the target has a name.
    EXPECT_EQ(velk::css::GetSlotDescription(&unregistered), std::make_pair(std::string(),
                                                                           std::string()));
    delete made;
    EXPECT_FALSE(two.slots.Contains(made));
}

TEST(SignalSlot, SavesAndRebuildsConnectionsByName)
{
    velk::testing::TempDir dir;
    const std::string file = dir.File("signal_test.xml");
    {
        CSignal signal;
        auto target = std::make_unique<CNamedTarget>("test1");
        CUnregisteredTarget plain;
        signal.Connect(new CSlot(target.get(), &CNamedTarget::Hit));
        signal.Connect(new CSlot(&plain, &CUnregisteredTarget::Hit));
        signal.Connect(new CSlot(&FreeSlot));
        // Saving succeeds although only the first connection can be written: the second has no
        // registered slot and the third has no target object.
        ASSERT_TRUE(velk::css::SaveSignalToXml(signal, file, "rootelement"));
        // Destroyed only after saving. Its connection leaves the signal, while the file keeps the
        // names needed to rebuild it.
        target.reset();
        EXPECT_EQ(signal.GetConnectionCount(), 2u);
    }
    EXPECT_EQ(velk::testing::ReadFile(file),
              "<rootelement>\n  <Slot function=\"Hit\" target=\"test1\" >\n  </Slot>\n"
              "</rootelement>\n");

    struct Case
    {
        const char* name;
        std::string liveName;
        // Also the expected number of connections: 1 if the saved name finds an object, otherwise
        // 0.
        int hits;
    };
    const Case cases[] = {
        {"the named object lives", "test1", 1},
        {"no object of that name", "test2", 0},
    };
    for (const Case& c : cases) {
        CSignal signal;
        CNamedTarget target(c.liveName);
        // Loading reports success even if the target is not found and the connection is left out.
        // The root name "other" differs from the saved "rootelement", and the slots are still
        // read.
        EXPECT_TRUE(velk::css::LoadSignalFromXml(signal, file, "other"));
        EXPECT_EQ(signal.GetConnectionCount(), static_cast<std::size_t>(c.hits)) << c.name;
        signal.Emit();
        EXPECT_EQ(target.hits, c.hits) << c.name;
    }

    CSignal untouched;
    // A null node leaves the signal as it was.
    velk::css::ReadSignalFromXmlNode(nullptr, untouched);
    EXPECT_EQ(untouched.GetConnectionCount(), 0u);
}

}  // namespace
