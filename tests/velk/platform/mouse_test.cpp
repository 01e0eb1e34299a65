/*
 * Feeds pointer moves and button events through the event bridge and checks which objects
 * registered with the CMouse singleton hear them, and in what order. Targets, registered as
 * mouseables with a hit area or as listeners, write their calls to gCalls, and the tests compare
 * that list. The pointer position and the objects that are pressed or under the pointer carry over
 * between events, so the order of moves and button calls within a test matters. The last test
 * follows cursor requests from the mouse through the bridge to a mock of the hardware.
 */
#include "velk/platform/mouse.h"

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "mock_mouse_hardware.h"
#include "velk/utils/eventbridge/eventbridge.h"

namespace {

using velk::CMouse;
using velk::CRect;

std::vector<std::string> gCalls;

velk::CEventBridge& Bridge()
{
    return *velk::CEventBridge::GetSingletonPtr();
}
CMouse& Mouse()
{
    return *CMouse::GetSingletonPtr();
}

// Records "<name>:<event>"; onCall, when set, runs after each recorded call.
struct Target : velk::CMouseableImpl
{
    Target(std::string n, CRect<int> r, bool block) : name(std::move(n)), rect(r), blocking(block) {}

    void Record(const std::string& event)
    {
        gCalls.push_back(name + ":" + event);
        // The callback must stay the last step here, and Record the last step of each handler: the
        // callback may delete this target, after which no member may be touched.
        if (onCall)
            onCall(event);
    }
    void OnMouseMove(int x, int y) override
    {
        Record("move " + std::to_string(x) + "," + std::to_string(y));
    }
    void OnMouseMoveRelative(int dx, int dy) override
    {
        Record("rel " + std::to_string(dx) + "," + std::to_string(dy));
    }
    void OnMouseOut(int x, int y) override
    {
        Record("out " + std::to_string(x) + "," + std::to_string(y));
    }
    void OnMouseButtonDown(int mask) override { Record("down " + std::to_string(mask)); }
    void OnMouseButtonUp(int mask) override { Record("up " + std::to_string(mask)); }
    bool IsBlocking() override { return blocking; }
    CRect<int> GetRect() override { return rect; }

    std::string name;
    CRect<int> rect;
    // A blocking target keeps an event from the mouseables registered after it, and it is told
    // when the pointer leaves; one that does not block gets no out.
    bool blocking;
    std::function<void(const std::string&)> onCall;
};

void Move(int x, int y)
{
    // The relative part is 0, 0; tests that need another call the bridge themselves.
    Bridge().FireMouseMove(x, y, 0, 0);
}

// Every test starts on a fresh mouse singleton and an empty call list.
class MouseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CMouse::Delete();
        gCalls.clear();
    }
    void TearDown() override { CMouse::Delete(); }

    // Leaves gCalls empty, so calling Take and ignoring the result simply drops what was recorded
    // so far.
    std::vector<std::string> Take() { return std::exchange(gCalls, {}); }
};

// Given as x, y, width and height. The two areas touch without overlapping: kLeft covers x 0 to 9
// and kRight x 10 to 19.
const CRect<int> kLeft(0, 0, 10, 10);
const CRect<int> kRight(10, 0, 10, 10);

TEST_F(MouseTest, ButtonsAreTestedAtTheLastMovePosition)
{
    Target corner("corner", CRect<int>(0, 0, 1, 1), false);
    Target elsewhere("elsewhere", CRect<int>(5, 5, 3, 3), false);
    Mouse().AddMouseable(&corner);
    Mouse().AddMouseable(&elsewhere);
    Bridge().FireMouseButtonDown(1);  // no move yet: at 0, 0
    EXPECT_EQ(Take(), std::vector<std::string>{"corner:down 1"});

    Bridge().FireMouseMove(7, 7, 2, 3);
    EXPECT_EQ(Mouse().GetX(), 7);
    EXPECT_EQ(Mouse().GetY(), 7);
    Take();
    // The hit area's right and bottom edges lie outside.
    for (const auto& [x, y, hit] : {std::tuple{5, 5, true}, {7, 7, true}, {8, 7, false},
                                    {7, 8, false}, {4, 6, false}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        Move(x, y);
        Bridge().FireMouseButtonUp(4);
        const std::vector<std::string> calls = Take();
        // A hit records two calls, the move and the button-up. A miss records none, not even an
        // out, because these targets do not block. With x 5 and width 3, column 7 is the last one
        // inside and 8 the first outside.
        EXPECT_EQ(calls.size(), hit ? 2u : 0u);
    }
}

TEST_F(MouseTest, OverlappingMouseablesByBlocking)
{
    struct Case
    {
        bool firstBlocks;
        bool secondBlocks;
        std::vector<std::string> calls;
    };
    // Only the first target's flag changes the result: the second is last in line, so there is
    // nothing behind it to block.
    const Case cases[] = {
        {true, false, {"first:move 3,3", "first:down 1", "first:up 1"}},
        {true, true, {"first:move 3,3", "first:down 1", "first:up 1"}},
        {false, false,
         {"first:move 3,3", "second:move 3,3", "first:down 1", "second:down 1", "first:up 1",
          "second:up 1"}},
        {false, true,
         {"first:move 3,3", "second:move 3,3", "first:down 1", "second:down 1", "first:up 1",
          "second:up 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.firstBlocks) + std::to_string(c.secondBlocks));
        // The targets die at the end of each case while the mouse lives on, so their destruction
        // has to take them off its lists; otherwise the next case would still reach them.
        Target first("first", kLeft, c.firstBlocks);
        Target second("second", kLeft, c.secondBlocks);
        Mouse().AddMouseable(&first);
        Mouse().AddMouseable(&second);
        Move(3, 3);
        Bridge().FireMouseButtonDown(1);
        Bridge().FireMouseButtonUp(1);
        EXPECT_EQ(Take(), c.calls);
    }
}

TEST_F(MouseTest, ListenersHearEverythingWherever)
{
    Target listener("listener", CRect<int>(), false);
    Target hit("hit", kLeft, false);
    Mouse().AddMouseListener(&listener);
    Mouse().AddMouseable(&hit);
    // At 50, 60 the pointer is outside kLeft, so only the listener hears this move and the two
    // button events after it.
    Bridge().FireMouseMove(50, 60, -1, 2);
    Bridge().FireMouseButtonDown(2);
    Bridge().FireMouseButtonUp(2);
    Bridge().FireMouseMove(3, 4, 0, 0);
    // One move goes out in three stages, as the last three entries show: the position to the
    // listeners, the position to the mouseables hit, then the relative motion to the listeners.
    // The mouseable gets no relative call.
    EXPECT_EQ(Take(), (std::vector<std::string>{"listener:move 50,60", "listener:rel -1,2",
                                                "listener:down 2", "listener:up 2",
                                                "listener:move 3,4", "hit:move 3,4",
                                                "listener:rel 0,0"}));
}

TEST_F(MouseTest, OverAndOut)
{
    Target a("a", kLeft, true);
    Target b("b", kRight, true);
    Target seeThrough("glass", CRect<int>(0, 0, 40, 10), false);
    Mouse().AddMouseable(&a);
    Mouse().AddMouseable(&b);
    // Registered last and reaching to x 39, it lies behind a and b, which block it up to x 19.
    // From x 20 on it is the only one hit.
    Mouse().AddMouseable(&seeThrough);
    const struct
    {
        int x, y;
        std::vector<std::string> calls;
    } steps[] = {
        {5, 5, {"a:move 5,5"}},
        {6, 5, {"a:move 6,5"}},  // still over a: no out
        {15, 5, {"b:move 15,5", "a:out 15,5"}},
        // Only the see-through object is hit; it is never over, so never out.
        {30, 5, {"glass:move 30,5", "b:out 30,5"}},
        {50, 50, {}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::to_string(step.x));
        Move(step.x, step.y);
        EXPECT_EQ(Take(), step.calls);
    }
}

TEST_F(MouseTest, PressInsideReleaseOutside)
{
    Target a("a", kLeft, true);
    Target b("b", kRight, true);
    Mouse().AddMouseable(&a);
    Mouse().AddMouseable(&b);
    const struct
    {
        int x;  // the pointer moves here first (y 5)
        bool press;
        std::vector<std::string> calls;
    } steps[] = {
        {5, true, {"a:down 1"}},
        {15, false, {"b:up 1", "a:up 1"}},  // released over b: a hears it too
        {50, false, {}},                    // a is pressed no more
        {5, true, {"a:down 1"}},
        {5, false, {"a:up 1"}},  // released on a: a stays pressed
        {50, true, {}},          // a press on empty space changes nothing
        {50, false, {"a:up 1"}},
        {50, false, {}},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        Move(steps[i].x, 5);
        // Drops what the move itself caused, so that only the button's calls are compared. Going
        // from x 5 to x 15, for instance, records "b:move 15,5" and "a:out 15,5".
        Take();
        if (steps[i].press)
            Bridge().FireMouseButtonDown(1);
        else
            Bridge().FireMouseButtonUp(1);
        EXPECT_EQ(Take(), steps[i].calls);
    }
}

TEST_F(MouseTest, AnObjectDestroyedInsideItsOwnHandler)
{
    // Destroyed in its button-down: the press goes no further and it is
    // never called again, though it was registered twice.
    {
        auto* doomed = new Target("doomed", kLeft, false);
        Target below("below", kLeft, false);
        Target listener("listener", CRect<int>(), false);
        Mouse().AddMouseable(doomed);
        Mouse().AddMouseable(doomed);
        Mouse().AddMouseable(&below);
        doomed->onCall = [doomed](const std::string& event) {
            if (event == "down 1")
                delete doomed;
        };
        // No move has happened, so the press lands at 0, 0, inside kLeft. The target's first
        // registration is reached and deletes it, and neither its second registration nor below
        // hears this press.
        Bridge().FireMouseButtonDown(1);
        EXPECT_EQ(Take(), std::vector<std::string>{"doomed:down 1"});
        Bridge().FireMouseButtonDown(1);
        Move(1, 1);
        Bridge().FireMouseButtonUp(1);
        EXPECT_EQ(Take(), (std::vector<std::string>{"below:down 1", "below:move 1,1",
                                                    "below:up 1"}));
    }

    // As a listener, destroyed in its button-down: the listeners after it
    // are skipped for that press, the mouseables still get it.
    {
        auto* doomed = new Target("doomed", CRect<int>(), false);
        Target hit("hit", kLeft, false);
        Mouse().AddMouseListener(doomed);
        Mouse().AddMouseListener(doomed);
        Mouse().AddMouseable(&hit);
        // Deletes on the first call whatever the event, so the second press must find neither of
        // the two listener registrations.
        doomed->onCall = [doomed](const std::string&) { delete doomed; };
        Bridge().FireMouseButtonDown(1);
        Bridge().FireMouseButtonDown(2);
        EXPECT_EQ(Take(), (std::vector<std::string>{"doomed:down 1", "hit:down 1", "hit:down 2"}));
    }

    // Destroyed in the other handlers: the walk goes on with the rest, and
    // no pointer to it is kept as pressed or over.
    for (const std::string fatal : {"move 3,3", "up 1", "out 15,3"}) {
        SCOPED_TRACE(fatal);
        auto* doomed = new Target("doomed", kLeft, true);
        Target next("next", CRect<int>(0, 0, 20, 10), false);
        Mouse().AddMouseable(doomed);
        Mouse().AddMouseable(&next);
        Move(3, 3);
        Bridge().FireMouseButtonDown(1);
        // Set only after the first move and press, so the target is already both pressed and under
        // the pointer when it is destroyed, and "move 3,3" takes effect on the second such move.
        doomed->onCall = [doomed, fatal](const std::string& event) {
            if (event == fatal)
                delete doomed;
        };
        Take();
        Move(3, 3);
        Bridge().FireMouseButtonUp(1);
        Move(15, 3);
        // Back over the place where the target was. A pointer still kept to it would be used by
        // this move or by the release that follows.
        Move(3, 3);
        Bridge().FireMouseButtonUp(1);
        const std::vector<std::string> calls = Take();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "doomed:" + fatal), 1);
        // With the blocking target gone, the final release gets through to next. Had it survived,
        // it would have taken that release itself.
        EXPECT_EQ(calls.back(), "next:up 1");
        // The next round starts on a new mouse at 0, 0, with nothing pressed or under the pointer.
        CMouse::Delete();
    }
}

TEST_F(MouseTest, ObjectsMayUnregisterOthersDuringAWalk)
{
    Target first("first", kLeft, false);
    Target second("second", kLeft, false);
    Target third("third", kLeft, false);
    for (Target* t : {&first, &second, &third}) {
        Mouse().AddMouseable(t);
        Mouse().AddMouseListener(t);
    }
    // Runs on the first call of the first event, before second is reached in either list. Later
    // calls repeat the removal when second is no longer registered, which must change nothing.
    first.onCall = [&](const std::string&) {
        Mouse().RemoveMouseListener(&second);
        Mouse().RemoveMouseable(&second);
    };
    Move(2, 2);
    Bridge().FireMouseButtonDown(1);
    Bridge().FireMouseButtonUp(1);
    // third is both listener and mouseable, so it hears each move, press and release twice, but
    // the relative motion once, as that goes to listeners only. A walk upset by the removal would
    // skip it or call it too often.
    for (const std::string event : {"move 2,2", "rel 0,0", "down 1", "up 1"})
        EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "third:" + event),
                  event == "rel 0,0" ? 1 : 2)
            << event;
    // rfind with position 0 matches only at the start, so this counts the calls recorded by
    // second.
    EXPECT_EQ(std::count_if(gCalls.begin(), gCalls.end(),
                            [](const std::string& call) { return call.rfind("second:", 0) == 0; }),
              0);
}

using MockHardware = velk::testing::MockMouseHardware;

TEST_F(MouseTest, CursorRequestsGoToTheHardware)
{
    MockHardware hardware;
    ::testing::InSequence order;
    // Each expectation allows exactly one call, so the HideCursor made after the hardware is
    // cleared would fail the test if it still arrived here.
    EXPECT_CALL(hardware, HideCursor());
    EXPECT_CALL(hardware, ShowCursor());
    Bridge().SetMouseHardware(&hardware);
    Mouse().HideCursor();
    Mouse().ShowCursor();
    Bridge().ClearMouseHardware();
    Mouse().HideCursor();  // no hardware: nothing
}

}  // namespace
