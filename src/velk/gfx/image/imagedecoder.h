// The decoding entry of image files: a file is read whole, vouched for by
// the header check (imageheader.h), and the very bytes that were checked
// are handed to SDL_image, so the decoder never sees a file the check did
// not. The graphics factory loads every image through it.
#ifndef VELK_GFX_IMAGE_IMAGEDECODER_H
#define VELK_GFX_IMAGE_IMAGEDECODER_H

#include <string>

#include <SDL.h>

namespace velk {

// The image of file as SDL_image decodes it, in the file's own pixel
// format: a new surface that the caller frees. A file the header check took
// for TGA (by its name) is decoded as TGA, any other by its content. Null
// when the file is no regular file (missing, a folder, a device) or cannot
// be read, which is not logged; and when the check refuses it or its image
// data does not decode, each with an "[ERROR] CGfxFactorySDL: " line naming
// the file and the reason.
SDL_Surface* DecodeImageFile(const std::string& file);

}  // namespace velk

#endif
