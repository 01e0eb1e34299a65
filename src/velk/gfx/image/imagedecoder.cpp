// Image decoding: the file read whole (none over the header check's size
// limit), the header check, then SDL_image on the same bytes.
#include "velk/gfx/image/imagedecoder.h"

#include <SDL_image.h>

#include "velk/gfx/image/imageheader.h"
#include "velk/utils/file/wholefile.h"
#include "velk/utils/log/log.h"

namespace velk {

SDL_Surface* DecodeImageFile(const std::string& file)
{
    const auto refuse = [&file](const std::string& problem) {
        CLog::GetSingletonPtr()->Error() << "[ERROR] CGfxFactorySDL: " << file << ": " << problem
                                         << "; not loaded" << std::endl;
        return nullptr;
    };
    // What is no regular file (missing, a folder, a pipe, a device) or
    // cannot be read whole is passed over silently; a file too large is
    // refused as the header check refuses it.
    CFileBytes bytes;
    WholeFileRead outcome = WholeFileRead::NotRead;
    ReadWholeRegularFile(file, CImageHeader::kMaximumFileSize, bytes, &outcome);
    if (outcome == WholeFileRead::TooLarge)
        return refuse(CImageHeader::FileTooLargeProblem());
    if (outcome != WholeFileRead::Whole)
        return nullptr;
    CImageHeader header;
    if (!header.Read(bytes.View(), file))
        return refuse(header.GetProblem());
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data.get(), static_cast<int>(bytes.size));
    if (stream == nullptr)
        return nullptr;
    // TGA has no magic bytes: SDL_image reads one only when told the type.
    char tga[] = "TGA";
    SDL_Surface* image = IMG_LoadTyped_RW(
        stream, 1, header.GetFormat() == CImageHeader::FormatTga ? tga : nullptr);
    // Whole in its structure but not in its data (compressed pixels cut
    // short, a bad checksum): the decoder's reason.
    if (image == nullptr)
        return refuse(std::string(CImageHeader::FormatName(header.GetFormat())) +
                      " file: its image data did not decode (" + IMG_GetError() + ")");
    return image;
}

}  // namespace velk
