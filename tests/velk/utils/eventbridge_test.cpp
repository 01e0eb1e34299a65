/*
 * Checks a bridge that passes window, keyboard and mouse events to registered listeners and cursor
 * requests to the mouse hardware. Recorder writes each call it gets into gCalls, and the tests
 * compare that log with the expected calls. The tests share the bridge that Bridge() returns, so a
 * listener must leave it before it goes away; a destroyed listener does so by itself. Resize
 * handlers run in list order, the other events in address order.
 */
#include "velk/utils/eventbridge/eventbridge.h"

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

velk::CEventBridge& Bridge()
{
    return *velk::CEventBridge::GetSingletonPtr();
}

std::vector<std::string> gCalls;

// Listens to everything and records "<name>:<event>"; onCall runs after
// each recorded call.
struct Recorder : velk::IWindowListener, velk::IKeyboardListener, velk::IMouseListener
{
    std::string name;
    std::function<void()> onCall;

    void Record(const std::string& event)
    {
        gCalls.push_back(name + ":" + event);
        // Comes last because onCall may delete this recorder; Record touches no member after it.
        if (onCall)
            onCall();
    }
    void Register()
    {
        Bridge().AddWindowListener(this);
        Bridge().AddKeyboardListener(this);
        Bridge().AddMouseListener(this);
    }
    void Unregister()
    {
        Bridge().RemoveWindowListener(this);
        Bridge().RemoveKeyboardListener(this);
        Bridge().RemoveMouseListener(this);
    }

    void OnResize(int w, int h) override
    {
        Record("resize " + std::to_string(w) + "x" + std::to_string(h));
    }
    void OnFocus(bool gained) override { Record(gained ? "focus" : "blur"); }
    void OnKeyDown(int key) override
    {
        // The event passes only the key; the character is read from the listener, so the bridge
        // must have stored it there before this call.
        Record("down " + std::to_string(key) + " " + GetUnicodeChar());
    }
    void OnKeyUp(int key) override { Record("up " + std::to_string(key) + " " + GetUnicodeChar()); }
    void OnMouseMove(int x, int y) override
    {
        Record("move " + std::to_string(x) + "," + std::to_string(y));
    }
    void OnMouseMoveRelative(int dx, int dy) override
    {
        Record("rel " + std::to_string(dx) + "," + std::to_string(dy));
    }
    void OnMouseButtonDown(int mask) override { Record("press " + std::to_string(mask)); }
    void OnMouseButtonUp(int mask) override { Record("release " + std::to_string(mask)); }
};

struct MockHardware : velk::IMouseHardware
{
    MOCK_METHOD(void, ShowCursor, (), (override));
    MOCK_METHOD(void, HideCursor, (), (override));
    MOCK_METHOD(void, SetCursor, (int), (override));
    MOCK_METHOD(void, GrabInput, (bool), (override));
};

class EventBridgeTest : public ::testing::Test
{
protected:
    // Elements of one array: listeners[0] has the lower address.
    Recorder listeners[2];

    void SetUp() override
    {
        // gCalls is global and would still hold the calls of the previous test.
        gCalls.clear();
        listeners[0].name = "low";
        listeners[1].name = "high";
    }
};

TEST_F(EventBridgeTest, ListenersAreCalledInAddressOrderWithCharacterBeforeKey)
{
    // Registered in reverse, so that low coming first can only be due to its address.
    listeners[1].Register();
    listeners[0].Register();
    Bridge().FireKeyDown(97, 'a');
    Bridge().FireKeyUp(304, 0);
    // Each listener gets the position and then the relative part before the next listener has its
    // turn.
    Bridge().FireMouseMove(1, 2, 3, 4);
    Bridge().FireMouseButtonDown(1);
    Bridge().FireMouseButtonUp(4);
    Bridge().FireWindowFocus(false);
    // Character 0 is recorded too, as one null character; a plain literal would end before it.
    const std::string none(1, '\0');
    EXPECT_EQ(gCalls, (std::vector<std::string>{
                          "low:down 97 a", "high:down 97 a", "low:up 304 " + none,
                          "high:up 304 " + none, "low:move 1,2", "low:rel 3,4", "high:move 1,2",
                          "high:rel 3,4", "low:press 1", "high:press 1", "low:release 4",
                          "high:release 4", "low:blur", "high:blur"}));
}

TEST_F(EventBridgeTest, DestroyedListenersUnregisterThemselves)
{
    {
        Recorder gone;
        gone.name = "gone";
        gone.Register();
    }
    // Covers keyboard, mouse and window listeners; a registration left behind would reach a
    // destroyed object.
    Bridge().FireKeyDown(1, 0);
    Bridge().FireMouseMove(0, 0, 0, 0);
    Bridge().FireWindowFocus(true);
    Bridge().OnResize(3, 4);
    EXPECT_TRUE(gCalls.empty());
}

int CallsOf(const std::string& name)
{
    int count = 0;
    // The name must stand at the start of the entry; the comparison then adds 1, otherwise 0.
    for (const std::string& call : gCalls)
        count += call.rfind(name + ":", 0) == 0;
    return count;
}

TEST_F(EventBridgeTest, ListenersMayUnregisterDuringAnyFanOut)
{
    // Each way of delivering an event has its own entry, since listeners may come off during any
    // of them.
    const std::vector<std::function<void()>> fires = {
        [] { Bridge().FireKeyDown(1, 0); },        [] { Bridge().FireKeyUp(1, 0); },
        [] { Bridge().FireMouseMove(1, 1, 0, 0); }, [] { Bridge().FireMouseButtonDown(1); },
        [] { Bridge().FireMouseButtonUp(1); },      [] { Bridge().FireWindowFocus(true); },
        [] { Bridge().OnResize(1, 1); },
    };
    // Both listeners registered; the low one runs action on each of its calls.
    auto fireWithBoth = [&](const std::function<void()>& fire, std::function<void()> action) {
        // Low registers first and also has the lower address, so it comes first both in the resize
        // list and in the address-ordered events.
        listeners[0].Register();
        listeners[1].Register();
        listeners[0].onCall = std::move(action);
        gCalls.clear();
        fire();
        // Cleared so that the action cannot run in a later round. Unregistering a listener that
        // the action already removed does nothing.
        listeners[0].onCall = nullptr;
        listeners[0].Unregister();
        listeners[1].Unregister();
    };
    for (std::size_t i = 0; i < fires.size(); ++i) {
        SCOPED_TRACE(i);
        // The first removes the second before the second's turn: not called.
        fireWithBoth(fires[i], [&] { listeners[1].Unregister(); });
        // A mouse move makes two calls, position and relative part, where the other events make
        // one.
        EXPECT_GE(CallsOf("low"), 1);
        EXPECT_EQ(CallsOf("high"), 0);

        // A listener that removes itself gets nothing more (not even the
        // relative part of a move); the one after it is still served.
        fireWithBoth(fires[i], [&] { listeners[0].Unregister(); });
        EXPECT_EQ(CallsOf("low"), 1);
        EXPECT_GE(CallsOf("high"), 1);

        // The only listener deletes itself: the walk ends there.
        auto* alone = new Recorder;
        alone->name = "alone";
        alone->Register();
        alone->onCall = [alone] { delete alone; };
        gCalls.clear();
        fires[i]();
        EXPECT_EQ(CallsOf("alone"), 1);
    }
}

TEST_F(EventBridgeTest, ResizeStoresSizeAndRunsHandlersInListOrder)
{
    // A separate bridge starts at 0 by 0, which the shared one no longer does once a test has
    // resized it.
    velk::CEventBridge fresh;
    EXPECT_EQ(fresh.GetLastWidth(), 0);
    EXPECT_EQ(fresh.GetLastHeight(), 0);
    fresh.OnResize(640, 480);  // no handler: the size is still kept
    EXPECT_EQ(fresh.GetLastWidth(), 640);
    EXPECT_EQ(fresh.GetLastHeight(), 480);

    // As a resize listener the rectangle takes the new size and keeps its position: 5, 6, 0, 0
    // becomes 5, 6, 800, 600.
    velk::CRect<int> screen(5, 6, 0, 0);
    Bridge().AddResizeListener(&screen);
    Bridge().AddWindowListener(&listeners[0]);
    // Goes in front, which gives the order high, screen, low; screen is therefore updated before
    // low checks it.
    Bridge().AddResizeListenerFirst(&listeners[1]);
    // The rectangle is up to date when the later handlers run.
    listeners[0].onCall = [&] { EXPECT_EQ(screen, velk::CRect<int>(5, 6, 800, 600)); };
    Bridge().OnResize(800, 600);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"high:resize 800x600", "low:resize 800x600"}));
    EXPECT_EQ(Bridge().GetLastWidth(), 800);
    EXPECT_EQ(Bridge().GetLastHeight(), 600);

    Bridge().RemoveResizeListener(&screen);
    Bridge().RemoveResizeListener(&listeners[1]);
    Bridge().RemoveResizeListener(&listeners[1]);  // not registered any more: nothing
    gCalls.clear();
    Bridge().OnResize(10, 20);
    EXPECT_EQ(gCalls, std::vector<std::string>{"low:resize 10x20"});
    EXPECT_EQ(screen, velk::CRect<int>(5, 6, 800, 600));
    listeners[0].Unregister();
}

// Resize handlers are kept in a list that allows duplicates, while for focus a listener counts
// once.
TEST_F(EventBridgeTest, WindowListenerAddedTwiceIsResizedTwiceAndFocusedOnce)
{
    Bridge().AddWindowListener(&listeners[0]);
    Bridge().AddWindowListener(&listeners[0]);
    Bridge().OnResize(2, 3);
    Bridge().FireWindowFocus(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"low:resize 2x3", "low:resize 2x3", "low:focus"}));

    Bridge().RemoveWindowListener(&listeners[0]);  // removes both entries
    gCalls.clear();
    Bridge().OnResize(2, 3);
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(EventBridgeTest, CursorRequestsReachTheHardwareWhileOneIsSet)
{
    Bridge().ClearMouseHardware();
    Bridge().ShowCursor();  // no hardware: nothing happens
    Bridge().SetCursor(3);

    ::testing::StrictMock<MockHardware> hardware;
    {
        ::testing::InSequence order;
        EXPECT_CALL(hardware, ShowCursor());
        EXPECT_CALL(hardware, HideCursor());
        EXPECT_CALL(hardware, SetCursor(7));
        EXPECT_CALL(hardware, GrabInput(true));
    }
    Bridge().SetMouseHardware(&hardware);
    Bridge().ShowCursor();
    Bridge().HideCursor();
    Bridge().SetCursor(7);
    Bridge().CaptureInput(true);
    // The mock is strict, so the CaptureInput after this would fail the test if it still reached
    // the hardware. The bridge also lets go of the pointer before the mock is destroyed.
    Bridge().ClearMouseHardware();
    Bridge().CaptureInput(false);
}

}  // namespace
