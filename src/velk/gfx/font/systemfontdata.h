// The built-in system font's glyph sheet as packed text, generated from the
// text art in systemfont.txt by scripts/gen_systemfont.py.
#ifndef VELK_GFX_FONT_SYSTEMFONTDATA_H
#define VELK_GFX_FONT_SYSTEMFONTDATA_H

namespace velk {

// The 1789 x 15 sheet of white glyphs on transparent black, read row by row
// from the top left and cut into alternating runs, transparent first.
// PrintableToNumbers of this text gives the run lengths: the first run
// covers its number of pixels, every later run its number plus one. The
// glyph of byte c (33 to 254) is the 8 x 15 cell at x = 6 + 8 * (c - 33).
// Constant-initialised; NUL-terminated.
extern const char kSystemFontPacked[];

}  // namespace velk

#endif
