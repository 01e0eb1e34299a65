// Image decoding: the file read whole (up to a little past the header
// check's size limit), the header check, then SDL_image on the same bytes.
#include "velk/gfx/image/imagedecoder.h"

#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "velk/gfx/image/imageheader.h"
#include "velk/utils/log/log.h"

namespace velk {

namespace {

// Reads the whole file into bytes, stopping a little past the size limit
// of the header check (which then refuses it). False when it is no regular
// file (missing, a folder, a device) or cannot be read.
bool ReadWholeFile(const std::string& file, std::string& bytes)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return false;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    char buffer[1 << 16];
    while (bytes.size() <= CImageHeader::kMaximumFileSize) {
        in.read(buffer, sizeof buffer);
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (!in)
            break;
    }
    return !in.bad();
}

}  // namespace

SDL_Surface* DecodeImageFile(const std::string& file)
{
    std::string bytes;
    if (!ReadWholeFile(file, bytes))
        return nullptr;
    const auto refuse = [&file](const std::string& problem) {
        CLog::GetSingletonPtr()->Error() << "[ERROR] CGfxFactorySDL: " << file << ": " << problem
                                         << "; not loaded" << std::endl;
        return nullptr;
    };
    CImageHeader header;
    if (!header.Read(bytes, file))
        return refuse(header.GetProblem());
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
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
