// The walk over an MP3 file that finds where SDL_mixer's decoder may be in
// step with its frames, and the layouts of the frames it may decode there.
#include "velk/platform/audio/mp3frames.h"

#include <algorithm>
#include <array>
#include <deque>
#include <istream>
#include <set>

namespace velk {

namespace {

constexpr std::uint64_t kBlockBytes = 40960;  // the decoder's reads
constexpr std::size_t kReadBytes = 64 * 1024;
constexpr std::uint64_t kEndMarks = 65536;  // more than the longest frame a block holds
// Following every frame length free-format headers may take costs the
// number of rates times the number of headers; a real file has few of both.
constexpr std::uint64_t kMaximumFreeBranches = std::uint64_t(1) << 24;

const int kRates[3] = {44100, 48000, 32000};
// kbit/s by bitrate index: MPEG-1 layers I, II and III; MPEG-2 and 2.5
// layer I, and layers II and III.
const int kBitrates[5][15] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
};

// One frame header as the decoder reads it.
struct Header
{
    bool valid = false;
    int layer = 0;          // 1 to 3
    bool lowRate = false;   // MPEG-2 or 2.5
    bool checksum = false;  // 16 bits follow the header
    int padding = 0;
    std::uint64_t bitrate = 0;  // bits a second; 0 for free format
    int rate = 0;
    int rateClass = 0;  // 0 to 8, one for each rate
    int channels = 0;

    bool IsFree() const { return bitrate == 0; }
    // Layer and rate: the decoder looks for a free-format frame's end at
    // the next header of the same class.
    int Class() const { return (layer - 1) * 9 + rateClass; }
    std::uint64_t HeaderBytes() const { return checksum ? 6 : 4; }
    std::uint64_t Slots() const { return layer == 3 && lowRate ? 72 : 144; }

    CMp3Layout Layout() const
    {
        CMp3Layout layout;
        layout.samples = layer == 1 ? 384 : layer == 3 && lowRate ? 576 : 1152;
        layout.channels = channels;
        layout.rate = rate;
        return layout;
    }

    // The bytes of the frame at that many bits a second.
    std::uint64_t Length(std::uint64_t bitsPerSecond) const
    {
        if (layer == 1)
            return (12 * bitsPerSecond / rate + padding) * 4;
        return Slots() * bitsPerSecond / rate + padding;
    }

    // The kbit/s the decoder gives a free-format frame whose next header of
    // its class lies distance bytes on.
    std::uint64_t FreeRate(std::uint64_t distance) const
    {
        if (layer == 1)
            return std::uint64_t(rate) * (distance - 4 * padding + 4) / 48 / 1000;
        return std::uint64_t(rate) * (distance - padding + 1) / Slots() / 1000;
    }
};

Header ReadHeader(unsigned char b0, unsigned char b1, unsigned char b2, unsigned char b3)
{
    Header header;
    if (b0 != 0xFF || (b1 & 0xE0) != 0xE0)
        return header;
    const bool quarterRate = (b1 & 0x10) == 0;
    header.lowRate = (b1 & 0x08) == 0;
    header.layer = 4 - ((b1 >> 1) & 3);
    const int bitrateIndex = b2 >> 4;
    const int rateIndex = (b2 >> 2) & 3;
    if ((quarterRate && !header.lowRate) || header.layer == 4 || bitrateIndex == 15 ||
        rateIndex == 3)
        return header;
    header.valid = true;
    header.checksum = (b1 & 1) == 0;
    header.padding = (b2 >> 1) & 1;
    const int version = header.lowRate ? (quarterRate ? 2 : 1) : 0;
    header.rate = kRates[rateIndex] >> version;
    header.rateClass = version * 3 + rateIndex;
    const int table = header.lowRate ? 3 + (header.layer >> 1) : header.layer - 1;
    header.bitrate = std::uint64_t(kBitrates[table][bitrateIndex]) * 1000;
    header.channels = (b3 >> 6) == 3 ? 1 : 2;
    return header;
}

// The file's bytes around a position that only moves on, read in blocks;
// past the end, the zeros the decoder adds there.
class ByteWindow
{
public:
    ByteWindow(std::istream& in, std::uint64_t size) : mIn(in), mSize(size)
    {
        mIn.clear();
        mIn.seekg(0);
    }

    unsigned char At(std::uint64_t position)
    {
        if (position >= mSize)
            return 0;
        while (position >= mBase + mBytes.size()) {
            std::string block(static_cast<std::size_t>(std::min<std::uint64_t>(
                                  kReadBytes, mSize - mBase - mBytes.size())),
                              '\0');
            mIn.read(block.data(), static_cast<std::streamsize>(block.size()));
            // A file cut while it is read reads as zeros.
            if (mIn.gcount() > 0)
                block.resize(static_cast<std::size_t>(mIn.gcount()));
            mBytes += block;
        }
        return static_cast<unsigned char>(mBytes[position - mBase]);
    }

    Header HeaderAt(std::uint64_t position)
    {
        if (At(position) != 0xFF)
            return Header();
        return ReadHeader(0xFF, At(position + 1), At(position + 2), At(position + 3));
    }

    std::uint64_t Size() const { return mSize; }

    // No byte before position is asked for again.
    void Forget(std::uint64_t position)
    {
        if (position - mBase >= 4 * kReadBytes && position - mBase <= mBytes.size()) {
            mBytes.erase(0, static_cast<std::size_t>(position - mBase));
            mBase = position;
        }
    }

private:
    std::istream& mIn;
    std::uint64_t mSize;
    std::uint64_t mBase = 0;
    std::string mBytes;
};

// The rates the decoder finds for free-format headers, asked for at
// positions that only move on: each header's next header of its class,
// within the block the decoder holds.
class FreeRates
{
public:
    explicit FreeRates(ByteWindow& bytes) : mBytes(bytes) {}

    // kbit/s for the free-format header at position, 0 when the decoder
    // finds none.
    std::uint64_t At(std::uint64_t position, const Header& header)
    {
        const std::uint64_t limit = position + kBlockBytes;
        // Past the end lie only zeros, which hold no header.
        const std::uint64_t scanEnd = std::min(limit + 1, mBytes.Size());
        for (mScanned = std::max(mScanned, position); mScanned < scanEnd; ++mScanned) {
            const Header next = mBytes.HeaderAt(mScanned);
            if (next.valid)
                mHeaders[next.Class()].push_back(mScanned);
        }
        std::deque<std::uint64_t>& sameClass = mHeaders[header.Class()];
        while (!sameClass.empty() && sameClass.front() < position)
            sameClass.pop_front();
        for (std::uint64_t next : sameClass) {
            if (next > limit)
                break;
            if (next < position + header.HeaderBytes())
                continue;
            const std::uint64_t rate = header.FreeRate(next - position);
            if (rate >= 8)
                return header.layer == 3 && rate > 640 ? 0 : rate;
        }
        return 0;
    }

private:
    ByteWindow& mBytes;
    std::uint64_t mScanned = 0;
    std::array<std::deque<std::uint64_t>, 27> mHeaders;
};

}  // namespace

bool CMp3Frames::Read(std::istream& in, std::uint64_t fileSize)
{
    mLayouts.clear();
    mProblem.clear();

    // Every rate a free-format header may find: the one it finds itself,
    // and so every rate the decoder may keep for a later one.
    std::set<std::uint64_t> freeRates;
    {
        ByteWindow bytes(in, fileSize);
        FreeRates rates(bytes);
        for (std::uint64_t position = 0; position < fileSize; ++position) {
            const Header header = bytes.HeaderAt(position);
            if (header.valid && header.IsFree())
                if (const std::uint64_t rate = rates.At(position, header))
                    freeRates.insert(rate);
            bytes.Forget(position);
        }
    }

    // The decoder may be in step anywhere in the longest frame at the start
    // of the file (a restarted piece goes on there from the frame it
    // stopped in): a padded frame at the top bitrate (index 14) of any
    // layout.
    std::uint64_t startZone = 0;
    for (int b1 = 0xE0; b1 <= 0xFF; ++b1)
        for (int rateIndex = 0; rateIndex < 3; ++rateIndex) {
            const Header h = ReadHeader(0xFF, static_cast<unsigned char>(b1),
                                        static_cast<unsigned char>(0xE2 | rateIndex << 2), 0);
            if (h.valid)
                startZone = std::max(startZone, h.Length(h.bitrate) + 8);
        }

    ByteWindow bytes(in, fileSize);
    // Where a counted frame ends, by position % kEndMarks.
    std::vector<bool> frameStart(static_cast<std::size_t>(std::min(kEndMarks, fileSize)), false);
    std::uint64_t freeBranches = 0;
    bool searching = true;
    for (std::uint64_t position = 0; position < fileSize; ++position) {
        const bool marked = frameStart[position % kEndMarks];
        frameStart[position % kEndMarks] = false;
        const bool inStep = marked || position < startZone;
        const Header header = bytes.HeaderAt(position);
        bytes.Forget(position);
        if (!header.valid) {
            // Out of step: the decoder searches from the next byte.
            searching = searching || inStep;
            continue;
        }
        if (!inStep && !searching)
            continue;

        // The decoder may take this header: in step, or where a block
        // starts in a stretch it searches.
        std::vector<std::uint64_t> lengths;
        if (header.IsFree()) {
            lengths.assign(freeRates.begin(), freeRates.end());
            for (std::uint64_t& length : lengths)
                length = header.Length(length * 1000);
            freeBranches += lengths.size();
            if (freeBranches > kMaximumFreeBranches) {
                mProblem = "too many free-format MP3 frame headers to follow";
                return false;
            }
            for (const std::uint64_t length : lengths)
                if (length > fileSize - position && length <= kBlockBytes) {
                    // Cut off by the end, it is where a replay goes on into
                    // the start of the file, at a length no frame there fixes.
                    mProblem = "the free-format MP3 frame at byte " + std::to_string(position) +
                               " runs past the end of the file";
                    return false;
                }
        } else {
            lengths.push_back(header.Length(header.bitrate));
        }
        bool decodes = false;
        for (const std::uint64_t length : lengths) {
            // A frame longer than a block never decodes; one cut off by the
            // end of the file decodes when a replay goes on into its start.
            if (length == 0 || length > kBlockBytes)
                continue;
            decodes = true;
            if (position + length < fileSize)
                frameStart[(position + length) % kEndMarks] = true;
        }
        if (decodes) {
            const CMp3Layout layout = header.Layout();
            if (std::find(mLayouts.begin(), mLayouts.end(), layout) == mLayouts.end())
                mLayouts.push_back(layout);
        }
        if (header.IsFree()) {
            // Its rate may be missing where it is met: the search goes on.
            searching = true;
            continue;
        }
        // A header followed by another at its length ends the search: the
        // decoder then stays in step.
        const std::uint64_t next = position + lengths.front();
        if (searching && next + 1 < fileSize && bytes.At(next) == 0xFF &&
            (bytes.At(next + 1) & 0xE0) == 0xE0)
            searching = false;
    }
    return true;
}

}  // namespace velk
