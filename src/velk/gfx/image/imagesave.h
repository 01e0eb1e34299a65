// Saving a surface as an image file, the format chosen by the file's name:
// TGA through the TGA writer (tgawriter.h), uncompressed, or BMP through
// SDL. Both write into a file the engine opens itself (surfacefile.h). The
// surfaces' SaveToFile comes here.
#ifndef VELK_GFX_IMAGE_IMAGESAVE_H
#define VELK_GFX_IMAGE_IMAGESAVE_H

#include <string>

#include <SDL.h>

namespace velk {

// Whether a file of this name is saved as TGA: the name ends in "tga",
// exactly so (no dot is needed, and "a.TGA" is saved as BMP). Loading goes
// by another rule (CImageHeader::IsTgaName).
bool SavesAsTga(const std::string& fileName);

// Writes the whole surface to the file (created or replaced) as TGA or BMP
// by SavesAsTga. True when every byte was written; false without a surface,
// or when the file cannot be opened or a write fails (the reason in
// SDL_GetError; a partly written file stays).
bool SaveImageFile(SDL_Surface* surface, const std::string& fileName);

}  // namespace velk

#endif
