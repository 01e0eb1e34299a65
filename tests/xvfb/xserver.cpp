// The X server calls of the end-to-end tests.
#include "xvfb/xserver.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <sys/select.h>

#include <chrono>
#include <thread>
#include <vector>

namespace velk::testing {

namespace {

Display* AsDisplay(void* display)
{
    return static_cast<Display*>(display);
}

// A key of the keyboard and whether shift must be held for its symbol.
struct Key
{
    KeyCode code = 0;
    bool shifted = false;
};

// The key that gives symbol; code 0 when none does.
Key KeyFor(Display* display, KeySym symbol)
{
    Key key;
    key.code = XKeysymToKeycode(display, symbol);
    // Level 0 is the symbol of the bare key and level 1 the one with shift. For 'A' the key gives
    // 'a' at level 0 and 'A' at level 1, so shifted becomes true; for 'a' it stays false.
    if (key.code != 0)
        key.shifted = XkbKeycodeToKeysym(display, key.code, 0, 0) != symbol &&
                      XkbKeycodeToKeysym(display, key.code, 0, 1) == symbol;
    return key;
}

bool HasTestExtension(Display* display)
{
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    return XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor) != 0;
}

// Gives window the keyboard focus, the way a window manager does on a click.
void Focus(Display* display, Window window)
{
    // The window must be viewable, or the server answers with a BadMatch error.
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    // Waits until the server has handled the focus change. The simulated keys name no window and
    // go wherever the focus is.
    XSync(display, False);
}

// Shift encloses the key: for 'A' the server sees shift down, key down, key up, shift up.
// Releasing shift at the end keeps it from changing the next key.
void Press(Display* display, const Key& key, KeyCode shift)
{
    if (key.shifted)
        XTestFakeKeyEvent(display, shift, True, CurrentTime);
    XTestFakeKeyEvent(display, key.code, True, CurrentTime);
    XTestFakeKeyEvent(display, key.code, False, CurrentTime);
    if (key.shifted)
        XTestFakeKeyEvent(display, shift, False, CurrentTime);
    XFlush(display);
}

}  // namespace

// The display is null when no server can be reached. The methods below hand it to Xlib unchecked,
// so a caller must make sure of the connection first.
XServer::XServer() : mDisplay(XOpenDisplay(nullptr))
{
    // Changes to the root's direct children, such as a window being mapped or resized, now arrive
    // as events and can end a Wait early.
    if (mDisplay != nullptr)
        XSelectInput(AsDisplay(mDisplay), DefaultRootWindow(AsDisplay(mDisplay)),
                     SubstructureNotifyMask);
}

XServer::~XServer()
{
    if (mDisplay != nullptr)
        XCloseDisplay(AsDisplay(mDisplay));
}

// Sleeps until the server sends something or 50 ms have passed, whichever is first. It reports
// nothing: callers loop over it and look at the state again themselves.
void XServer::Wait() const
{
    Display* display = AsDisplay(mDisplay);
    XFlush(display);
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(ConnectionNumber(display), &readable);
    timeval timeout{0, 50000};
    select(ConnectionNumber(display) + 1, &readable, nullptr, nullptr, &timeout);
    // The events are thrown away; left unread on the connection, they would make the next select
    // return at once.
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
    }
}

XServer::WindowId XServer::FindNamed(const std::string& name) const
{
    return FindNamedBelow(DefaultRootWindow(AsDisplay(mDisplay)), name);
}

// Searches depth first, testing a child's title before going below it, so a window that a window
// manager has put inside its frame is found too. The title of parent itself is not tested. 0 means
// no match.
XServer::WindowId XServer::FindNamedBelow(WindowId parent, const std::string& name) const
{
    Display* display = AsDisplay(mDisplay);
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, parent, &root, &up, &children, &count) == 0)
        return 0;
    WindowId found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        char* title = nullptr;
        if (XFetchName(display, children[i], &title) != 0 && title != nullptr) {
            if (name == title)
                found = children[i];
            XFree(title);
        }
        if (found == 0)
            found = FindNamedBelow(children[i], name);
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

bool XServer::IsShown(WindowId window) const
{
    XWindowAttributes attributes{};
    // IsViewable requires that the window and all its ancestors are mapped; a mapped window inside
    // an unmapped one does not count.
    return XGetWindowAttributes(AsDisplay(mDisplay), window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

bool XServer::GetSize(WindowId window, int* width, int* height) const
{
    XWindowAttributes attributes{};
    // On failure width and height are left untouched.
    if (XGetWindowAttributes(AsDisplay(mDisplay), window, &attributes) == 0)
        return false;
    *width = attributes.width;
    *height = attributes.height;
    return true;
}

// Returns the pixels row by row, the one at (x, y) at index y * width + x, or an empty vector when
// no image comes back. The window must be viewable and the rectangle must lie on the screen, or
// the server reports an error.
std::vector<std::uint32_t> XServer::GetPixels(WindowId window, int width, int height) const
{
    std::vector<std::uint32_t> pixels;
    XImage* image = XGetImage(AsDisplay(mDisplay), window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // Moves a channel down to bit 0, whatever its place in the server's pixel format. With
            // mask 0xFF00 the pixel 0x00C864 gives 0xC800, then 0xC8 after eight shifts. Without
            // the test for zero, an empty mask would loop forever.
            const auto channel = [pixel](unsigned long mask) {
                unsigned long value = pixel & mask;
                while (mask != 0 && (mask & 1) == 0) {
                    mask >>= 1;
                    value >>= 1;
                }
                return static_cast<std::uint32_t>(value);
            };
            pixels.push_back(channel(image->red_mask) << 16 | channel(image->green_mask) << 8 |
                             channel(image->blue_mask));
        }
    XDestroyImage(image);
    return pixels;
}

// Asks the program to close the window and leaves the closing to it; nothing is destroyed here.
// Format 32 makes the data an array of longs, and with an empty event mask the message goes to the
// client that created the window.
void XServer::RequestClose(WindowId window) const
{
    Display* display = AsDisplay(mDisplay);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

bool XServer::Type(WindowId window, const std::string& text, int charsPerSecond) const
{
    Display* display = AsDisplay(mDisplay);
    if (!HasTestExtension(display) || charsPerSecond <= 0)
        return false;
    // All keys are looked up before the first is sent, so a text with a character the keyboard
    // lacks types nothing at all.
    std::vector<Key> keys;
    for (const char c : text) {
        // The Latin-1 key symbols are the characters' own codes.
        keys.push_back(KeyFor(display, static_cast<unsigned char>(c)));
        if (keys.back().code == 0)
            return false;
    }
    const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    Focus(display, window);
    // Each key at its own moment from the start, so the pace holds on
    // average however long a single send takes.
    const auto start = std::chrono::steady_clock::now();
    const std::chrono::duration<double> interval(1.0 / charsPerSecond);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Key i is due i / charsPerSecond seconds after the start: at 650 a second, key 1300 at 2
        // s. When that moment has passed the call returns at once, and late keys catch up.
        std::this_thread::sleep_until(
            start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                        interval * static_cast<double>(i)));
        Press(display, keys[i], shift);
    }
    // The server has handled every key after this, though the program may not have read them yet.
    XSync(display, False);
    return true;
}

bool XServer::PressKey(WindowId window, const std::string& keySymbol) const
{
    Display* display = AsDisplay(mDisplay);
    const KeySym symbol = XStringToKeysym(keySymbol.c_str());
    // An unknown name yields a key with code 0 and so fails the same check as a symbol no key
    // gives.
    const Key key = symbol == NoSymbol ? Key() : KeyFor(display, symbol);
    if (!HasTestExtension(display) || key.code == 0)
        return false;
    Focus(display, window);
    Press(display, key, XKeysymToKeycode(display, XK_Shift_L));
    XSync(display, False);
    return true;
}

void XServer::Click(WindowId window, int x, int y) const
{
    Display* display = AsDisplay(mDisplay);
    // With no source window the pointer moves unconditionally, to a position relative to window.
    // The sync puts it there before the button events go out.
    XWarpPointer(display, None, window, 0, 0, 0, 0, x, y);
    XSync(display, False);
    for (const int type : {ButtonPress, ButtonRelease}) {
        XEvent event{};
        event.xbutton.type = type;
        event.xbutton.window = window;
        event.xbutton.root = DefaultRootWindow(display);
        event.xbutton.x = x;
        event.xbutton.y = y;
        event.xbutton.button = Button1;
        event.xbutton.same_screen = True;
        // The state tells which buttons were down just before the event: none at the press, button
        // 1 at the release.
        event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
        XSendEvent(display, window, False, NoEventMask, &event);
    }
    XFlush(display);
}

}  // namespace velk::testing
