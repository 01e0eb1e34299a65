/*
 * Drives velk::CKeyboard with key presses and releases fired through the event bridge and checks
 * which key events run, and in what order. Press and Release only queue; results reach gFired once
 * the test calls Update on its keyboard. Probes bound to one key and probes added for all keys
 * write to the same list, so the merged order of both is compared as a whole. The fixture empties
 * that list before each test, and tests that check more than once empty it themselves.
 */
#include "velk/platform/keyboard.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "velk/platform/keynames.h"
#include "velk/utils/eventbridge/eventbridge.h"

namespace {

using velk::CSmartPtr;
using velk::IKeyEvent;

std::vector<std::string> gFired;

// Records "<name>" on a press and "<name> up" on a release.
struct Probe : IKeyEvent
{
    explicit Probe(std::string n, bool consume = false) : name(std::move(n)), consumes(consume) {}
    void Fire(int) override
    {
        gFired.push_back(name);
        // The name is recorded before the action runs, so this probe is listed ahead of whatever
        // its action sets off. Without an action the call is skipped, since calling an empty
        // std::function throws.
        if (action)
            action();
    }
    void OnKeyUp(int) override { gFired.push_back(name + " up"); }
    bool WantsKeyUp() const override { return wantsUp; }
    bool ConsumesKey() const override { return consumes; }

    std::string name;
    bool consumes;
    // Off by default, so a plain probe records its presses but no releases.
    bool wantsUp = false;
    std::function<void()> action;
};

// A chord probe: records its name when the press completes the chord.
struct ChordProbe : velk::CMultiKeyEvent
{
    using CMultiKeyEvent::CMultiKeyEvent;
    void Fire(int) override
    {
        // The probe is bound to both keys of its chord, so Fire runs on a press of either one;
        // this check lets through only a press that finds both down.
        if (AllKeysDown())
            gFired.push_back("chord");
    }
};

void Press(int key)
{
    velk::CEventBridge::GetSingletonPtr()->FireKeyDown(key, 0);
}
void Release(int key)
{
    velk::CEventBridge::GetSingletonPtr()->FireKeyUp(key, 0);
}

// Looked up while globals are initialized, before the tests run, so the lookup must not depend on
// anything a test sets up, such as SDL's video.
const int kA = velk::KeyNameToKeyCode("a");
const int kC = velk::KeyNameToKeyCode("c");
const int kCtrl = velk::KeyNameToKeyCode("left_ctrl");

class KeyboardTest : public ::testing::Test
{
protected:
    void SetUp() override { gFired.clear(); }
};

TEST_F(KeyboardTest, BindingsAndAllKeysEventsFireMergedByPriority)
{
    struct Event
    {
        const char* name;
        int priority;
        bool consumes;
    };
    struct Case
    {
        const char* name;
        std::vector<Event> bound;    // bound to "a" in this order
        std::vector<Event> allKeys;  // added in this order
        std::vector<std::string> fired;
    };
    // The last case, traced: the merged order is b1, a4, b9. a4 consumes, and as an all-keys event
    // it ends the whole dispatch, so b9 is left out.
    const Case cases[] = {
        {"lower priority first", {{"b20", 20, false}, {"b5", 5, false}}, {}, {"b5", "b20"}},
        {"the newer of equal priority first",
         {{"old", 10, false}, {"new", 10, false}},
         {},
         {"new", "old"}},
        {"all-keys first on equal priority", {{"b", 10, false}}, {{"all", 10, false}}, {"all", "b"}},
        {"all-keys in order of addition on equal priority",
         {{"b", 10, false}},
         {{"first", 3, false}, {"second", 3, false}},
         {"first", "second", "b"}},
        {"a consuming all-keys event ends the dispatch",
         {{"b", 10, false}},
         {{"all", 10, true}, {"later", 11, false}},
         {"all"}},
        {"a consuming binding stops bindings, not later all-keys events",
         {{"b5", 5, true}, {"b7", 7, false}},
         {{"a3", 3, false}, {"a6", 6, false}, {"a20", 20, false}},
         {"a3", "b5", "a6", "a20"}},
        {"after the last binding all-keys events until one consumes",
         {{"b5", 5, false}},
         {{"a20", 20, true}, {"a30", 30, false}},
         {"b5", "a20"}},
        {"the first binding consumes",
         {{"b1", 1, true}, {"b2", 2, false}},
         {{"a5", 5, false}},
         {"b1", "a5"}},
        {"between bindings",
         {{"b1", 1, false}, {"b9", 9, false}},
         {{"a4", 4, true}},
         {"b1", "a4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<Probe>> allKeys;  // must outlive the keyboard
        velk::CKeyboard keyboard;
        for (const Event& e : c.allKeys) {
            allKeys.push_back(std::make_unique<Probe>(e.name, e.consumes));
            keyboard.AddKeyEvent(allKeys.back().get(), e.priority);
        }
        // These probes are handed over and not deleted by the test, unlike the all-keys probes,
        // which stay owned by the vector above.
        for (const Event& e : c.bound)
            keyboard.BindKeyEvent(kA, new Probe(e.name, e.consumes), e.priority);
        gFired.clear();
        Press(kA);
        EXPECT_TRUE(gFired.empty());  // only queued until the update
        keyboard.Update();
        EXPECT_EQ(gFired, c.fired);

        // A key without bindings is offered to nobody.
        gFired.clear();
        Press(kC);
        keyboard.Update();
        EXPECT_TRUE(gFired.empty());
    }
}

TEST_F(KeyboardTest, ChordsFireInEitherPressOrderWhileTheOtherKeyIsHeld)
{
    velk::CKeyboard keyboard;
    keyboard.BindKeyEvents({kCtrl, kC}, new ChordProbe({kCtrl, kC}), 10);
    struct Step
    {
        bool press;
        int key;
        bool fires;
    };
    // The steps build on one another: a key stays down until the step that releases it, so moving
    // or removing one changes what the later ones must expect.
    const Step steps[] = {
        {true, kC, false},   // c alone
        {false, kC, false},
        {true, kCtrl, false},
        {true, kC, true},    // c while ctrl is held
        {false, kC, false},
        {false, kCtrl, false},
        {true, kC, false},
        {true, kCtrl, true},  // ctrl while c is held
        {false, kCtrl, false},
        {false, kC, false},
        {true, kCtrl, false},  // ctrl alone
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        gFired.clear();
        steps[i].press ? Press(steps[i].key) : Release(steps[i].key);
        keyboard.Update();
        // Comparing the size also catches a chord that fires twice for one press.
        EXPECT_EQ(gFired.size(), steps[i].fires ? 1u : 0u);
    }
}

TEST_F(KeyboardTest, PressAndReleaseInOneUpdateDispatchPressesFirst)
{
    velk::CKeyboard keyboard;
    auto* both = new Probe("a");
    // Only this probe asks for the release, so the expected list holds "a up" but no "presses only
    // up".
    both->wantsUp = true;
    keyboard.BindKeyEvent(kA, both, 10);
    keyboard.BindKeyEvent(kA, new Probe("presses only"), 20);
    keyboard.BindKeyEvents({kCtrl, kC}, new ChordProbe({kCtrl, kC}), 10);

    // Released before the update: the chord still sees ctrl down when c's
    // press is dispatched.
    Press(kA);
    Press(kCtrl);
    Release(kA);
    Press(kC);
    Release(kCtrl);
    Release(kC);
    keyboard.Update();
    // The chord appears once: c is not yet down when ctrl's press is dispatched, so only c's press
    // completes it. "a up" comes last although a was released before c was pressed.
    EXPECT_EQ(gFired, (std::vector<std::string>{"a", "presses only", "chord", "a up"}));

    // Afterwards every key is up again.
    gFired.clear();
    // Were ctrl still counted as down, this press would complete the chord.
    Press(kC);
    keyboard.Update();
    EXPECT_TRUE(gFired.empty());
}

TEST_F(KeyboardTest, EventsBoundDuringADispatchTakePartFromTheNextKey)
{
    // Declared before the keyboard so that it is destroyed after it; the binder adds it by plain
    // pointer.
    Probe addedAll("added all-keys");
    velk::CKeyboard keyboard;
    auto* binder = new Probe("binder");
    // Clears itself as its last step, so the second press does not bind and add once more.
    binder->action = [&] {
        keyboard.BindKeyEvent(kA, new Probe("bound inside"), 1);
        keyboard.AddKeyEvent(&addedAll, 0);
        binder->action = nullptr;
    };
    // Enough bindings that the insertions would move the key's list.
    keyboard.BindKeyEvent(kA, binder, 5);
    // At priority 6 these come after the binder at 5, so they are still waiting to run when it
    // inserts the new events.
    for (int i = 0; i < 8; ++i)
        keyboard.BindKeyEvent(kA, new Probe("p"), 6);
    Press(kA);
    Press(kA);
    keyboard.Update();
    const std::vector<std::string> eight(8, "p");
    std::vector<std::string> expected = {"binder"};
    expected.insert(expected.end(), eight.begin(), eight.end());
    // The second press sees the additions: 0 and 1 sort ahead of the binder at 5. The first press
    // gives 9 names, the second 11.
    expected.insert(expected.end(), {"added all-keys", "bound inside", "binder"});
    expected.insert(expected.end(), eight.begin(), eight.end());
    EXPECT_EQ(gFired, expected);
}

TEST_F(KeyboardTest, EmptyEventsAndKeysOutsideTheTableAreHarmless)
{
    velk::CKeyboard keyboard;
    keyboard.AddKeyEvent(nullptr, 1);
    keyboard.BindKeyEvent(kA, CSmartPtr<IKeyEvent>(), 1);
    keyboard.BindKeyEvents({kA}, CSmartPtr<IKeyEvent>(), 1);
    // A key outside the table can still carry bindings and fire them, as the expected list shows.
    keyboard.BindKeyEvent(-1, new Probe("minus one"), 10);
    keyboard.BindKeyEvent(velk::kKeyStateSize, new Probe("past the table"), 10);
    // A chord with a key outside the table never counts as down.
    keyboard.BindKeyEvents({kA, 999}, new ChordProbe({kA, 999}), 10);
    Press(-1);
    Press(velk::kKeyStateSize);
    Press(999);
    // Both keys of the second chord have now been pressed, so it would fire here if 999 were taken
    // as down.
    Press(kA);
    keyboard.Update();
    EXPECT_EQ(gFired, (std::vector<std::string>{"minus one", "past the table"}));
}

}  // namespace
