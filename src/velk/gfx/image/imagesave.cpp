// The save choice: TGA or BMP by the file's name.
#include "velk/gfx/image/imagesave.h"

#include "velk/gfx/image/surfacefile.h"
#include "velk/gfx/image/tgawriter.h"
#include "velk/utils/string/stringhelpers.h"

namespace velk {

// Chooses the writer by the last three letters of the file name, and reports either writer's
// result as a bool.
bool SavesAsTga(const std::string& fileName)
{
    return EndsWith(fileName, "tga");
}

bool SaveImageFile(SDL_Surface* surface, const std::string& fileName)
{
    if (surface == nullptr)
        return false;
    if (SavesAsTga(fileName))
        return SaveTGA(surface, fileName.c_str()) == 0;
    // The final 0 keeps SDL_SaveBMP_RW from closing the stream, which WriteFileThroughStream
    // closes itself.
    return WriteFileThroughStream(fileName.c_str(), [surface](SDL_RWops* out) {
               return SDL_SaveBMP_RW(surface, out, 0);
           }) == 0;
}

}  // namespace velk
