// The pictures of the built-in cursor types, compiled into the program as
// text in the layout of an X pixmap; the SDL event task builds its cursors
// from them.
#ifndef VELK_PLATFORM_SDL_CURSORPICTURES_H
#define VELK_PLATFORM_SDL_CURSORPICTURES_H

namespace velk {

// Line 0 a header, lines 1 to 3 the colours, lines 4 to 35 the 32 rows of
// exactly 32 pixels ('X' black, '.' white, ' ' transparent; top row first),
// line 36 the hot spot as "x,y".
constexpr int kCursorPictureLines = 37;
constexpr int kCursorFirstRowLine = 4;
constexpr int kCursorHotSpotLine = 36;
constexpr int kCursorSize = 32;

// The picture of cursor type 1 to 9 (static data, never freed); null for
// any other type, 0 ("cursor_none") included.
const char* const* GetCursorPicture(int type);

}  // namespace velk

#endif
