// The SDL event pump and the SDL side of the mouse hardware.
#include "velk/platform/sdl/taskeventsdl.h"

#include <cstdio>
#include <cstring>
#include <deque>

#include "velk/platform/sdl/cursorpictures.h"
#include "velk/tasks/kernel.h"
#include "velk/utils/eventbridge/eventbridge.h"

namespace velk {

namespace {

// One bit per pixel: 32 pixels make 4 bytes per row, and each bitmap takes 32 * 4 = 128 bytes.
constexpr int kCursorBytesPerRow = kCursorSize / 8;

// SDL's own queue holds 127 events, and a pump moves every event the window
// system has sent since the last one into it at once: what does not fit is
// dropped. Between two passes of a busy loop that is a few dozen typed
// characters. So the event filter, which SDL calls for every event it is
// about to queue, keeps the event here instead, in arrival order and
// without a limit; only events pushed with SDL_PushEvent (which pass no
// filter) and the quit request still go through SDL's queue.
std::deque<SDL_Event>& KeptEvents()
{
    static std::deque<SDL_Event> events;
    return events;
}

// Moves what waits in SDL's queue behind the events kept so far.
void TakeQueuedEvents()
{
    SDL_Event queued[16];
    int count = 0;
    while ((count = SDL_PeepEvents(queued, 16, SDL_GETEVENT, SDL_ALLEVENTS)) > 0)
        KeptEvents().insert(KeptEvents().end(), queued, queued + count);
}

int KeepEvent(const SDL_Event* event)
{
    // A quit goes to SDL's queue as it always did: the answer tells SDL to
    // let the window close, and a quit made for an interrupt signal may
    // come from the signal handler, where nothing else may be touched.
    if (event->type == SDL_QUIT)
        return 1;
    TakeQueuedEvents();  // what was pushed before this one comes first
    KeptEvents().push_back(*event);
    return 0;
}

// Starting SDL's video subsystem clears the filter, and the window may be
// opened after this task started (or opened again).
void KeepEventsFromNowOn()
{
    if (SDL_GetEventFilter() != &KeepEvent)
        SDL_SetEventFilter(&KeepEvent);
}

void StopKeepingEvents()
{
    if (SDL_GetEventFilter() == &KeepEvent)
        SDL_SetEventFilter(nullptr);
}

// The next event in arrival order, after a pump like SDL_PollEvent's;
// false when none waits.
bool NextEvent(SDL_Event* event)
{
    KeepEventsFromNowOn();
    SDL_PumpEvents();
    TakeQueuedEvents();
    std::deque<SDL_Event>& kept = KeptEvents();
    if (kept.empty())
        return false;
    *event = kept.front();
    kept.pop_front();
    return true;
}

}  // namespace

CTaskEventSDL::CTaskEventSDL() : mBridge(CEventBridge::GetSingletonPtr())
{
    std::memset(&mEvent, 0, sizeof mEvent);
}

CTaskEventSDL::~CTaskEventSDL()
{
    StopKeepingEvents();
    ReleaseCursor();
}

bool CTaskEventSDL::Init()
{
    mBridge->SetMouseHardware(this);
    SDL_EnableUNICODE(1);
    KeepEventsFromNowOn();
    return true;
}

void CTaskEventSDL::Update()
{
    // Starting SDL's video subsystem turns the translation off again, and
    // the window may be opened after this task started.
    SDL_EnableUNICODE(1);
    while (NextEvent(&mEvent))
        HandleEvent(mEvent);
}

void CTaskEventSDL::Exit()
{
    StopKeepingEvents();
    mBridge->ClearMouseHardware();
}

void CTaskEventSDL::HandleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_ACTIVEEVENT:
        // The state is a set of bits. A change of mouse focus or of minimising that does not
        // include the input focus bit is not passed on.
        if ((event.active.state & SDL_APPINPUTFOCUS) != 0)
            mBridge->FireWindowFocus(event.active.gain != 0);
        break;
    case SDL_KEYDOWN:
        mBridge->FireKeyDown(event.key.keysym.sym, KeyCharacter(event.key.keysym));
        break;
    case SDL_KEYUP:
        mBridge->FireKeyUp(event.key.keysym.sym, KeyCharacter(event.key.keysym));
        break;
    case SDL_MOUSEMOTION:
        mBridge->FireMouseMove(event.motion.x, event.motion.y, event.motion.xrel,
                               event.motion.yrel);
        break;
    case SDL_MOUSEBUTTONDOWN:
        mBridge->FireMouseButtonDown(ButtonToMask(event.button.button));
        break;
    case SDL_MOUSEBUTTONUP:
        mBridge->FireMouseButtonUp(ButtonToMask(event.button.button));
        break;
    case SDL_QUIT:
        CKernel::GetSingletonPtr()->Quit();
        break;
    case SDL_VIDEORESIZE:
        mBridge->OnResize(event.resize.w, event.resize.h);
        break;
    default:
        break;
    }
}

// SDL 1.2 numbers these buttons 1 to 5 and reports the wheel as buttons 4 and 5. Each becomes a
// bit of its own, so the right button, number 3, gives 4. Other buttons still reach the bridge,
// with mask 0.
int CTaskEventSDL::ButtonToMask(int button)
{
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    case SDL_BUTTON_RIGHT:
        return 4;
    case SDL_BUTTON_WHEELUP:
        return 8;
    case SDL_BUTTON_WHEELDOWN:
        return 16;
    default:
        return 0;
    }
}

// Only ASCII passes: 97 gives 'a', while 233 gives 0, which stands for no character. The unicode
// field is filled only while translation is on, which is why Update keeps enabling it.
char CTaskEventSDL::KeyCharacter(const SDL_keysym& key)
{
    if (key.unicode >= 1 && key.unicode <= 127)
        return static_cast<char>(key.unicode & 0xFF);
    return 0;
}

void CTaskEventSDL::ShowCursor()
{
    SDL_ShowCursor(SDL_ENABLE);
}

void CTaskEventSDL::HideCursor()
{
    SDL_ShowCursor(SDL_DISABLE);
}

void CTaskEventSDL::GrabInput(bool on)
{
    SDL_WM_GrabInput(on ? SDL_GRAB_ON : SDL_GRAB_OFF);
}

void CTaskEventSDL::SetCursor(int type)
{
    if (type == mCursorType)
        return;
    const char* const* picture = GetCursorPicture(type);
    // SDL cannot make a cursor before its video subsystem runs; remembering
    // nothing lets the same request build it once the window is open.
    if (picture != nullptr && SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return;
    // A type without a picture is remembered too, but the cursor already set in SDL and mCursor
    // stay as they are.
    mCursorType = type;
    if (picture == nullptr)
        return;

    // 'X' sets a bit in both bitmaps, '.' in the mask only; the leftmost
    // pixel of each group of eight is the highest bit.
    Uint8 data[kCursorSize * kCursorBytesPerRow] = {};
    Uint8 mask[kCursorSize * kCursorBytesPerRow] = {};
    for (int row = 0; row < kCursorSize; ++row) {
        const char* pixels = picture[kCursorFirstRowLine + row];
        const std::size_t length = std::strlen(pixels);
        for (int column = 0; column < kCursorSize; ++column) {
            // A row shorter than 32 characters is padded with transparent pixels instead of being
            // read past its end.
            const char pixel = static_cast<std::size_t>(column) < length ? pixels[column] : ' ';
            // Row 2, column 13 falls in byte 2 * 4 + 1 = 9, with bit 0x80 >> 5 = 0x04.
            const int byte = row * kCursorBytesPerRow + column / 8;
            const Uint8 bit = static_cast<Uint8>(0x80 >> (column % 8));
            if (pixel == 'X') {
                data[byte] |= bit;
                mask[byte] |= bit;
            } else if (pixel == '.') {
                mask[byte] |= bit;
            }
        }
    }
    int hotX = 0;
    int hotY = 0;
    // Both values must be read. A line holding only "12" would set hotX alone, so both go back to
    // 0.
    if (std::sscanf(picture[kCursorHotSpotLine], "%d,%d", &hotX, &hotY) != 2)
        hotX = hotY = 0;

    SDL_Cursor* created = SDL_CreateCursor(data, mask, kCursorSize, kCursorSize, hotX, hotY);
    if (created == nullptr)
        return;
    // Must be worked out before SDL_SetCursor changes the current cursor. SDL frees the current
    // cursor when its video subsystem shuts down, so mCursor may be stale; it is compared with
    // SDL's current cursor and freed only on a match.
    const bool previousAlive = mCursor != nullptr && SDL_GetCursor() == mCursor;
    SDL_Cursor* previous = mCursor;
    // The new cursor is set first, so the old one is no longer current when it is freed.
    SDL_SetCursor(created);
    if (previousAlive)
        SDL_FreeCursor(previous);
    mCursor = created;
}

void CTaskEventSDL::ReleaseCursor()
{
    // The video check comes before SDL_GetCursor, and without a match nothing is freed. The
    // pointer is cleared in either case, so a second call does nothing.
    if (mCursor != nullptr && SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetCursor() == mCursor)
        SDL_FreeCursor(mCursor);
    mCursor = nullptr;
}

}  // namespace velk
