// Image files written through SDL into a file the engine opened itself:
// only where nothing or a regular file stands, without waiting in the open
// (velk/utils/file/regularfile.h), and with the close checked, which SDL's
// own file streams leave unreported. Used by the TGA and BMP savers.
#ifndef VELK_GFX_IMAGE_SURFACEFILE_H
#define VELK_GFX_IMAGE_SURFACEFILE_H

#include <functional>

#include <SDL.h>

namespace velk {

// Opens file for writing (created or replaced), hands writer an SDL stream
// on it and closes the file; writer must not close the stream. 0 when
// writer gave 0 and every byte reached the file; -1 otherwise, with the
// reason in SDL_GetError (a pipe, a folder or a device in the file's place
// is not opened). A partly written file stays.
int WriteFileThroughStream(const char* file, const std::function<int(SDL_RWops*)>& writer);

}  // namespace velk

#endif
