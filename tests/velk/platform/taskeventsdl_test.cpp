/*
 * Checks how SDL's events and cursor pass through the event task. Small helpers build events,
 * which are pushed into SDL's queue or handed to the task's event filter; Update turns them into
 * event bridge calls that a recorder writes down as one ordered list of texts. Cursor requests go
 * the other way, from the bridge or the test through the task into SDL, and are read back from
 * SDL's current cursor. The fixture sets a video mode and drains the queue before the task's Init,
 * and calls Exit before it shuts the video down. Bridge, kernel and clock are singletons, so their
 * state can outlast a test.
 */
#include "velk/platform/sdl/taskeventsdl.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "velk/platform/sdl/cursorpictures.h"
#include "velk/tasks/kernel.h"
#include "velk/utils/eventbridge/eventbridge.h"
#include "velk/utils/timer/globalapptimer.h"

namespace {

velk::CEventBridge& Bridge()
{
    return *velk::CEventBridge::GetSingletonPtr();
}

// Writes every bridge call it hears as one text.
struct BridgeRecorder : velk::IWindowListener, velk::IKeyboardListener, velk::IMouseListener
{
    BridgeRecorder()
    {
        Bridge().AddWindowListener(this);
        Bridge().AddKeyboardListener(this);
        Bridge().AddMouseListener(this);
    }

    void OnResize(int w, int h) override
    {
        calls.push_back("resize " + std::to_string(w) + "x" + std::to_string(h));
    }
    void OnFocus(bool gained) override { calls.push_back(gained ? "focus on" : "focus off"); }
    void OnKeyDown(int key) override { calls.push_back("down " + Key(key)); }
    void OnKeyUp(int key) override { calls.push_back("up " + Key(key)); }
    void OnMouseMove(int x, int y) override
    {
        calls.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    }
    void OnMouseMoveRelative(int dx, int dy) override
    {
        calls.push_back("step " + std::to_string(dx) + "," + std::to_string(dy));
    }
    void OnMouseButtonDown(int mask) override { calls.push_back("press " + std::to_string(mask)); }
    void OnMouseButtonUp(int mask) override { calls.push_back("release " + std::to_string(mask)); }

    std::string Key(int key) const
    {
        // The character is not an argument of the key calls; it is read from the listener while
        // the call is running. An 'a' gives "97 char 97", the left arrow "276 char 0".
        return std::to_string(key) + " char " + std::to_string(static_cast<int>(GetUnicodeChar()));
    }

    std::vector<std::string> calls;
};

// A zeroed event of the type.
SDL_Event PlainEvent(Uint8 type)
{
    SDL_Event event;
    // Zeroing the whole union gives the fields a test does not set, such as the key modifiers, a
    // fixed value.
    std::memset(&event, 0, sizeof event);
    event.type = type;
    return event;
}

SDL_Event KeyEvent(Uint8 type, SDLKey key, Uint16 unicode)
{
    SDL_Event event = PlainEvent(type);
    event.key.keysym.sym = key;
    event.key.keysym.unicode = unicode;
    return event;
}

SDL_Event FocusEvent(Uint8 state, Uint8 gain)
{
    SDL_Event event = PlainEvent(SDL_ACTIVEEVENT);
    // The state is a bit mask of SDL_APP... flags, so one event can report several kinds of focus
    // at once; gain is 1 for won and 0 for lost.
    event.active.state = state;
    event.active.gain = gain;
    return event;
}

SDL_Event MotionEvent(Uint16 x, Uint16 y, Sint16 dx, Sint16 dy)
{
    SDL_Event event = PlainEvent(SDL_MOUSEMOTION);
    event.motion.x = x;
    event.motion.y = y;
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    return event;
}

SDL_Event ButtonEvent(Uint8 type, Uint8 button)
{
    SDL_Event event = PlainEvent(type);
    event.button.button = button;
    // A fixed position that must not show up in the results: a button call carries only the button
    // mask.
    event.button.x = 7;
    event.button.y = 9;
    return event;
}

SDL_Event ResizeEvent(int w, int h)
{
    SDL_Event event = PlainEvent(SDL_VIDEORESIZE);
    event.resize.w = w;
    event.resize.h = h;
    return event;
}

// A dummy video mode for each test, a fresh kernel, and the event task.
class TaskEventSDLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A kernel that an earlier test asked to quit would still report IsQuitting, so each test
        // begins without one.
        velk::CKernel::Delete();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(64, 64, 0, 0), nullptr) << SDL_GetError();
        SDL_Event pending;
        // Events queued by the video start would otherwise appear at the head of the recorder's
        // list.
        while (SDL_PollEvent(&pending) != 0) {
        }
        task = std::make_unique<velk::CTaskEventSDL>();
        ASSERT_TRUE(task->Init());
    }

    void TearDown() override
    {
        // A test may already have reset the task, so it can be null here. Exit has to come before
        // SDL's video goes down, because the task's cursor can be freed only while the video runs.
        if (task)
            task->Exit();
        task.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        velk::CKernel::Delete();
    }

    // SDL copies the event into its queue, so passing the address of the parameter is enough. A
    // failed ASSERT leaves only this helper; the test itself goes on.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 0); }

    std::unique_ptr<velk::CTaskEventSDL> task;
};

TEST_F(TaskEventSDLTest, HandsEveryPendingEventToTheBridgeInOneUpdate)
{
    BridgeRecorder recorder;
    Push(KeyEvent(SDL_KEYDOWN, SDLK_a, 'a'));
    Push(KeyEvent(SDL_KEYUP, SDLK_a, 'a'));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_LEFT, 0));
    // 0xE9 is 233, above 127, and is reported as char 0, while 127 itself on the next line still
    // passes: the limit is inclusive.
    Push(KeyEvent(SDL_KEYDOWN, SDLK_e, 0xE9));  // an accented letter
    Push(KeyEvent(SDL_KEYDOWN, SDLK_DELETE, 127));
    Push(FocusEvent(SDL_APPINPUTFOCUS, 0));
    // With both flags set the input focus decides, and there is one "focus on". The two events
    // after this one lack the input flag and must give no call.
    Push(FocusEvent(SDL_APPMOUSEFOCUS | SDL_APPINPUTFOCUS, 1));
    Push(FocusEvent(SDL_APPMOUSEFOCUS, 0));
    Push(FocusEvent(SDL_APPACTIVE, 0));  // minimised
    // The ends of the unsigned and signed 16-bit ranges; a wrong sign conversion would change the
    // numbers. One motion event gives two calls, first the position and then the step.
    Push(MotionEvent(65535, 12, -32768, 5));
    // Buttons 1 to 5 become the masks 1, 2, 4, 8 and 16, that is 1 << (button - 1). Button 6 has
    // no bit and arrives as mask 0. The right button, 3, is released below as 4.
    for (Uint8 button = 1; button <= 6; ++button)
        Push(ButtonEvent(SDL_MOUSEBUTTONDOWN, button));
    Push(ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT));
    // Neither this event nor the user event has a counterpart on the bridge; the expected list
    // goes straight from "release 4" to the resize.
    Push(PlainEvent(SDL_VIDEOEXPOSE));
    Push(PlainEvent(SDL_USEREVENT));
    Push(ResizeEvent(320, 200));

    task->Update();

    const std::vector<std::string> expected = {
        "down 97 char 97",  "up 97 char 97",  "down 276 char 0", "down 101 char 0",
        "down 127 char 127", "focus off",     "focus on",        "move 65535,12",
        "step -32768,5",    "press 1",        "press 2",         "press 4",
        "press 8",          "press 16",       "press 0",         "release 4",
        "resize 320x200",
    };
    EXPECT_EQ(recorder.calls, expected);
    EXPECT_EQ(Bridge().GetLastWidth(), 320);
    EXPECT_FALSE(velk::CKernel::GetSingletonPtr()->IsQuitting());

    // The first pass must have emptied the queue, so a second one reports nothing again.
    recorder.calls.clear();
    task->Update();
    EXPECT_TRUE(recorder.calls.empty());
}

// SDL hands the events of the window system to the event filter before it
// queues them; its own queue holds 127, and more than that between two
// passes used to be dropped. The task keeps every one, in arrival order
// together with the events pushed into SDL's queue.
TEST_F(TaskEventSDLTest, EventsBeyondWhatSDLsQueueHoldsAllArriveInOrder)
{
    const SDL_EventFilter filter = SDL_GetEventFilter();
    ASSERT_NE(filter, nullptr) << "the task is not SDL's event filter";
    BridgeRecorder recorder;
    std::vector<std::string> expected;
    for (int i = 0; i < 500; ++i) {
        // Alternating between two keys makes swapped neighbours visible in the list; with a single
        // key a wrong order would pass unnoticed.
        const SDLKey key = i % 2 == 0 ? SDLK_x : SDLK_y;
        const SDL_Event down = KeyEvent(SDL_KEYDOWN, key, static_cast<Uint16>(key));
        EXPECT_EQ(filter(&down), 0);  // kept by the task, not queued by SDL
        expected.push_back("down " + std::to_string(key) + " char " + std::to_string(key));
        // At i = 0, 100, 200, 300 and 400 an event also goes straight into SDL's queue. The
        // expected list thus has 505 entries, and both sources must be merged in the order of
        // arrival.
        if (i % 100 == 0) {
            Push(KeyEvent(SDL_KEYUP, SDLK_a, 'a'));
            expected.push_back("up 97 char 97");
        }
    }
    const SDL_Event quit = PlainEvent(SDL_QUIT);
    EXPECT_EQ(filter(&quit), 1);  // SDL's to queue: it lets the window close
    Push(quit);

    task->Update();
    EXPECT_EQ(recorder.calls, expected);
    EXPECT_TRUE(velk::CKernel::GetSingletonPtr()->IsQuitting());

    // A new start of SDL's video clears the filter; the next pass sets it
    // again. Exit leaves a filter that is not the task's alone.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    ASSERT_EQ(SDL_GetEventFilter(), nullptr);
    task->Update();
    EXPECT_EQ(SDL_GetEventFilter(), filter);
    task->Exit();
    EXPECT_EQ(SDL_GetEventFilter(), nullptr);
    // A lambda without captures converts to the plain function pointer SDL wants, so the same
    // address can be compared after Exit.
    const SDL_EventFilter other = [](const SDL_Event*) { return 1; };
    SDL_SetEventFilter(other);
    task->Exit();
    EXPECT_EQ(SDL_GetEventFilter(), other);
    SDL_SetEventFilter(nullptr);
    // With the task gone, TearDown skips its Exit.
    task.reset();
}

TEST_F(TaskEventSDLTest, QuitEventAsksTheKernelToQuit)
{
    Push(PlainEvent(SDL_QUIT));
    task->Update();
    EXPECT_TRUE(velk::CKernel::GetSingletonPtr()->IsQuitting());
}

TEST_F(TaskEventSDLTest, LosingTheInputFocusPausesTheApplicationClock)
{
    velk::CGlobalAppTimer* clock = velk::CGlobalAppTimer::GetSingletonPtr();
    velk::CKernel* kernel = velk::CKernel::GetSingletonPtr();
    Push(FocusEvent(SDL_APPINPUTFOCUS, 0));
    task->Update();
    EXPECT_TRUE(clock->IsPaused());
    EXPECT_TRUE(kernel->IsWindowUnfocused());
    Push(FocusEvent(SDL_APPINPUTFOCUS, 1));
    task->Update();
    EXPECT_FALSE(clock->IsPaused());
    // The fixture deletes the kernel but not this clock, so the test removes it to keep its pause
    // state from reaching other tests.
    velk::CGlobalAppTimer::Delete();
}

TEST_F(TaskEventSDLTest, KeyTranslationSurvivesAVideoStartAfterInit)
{
    // The video is stopped first so that the new task's Init runs without it; only then can the
    // later start switch the translation off behind the task's back.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    task = std::make_unique<velk::CTaskEventSDL>();
    ASSERT_TRUE(task->Init());
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    // An argument of -1 asks for the current setting without changing it.
    ASSERT_EQ(SDL_EnableUNICODE(-1), 0);  // the video start turned it off
    task->Update();
    EXPECT_EQ(SDL_EnableUNICODE(-1), 1);
}

TEST_F(TaskEventSDLTest, PlaysTheMouseHardwareFromInitToExit)
{
    Bridge().HideCursor();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    Bridge().ShowCursor();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    SDL_Cursor* before = SDL_GetCursor();
    Bridge().SetCursor(2);
    ASSERT_NE(SDL_GetCursor(), before);
    // 16 is the hot spot of picture 2 in the table of BuildsTheNineCursorPictures, which shows
    // that the number given to the bridge selected that picture.
    EXPECT_EQ(SDL_GetCursor()->hot_x, 16);

    // From here on bridge calls must no longer reach SDL: neither the picture nor the visibility
    // may change.
    task->Exit();
    SDL_Cursor* cross = SDL_GetCursor();
    Bridge().SetCursor(1);
    Bridge().HideCursor();
    EXPECT_EQ(SDL_GetCursor(), cross);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

// The cursor on screen read back as text: 'X' black, '.' white, ' '
// transparent, '?' inverted.
std::string CursorRow(const SDL_Cursor* cursor, int row)
{
    std::string text;
    for (int column = 0; column < cursor->area.w; ++column) {
        // SDL packs eight pixels into a byte, leftmost in the highest bit. At width 32 a row takes
        // 4 bytes, so row 10, column 9 is byte 10 * 4 + 1 = 41 and bit 0x80 >> 1 = 0x40.
        const int byte = row * (cursor->area.w / 8) + column / 8;
        const int bit = 0x80 >> (column % 8);
        const bool black = (cursor->data[byte] & bit) != 0;
        const bool opaque = (cursor->mask[byte] & bit) != 0;
        text += opaque ? (black ? 'X' : '.') : (black ? '?' : ' ');
    }
    // Cuts the transparent tail. For a fully transparent row the search gives npos, and npos + 1
    // wraps to 0, so the text is empty.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST_F(TaskEventSDLTest, BuildsTheNineCursorPictures)
{
    // Two sampled rows and the hot spot stand for each picture; the expected texts have no
    // trailing blanks because CursorRow cuts them.
    struct Case
    {
        int type;
        int hotX, hotY;
        int row1;
        const char* text1;
        int row2;
        const char* text2;
    };
    const Case cases[] = {
        {1, 0, 0, 10, "X.....XXXXX", 12, "X.X X..X"},
        {2, 16, 16, 0, "", 15, "    X.....................X"},
        {3, 3, 7, 0, "XXX XXX", 7, "   X"},
        {4, 5, 0, 9, "XXX X..X..X..X..X", 20, "     XXXXXXXXXX"},
        {5, 0, 0, 5, " X..X.X.X..X", 21, "XXXXXXXXXXXXX"},
        {6, 10, 4, 4, " .XXXXXXXXXXXXXXXXXXX.", 8, "     ..         .."},
        {7, 6, 9, 0, "      .", 15, "  ....X...."},
        {8, 6, 7, 8, "       .X.   ..", 14, "        ......."},
        {9, 6, 7, 0, "        .......", 8, "..   .X."},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.type);
        task->SetCursor(test.type);
        const SDL_Cursor* cursor = SDL_GetCursor();
        ASSERT_NE(cursor, nullptr);
        EXPECT_EQ(cursor->area.w, 32);
        EXPECT_EQ(cursor->area.h, 32);
        EXPECT_EQ(cursor->hot_x, test.hotX);
        EXPECT_EQ(cursor->hot_y, test.hotY);
        EXPECT_EQ(CursorRow(cursor, test.row1), test.text1);
        EXPECT_EQ(CursorRow(cursor, test.row2), test.text2);
        EXPECT_EQ(CursorRow(cursor, 31), "");
    }
}

TEST(CursorPictures, EveryRowHoldsThirtyTwoPixels)
{
    // Valid types run from 1 to 9; both neighbours of that range give null rather than a picture.
    EXPECT_EQ(velk::GetCursorPicture(0), nullptr);
    EXPECT_EQ(velk::GetCursorPicture(10), nullptr);
    for (int type = 1; type <= 9; ++type) {
        SCOPED_TRACE(type);
        const char* const* picture = velk::GetCursorPicture(type);
        ASSERT_NE(picture, nullptr);
        // The pixel rows do not start at index 0 of the picture's lines but at
        // kCursorFirstRowLine, so the offset is needed to reach row 0.
        for (int row = 0; row < velk::kCursorSize; ++row)
            EXPECT_EQ(std::strlen(picture[velk::kCursorFirstRowLine + row]), 32u) << row;
    }
}

TEST_F(TaskEventSDLTest, BuildsACursorOnlyWhenTheTypeChanges)
{
    task->SetCursor(1);
    SDL_Cursor* arrow = SDL_GetCursor();
    task->SetCursor(1);
    EXPECT_EQ(SDL_GetCursor(), arrow);
    task->SetCursor(0);  // remembered, nothing built
    EXPECT_EQ(SDL_GetCursor(), arrow);
    task->SetCursor(12);
    EXPECT_EQ(SDL_GetCursor(), arrow);
    task->SetCursor(1);  // built again
    // Only addresses are compared. The old cursor may have been freed by now, so arrow must not be
    // dereferenced.
    EXPECT_NE(SDL_GetCursor(), arrow);
    EXPECT_EQ(CursorRow(SDL_GetCursor(), 1), "XX");
}

// The cursor is freed with the task while the video runs and left to SDL
// once SDL has shut its video down (the sanitizers see a double free or a
// leak); none can be made before the video runs.
TEST_F(TaskEventSDLTest, CursorLivesWithSDLsVideo)
{
    task->SetCursor(4);
    SDL_Cursor* hand = SDL_GetCursor();
    task.reset();
    EXPECT_NE(SDL_GetCursor(), hand);

    task = std::make_unique<velk::CTaskEventSDL>();
    // The task makes cursors without Init; the running video is what counts.
    task->SetCursor(5);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    task.reset();

    // Asked for before the video runs, a cursor is built once it does.
    task = std::make_unique<velk::CTaskEventSDL>();
    task->SetCursor(3);
    EXPECT_EQ(SDL_GetCursor(), nullptr);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    // Asking for the same type again must build it this time: a request that could not be met does
    // not count as an unchanged type.
    task->SetCursor(3);
    ASSERT_NE(SDL_GetCursor(), nullptr);
    EXPECT_EQ(SDL_GetCursor()->hot_y, 7);
}

}  // namespace
