// Writing an image file through an SDL stream on a file of our own.
#include "velk/gfx/image/surfacefile.h"

#include <cstdio>

#include "velk/utils/file/regularfile.h"

namespace velk {

int WriteFileThroughStream(const char* file, const std::function<int(SDL_RWops*)>& writer)
{
    std::FILE* stream = file != nullptr ? OpenFileForWriting(file, WriteMode::Replace) : nullptr;
    if (stream == nullptr) {
        SDL_SetError("Couldn't open %s for writing", file != nullptr ? file : "");
        return -1;
    }
    SDL_RWops* out = SDL_RWFromFP(stream, 0);
    int result = out != nullptr ? writer(out) : -1;
    if (out != nullptr)
        SDL_RWclose(out);
    if (!CloseWrittenFile(stream) && result == 0) {
        SDL_SetError("Couldn't write all of %s", file);
        result = -1;
    }
    return result;
}

}  // namespace velk
