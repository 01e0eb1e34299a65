// The test's view of the X server it runs on (DISPLAY, under xvfb-run):
// finding the program's window by its title, reading its size and pixels,
// clicking it, typing into it through the server's test extension (as a
// keyboard would), and closing it the way a window manager does. Keeps the
// X headers, whose macros clash with GoogleTest's names, out of the tests.
#ifndef VELK_TESTS_XVFB_XSERVER_H
#define VELK_TESTS_XVFB_XSERVER_H

#include <cstdint>
#include <string>
#include <vector>

namespace velk::testing {

class XServer
{
public:
    using WindowId = unsigned long;

    // Connects to DISPLAY; Connected() tells whether that worked.
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool Connected() const { return mDisplay != nullptr; }

    // Waits up to 50 ms for anything from the server (a new window, say).
    void Wait() const;
    // The first window (depth first from the root) titled name; 0 for none.
    WindowId FindNamed(const std::string& name) const;
    // Whether the window is mapped and every window above it too.
    bool IsShown(WindowId window) const;
    // The window's size; false when it has none (or is gone).
    bool GetSize(WindowId window, int* width, int* height) const;
    // The window's pixels as 0xRRGGBB, row by row; empty when they cannot
    // be read.
    std::vector<std::uint32_t> GetPixels(WindowId window, int width, int height) const;
    // Moves the pointer to x, y of the window, then sends it a press and a
    // release of the left button there.
    void Click(WindowId window, int x, int y) const;
    // Gives the window the keyboard focus and types text into it through
    // the server's test extension: each character a press and a release of
    // its key (with shift where the key needs it), charsPerSecond of them a
    // second on average. False, typing nothing, when the server lacks the
    // extension or a character has no key.
    bool Type(WindowId window, const std::string& text, int charsPerSecond) const;
    // Presses and releases the key of the named key symbol ("Return",
    // "F12") on the window, as Type does; false when there is no such key.
    bool PressKey(WindowId window, const std::string& keySymbol) const;
    // The close request a window manager sends for its close button.
    void RequestClose(WindowId window) const;

private:
    WindowId FindNamedBelow(WindowId parent, const std::string& name) const;

    void* mDisplay;  // the connection (a Display*), owned
};

}  // namespace velk::testing

#endif
