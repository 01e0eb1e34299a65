// The X server calls of the end-to-end tests.
#include "xvfb/xserver.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/select.h>

namespace velk::testing {

namespace {

Display* AsDisplay(void* display)
{
    return static_cast<Display*>(display);
}

}  // namespace

// With this mask on the root window the server reports top-level windows being created, shown or
// moved, and those events end the select in Wait early.
XServer::XServer() : mDisplay(XOpenDisplay(nullptr))
{
    if (mDisplay != nullptr)
        XSelectInput(AsDisplay(mDisplay), DefaultRootWindow(AsDisplay(mDisplay)),
                     SubstructureNotifyMask);
}

XServer::~XServer()
{
    if (mDisplay != nullptr)
        XCloseDisplay(AsDisplay(mDisplay));
}

// Callers use this as the pause in their polling loops and then test their own condition again, so
// it does not tell whether anything came.
void XServer::Wait() const
{
    Display* display = AsDisplay(mDisplay);
    // Requests still in the output buffer would not reach the server while select sleeps.
    XFlush(display);
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(ConnectionNumber(display), &readable);
    timeval timeout{0, 50000};
    select(ConnectionNumber(display) + 1, &readable, nullptr, nullptr, &timeout);
    // The events themselves are not needed, but left unread on the connection they would make the
    // next select return at once.
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
    }
}

XServer::WindowId XServer::FindNamed(const std::string& name) const
{
    return FindNamedBelow(DefaultRootWindow(AsDisplay(mDisplay)), name);
}

// Looks at a child's own title before going below that child. The search has to go deeper than the
// root's children because a window manager may put a program's window inside a frame of its own.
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
        // Xlib allocates the title, as it does the list of children, so both are released with
        // XFree.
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
    // IsViewable is stricter than mapped: a mapped window under an unmapped parent is reported as
    // IsUnviewable.
    return XGetWindowAttributes(AsDisplay(mDisplay), window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

bool XServer::GetSize(WindowId window, int* width, int* height) const
{
    XWindowAttributes attributes{};
    // On failure width and height are left as they were.
    if (XGetWindowAttributes(AsDisplay(mDisplay), window, &attributes) == 0)
        return false;
    *width = attributes.width;
    *height = attributes.height;
    return true;
}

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
            // Shifts mask and value down together until the lowest bit of the mask is set. With
            // mask 0xFF00 the pixel 0x00C864 gives 0xC800, and after eight shifts 0xC8. The test
            // for a zero mask keeps the loop from running forever.
            const auto channel = [pixel](unsigned long mask) {
                unsigned long value = pixel & mask;
                while (mask != 0 && (mask & 1) == 0) {
                    mask >>= 1;
                    value >>= 1;
                }
                return static_cast<std::uint32_t>(value);
            };
            // Putting the channels at bits 16, 8 and 0 makes the result independent of the
            // server's own channel order, given eight bits for each.
            pixels.push_back(channel(image->red_mask) << 16 | channel(image->green_mask) << 8 |
                             channel(image->blue_mask));
        }
    XDestroyImage(image);
    return pixels;
}

void XServer::RequestClose(WindowId window) const
{
    Display* display = AsDisplay(mDisplay);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    // A program that takes part in this protocol gets the request as a message and closes by
    // itself; the window is not destroyed from here.
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server sends the event to the client that created the window.
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

void XServer::Click(WindowId window, int x, int y) const
{
    Display* display = AsDisplay(mDisplay);
    XWarpPointer(display, None, window, 0, 0, 0, 0, x, y);
    // Waits until the server has handled the move, so the pointer is in place before the press is
    // sent.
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
        // The state describes the buttons just before the event: none at the press, the left one
        // held at the release.
        event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
        XSendEvent(display, window, False, NoEventMask, &event);
    }
    XFlush(display);
}

}  // namespace velk::testing
