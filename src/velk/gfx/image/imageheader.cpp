// The header check: picks the image type as the library does and hands the
// file to that type's checker (imageformats.h); the size limits shared by
// all types.
#include "velk/gfx/image/imageheader.h"

#include <sstream>

#include "velk/gfx/image/imageformats.h"
#include "velk/utils/string/stringhelpers.h"

namespace velk {

namespace imageformats {

// Matches a file to the first type test in kCheckers that accepts it and lets that type's checker
// alone decide. A file that fails its check is not offered to the later types. Checkers report
// through a CImageCheck, where TakeSize keeps a size only within the surface limits and Refuse
// keeps the reason; Read then copies both into the CImageHeader. Read clears the previous results
// first, so one object can check file after file.
bool CImageCheck::TakeSize(long long w, long long h)
{
    if (w < 1 || h < 1 || !IsWithinSurfaceLimits(w, h))
        return Refuse("an image of " + SizeText(w, h) + " pixels (each side must be 1 to " +
                      std::to_string(CImageHeader::kMaximumSide) + ", the whole at most " +
                      std::to_string(CImageHeader::kMaximumPixels) + " pixels)");
    // Reached only by an accepted size; a refused one leaves both sides 0, and Read then reports 0
    // x 0.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool CImageCheck::Refuse(const std::string& text)
{
    problem = text;
    // The constant false lets a checker store its reason and fail in one return statement.
    return false;
}

std::string SizeText(long long width, long long height)
{
    std::ostringstream text;
    text << width << " x " << height;
    return text.str();
}

}  // namespace imageformats

namespace {

using imageformats::CImageBytes;
using imageformats::CImageCheck;

struct FormatChecker
{
    CImageHeader::Format format;
    bool (*isOfFormat)(const CImageBytes& file, const std::string& fileName);
    bool (*check)(const CImageBytes& file, CImageCheck& check);
};

// In the order the library tries them: TGA first, for a name that says so,
// whatever the content.
const FormatChecker kCheckers[] = {
    {CImageHeader::FormatTga, imageformats::IsTgaFile, imageformats::CheckTgaFile},
    {CImageHeader::FormatBmp, imageformats::IsBmpFile, imageformats::CheckBmpFile},
    {CImageHeader::FormatGif, imageformats::IsGifFile, imageformats::CheckGifFile},
    {CImageHeader::FormatPng, imageformats::IsPngFile, imageformats::CheckPngFile},
};

}  // namespace

bool CImageHeader::Read(std::string_view bytes, const std::string& fileName)
{
    mFormat = FormatUnknown;
    mWidth = 0;
    mHeight = 0;
    mProblem.clear();
    if (bytes.size() > kMaximumFileSize) {
        mProblem = FileTooLargeProblem();
        return false;
    }
    const CImageBytes file(bytes);
    for (const FormatChecker& checker : kCheckers) {
        if (!checker.isOfFormat(file, fileName))
            continue;
        // Set before the check runs, so a refused file still tells its type.
        mFormat = checker.format;
        CImageCheck check;
        const bool vouched = checker.check(file, check);
        // Copied on refusal too: a PNG cut short after a good IHDR chunk keeps its size.
        mWidth = check.width;
        mHeight = check.height;
        if (!vouched)
            mProblem = std::string(FormatName(mFormat)) + " file: " + check.problem;
        return vouched;
    }
    // An empty file named "a.tga" does not get here: its name makes it TGA, and that checker
    // refuses it as cut short in its header.
    mProblem = bytes.empty() ? "the file is empty" : "not a BMP, GIF, PNG or TGA file";
    return false;
}

std::string CImageHeader::FileTooLargeProblem()
{
    return "the file is larger than " + std::to_string(kMaximumFileSize) + " bytes";
}

const char* CImageHeader::FormatName(Format format)
{
    switch (format) {
    case FormatBmp:
        return "BMP";
    case FormatGif:
        return "GIF";
    case FormatPng:
        return "PNG";
    case FormatTga:
        return "TGA";
    default:
        return "unknown";
    }
}

bool CImageHeader::IsTgaName(const std::string& fileName)
{
    // The dot is part of the test: "a.Tga" matches, "atga" does not.
    return EndsWith(Uppercase(fileName), ".TGA");
}

}  // namespace velk
