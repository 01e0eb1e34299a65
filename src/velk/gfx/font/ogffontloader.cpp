// Reading ".ogf" fonts: the line of fields, the glyph sheet and its tint.
#include "velk/gfx/font/ogffontloader.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <vector>

#include "velk/gfx/factory/gfxfactory.h"
#include "velk/gfx/font/font.h"
#include "velk/gfx/surface/pixeltint.h"
#include "velk/gfx/surface/pixel.h"
#include "velk/utils/file/regularfile.h"
#include "velk/utils/log/log.h"
#include "velk/utils/string/stringhelpers.h"
#include "velk/utils/string/stringstream.h"

namespace velk {

namespace {

const char kMagic[] = "OGF";
// Fields 0 to 7, the widths and the image file.
const std::size_t kMinimumFields = 10;
const int kTintUnchanged = 8;
// The longest side of a glyph sheet the loader scales to; far beyond any
// font, and well inside the 16-bit rectangles the surfaces blit with.
const long long kMaximumSheetSide = 8192;

int ReadInt(const std::string& text)
{
    int value = 0;
    ConvertFromString(text, value);
    return value;
}

bool IsDigits(const std::string& text)
{
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

void LogNotOgf(const std::string& file)
{
    CLog::GetSingletonPtr()->Write(file + " is probably not a ogf file\n");
}

}  // namespace

std::string COgfFontLoader::GetName() const
{
    return "ogf";
}

bool COgfFontLoader::ParseLine(const std::string& line, const std::string& file,
                               COgfDescription& out)
{
    CLog& log = *CLog::GetSingletonPtr();
    const std::vector<std::string> fields = Split(";", line);
    if (fields.size() < kMinimumFields || fields[0] != kMagic) {
        LogNotOgf(file);
        return false;
    }
    out.columns = ReadInt(fields[1]);
    out.rows = ReadInt(fields[2]);
    if (out.columns <= 0 || out.rows <= 0) {
        LogNotOgf(file);
        return false;
    }
    out.cellWidth = ReadInt(fields[3]);
    out.cellHeight = ReadInt(fields[4]);
    out.charCount = ReadInt(fields[5]);

    const std::string& tint = fields[6];
    if (tint.size() < 3 || !IsDigits(tint.substr(0, 3))) {
        log.Error() << "[ERROR] COgfFontLoader: " << file << ": the tint \"" << tint
                    << "\" is not three digits" << std::endl;
        return false;
    }
    for (int channel = 0; channel < 3; ++channel)
        out.tint[channel] = tint[channel] - '0';

    // A ";" among the characters cut their field: join the pieces back
    // until there are enough characters.
    out.characters = fields[7];
    std::size_t next = 8;
    while (out.characters.size() < static_cast<std::size_t>(std::max(out.charCount, 0)) &&
           next < fields.size())
        out.characters += ";" + fields[next++];
    if (out.characters.size() != static_cast<std::size_t>(out.charCount) || out.charCount < 0) {
        log << file << "Error, the char count (" << out.charCount
            << ") and numbers of charachters (" << out.characters.size() << ") don't match"
            << std::endl;
        return false;
    }

    out.widths = next < fields.size() ? fields[next] : std::string();
    if (out.widths.size() != 2 * out.characters.size()) {
        log << file << " Error, the number of character width's ( " << out.widths.size()
            << ") doesn't match the number of characters (" << out.charCount << ") times two"
            << std::endl;
        return false;
    }

    const long long sheetWidth = static_cast<long long>(out.cellWidth) * out.columns;
    const long long sheetHeight = static_cast<long long>(out.cellHeight) * out.rows;
    if (out.cellWidth <= 0 || out.cellHeight <= 0 || sheetWidth > kMaximumSheetSide ||
        sheetHeight > kMaximumSheetSide) {
        log.Error() << "[ERROR] COgfFontLoader: " << file << ": no sheet of " << out.columns
                    << " x " << out.rows << " cells of " << out.cellWidth << " x "
                    << out.cellHeight << " pixels" << std::endl;
        return false;
    }

    out.imageFile = next + 1 < fields.size() ? fields[next + 1] : std::string();
    return true;
}

void COgfFontLoader::LoadFont(CFont* font, const std::string& file)
{
    if (!font)
        return;
    CLog& log = *CLog::GetSingletonPtr();
    font->SetFileName(file);

    // Only a regular file is read (a pipe would block, a device feed the
    // line without end); any other reads as a file that does not open.
    std::string line;
    if (IsRegularFile(file)) {
        std::ifstream in(file);
        if (in)
            std::getline(in, line);
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.empty()) {
        log << "Could not open ogf file: " << file << " for loading" << std::endl;
        return;
    }

    COgfDescription ogf;
    if (!ParseLine(line, file, ogf))
        return;

    IPixel* image = Gfx::LoadImage(ogf.imageFile, CColor(255, 0, 255, 255));
    if (!image || image->IsNull() || image->Empty()) {
        log.Warning() << "Could not load image" << ogf.imageFile << std::endl;
        Gfx::FreeImage(image);
        return;
    }

    const int sheetWidth = ogf.cellWidth * ogf.columns;
    const int sheetHeight = ogf.cellHeight * ogf.rows;
    // The loaded image is shared through the texture cache: only a private
    // copy (a scaled one, or else a clone) may be tinted.
    bool isShared = true;
    if (image->GetWidth() != sheetWidth || image->GetHeight() != sheetHeight) {
        IPixel* scaled = image->Resize(sheetWidth, sheetHeight);
        Gfx::FreeImage(image);
        image = scaled;
        isShared = false;
        if (!image || image->IsNull() || image->Empty()) {
            log.Error() << "[ERROR] COgfFontLoader: " << file << ": could not scale "
                        << ogf.imageFile << " to " << sheetWidth << " x " << sheetHeight
                        << std::endl;
            Gfx::FreeImage(image);
            return;
        }
    }

    const int cellWidth = image->GetWidth() / ogf.columns;
    const int cellHeight = image->GetHeight() / ogf.rows;
    for (std::size_t k = 0; k < ogf.characters.size(); ++k) {
        // Each pair reads as far as it is a number ("4x" is 4, "x4" 0); a
        // negative one gives an empty glyph rather than one drawn leftwards.
        const int sixtyFourths = std::max(0, ReadInt(ogf.widths.substr(2 * k, 2)));
        const int column = static_cast<int>(k % static_cast<std::size_t>(ogf.columns));
        const int row = static_cast<int>(k / static_cast<std::size_t>(ogf.columns));
        const int width = static_cast<int>(sixtyFourths / 64.0f * cellWidth);
        font->SetCharRect(static_cast<unsigned char>(ogf.characters[k]),
                          CRect<int>(column * cellWidth, row * cellHeight, width, cellHeight));
    }

    if (ogf.tint[0] != kTintUnchanged || ogf.tint[1] != kTintUnchanged ||
        ogf.tint[2] != kTintUnchanged) {
        const float red = ogf.tint[0] / 8.0f;
        const float green = ogf.tint[1] / 8.0f;
        const float blue = ogf.tint[2] / 8.0f;
        log << "Red: " << red << "Green: " << green << "Blue: " << blue << std::endl;
        if (isShared) {
            IPixel* copy = image->Clone();
            Gfx::FreeImage(image);
            image = copy;
        }
        ScaleColorChannels(image, red, green, blue);
    }

    font->SetImage(image);
    font->SetLineHeight(ogf.cellHeight);
    font->SetCharSpacing(0);
    font->SetSpaceWidth(font->GetCharRect(' ').w);
}

}  // namespace velk
