// Saving SDL surfaces as Truevision TGA files: uncompressed or run-length
// encoded, rows from the top, 8-bit surfaces colour-mapped, deeper ones as
// 24-bit (or 32-bit with alpha) true colour. Errors go to SDL_SetError.
#ifndef VELK_GFX_IMAGE_TGAWRITER_H
#define VELK_GFX_IMAGE_TGAWRITER_H

#include <cstdint>

#include <SDL.h>

namespace velk {

// Writes the surface (8 bits per pixel or more) to an open stream, which the
// caller keeps and closes. rle non-zero selects run-length encoding. The
// surface's per-surface alpha and colour key are switched off while rows are
// copied and restored before returning. 0 on success; -1 on failure, with the
// reason in SDL_GetError; what was written before the failure stays written.
int SaveTGA_RW(SDL_Surface* surface, SDL_RWops* out, int rle);

// Writes the surface to the file (created or replaced); the file is closed in
// every case. 0 on success, -1 on failure (a partly written file remains).
// Where a pipe, a folder or a device stands nothing is opened (-1), and a
// write that fails (a full disk, the file-size limit) gives -1.
int SaveTGA(SDL_Surface* surface, const char* file, int rle);

// The same, uncompressed.
int SaveTGA(SDL_Surface* surface, const char* file);

// Run-length encodes one row of w pixels of bytesPerPixel bytes each into
// TGA packets (raw: header n - 1 and n pixels; run: header 0x80 | (n - 1)
// and one pixel; n up to 128) and returns the number of bytes written to
// dst. dst must hold w * bytesPerPixel + (w + 127) / 128 + 1 bytes, the
// longest possible encoding of such a row.
int TGA_RLEEncodeRow(const std::uint8_t* src, std::uint8_t* dst, int w, int bytesPerPixel);

}  // namespace velk

#endif
