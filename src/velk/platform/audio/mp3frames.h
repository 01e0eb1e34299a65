// CMp3Frames: the layouts of every frame SDL_mixer 1.2's MP3 decoder may
// decode from a file. The decoder synthesises one frame at a time into a
// fixed 8192-byte buffer and converts it there in place for the device, with
// a converter built once from the first frame it decodes; a frame that grows
// past the buffer on the way overruns the heap (CMusicHeader weighs the
// layouts against the device). No SDL; pure byte reading.
//
// What the decoder takes, and so what is followed here:
//   - a frame header: 0xFF, three bits set, then a version that is not the
//     reserved one, a layer, a bitrate index below 15 and a rate index below
//     3 (no other field is checked); the frame's length follows from the
//     bitrate, the rate and the padding bit, or, for a free-format header
//     (bitrate index 0), from the distance to the next header of the same
//     layer and rate, a rate the decoder keeps for later free-format frames;
//   - in step, the header where the last frame ended, without more checks;
//     out of step (at the start and after bytes that are no header), the
//     first header that another frame header follows at its length;
//   - it reads the file in blocks of 40960 bytes and is in step again at the
//     start of each block, and a restarted piece goes on from the end of the
//     last block read into the start of the file, so a block may start
//     wherever it searches, and anywhere near the start of the file;
//   - it keeps no ID3 tag apart: a tag's bytes are searched like any others.
// So every header is counted where the decoder may be in step (the start of
// the file, the end of a counted frame, anywhere in a stretch it searches),
// whether or not its layer data then decodes. Time and memory are linear in
// the file's size.
#ifndef VELK_PLATFORM_AUDIO_MP3FRAMES_H
#define VELK_PLATFORM_AUDIO_MP3FRAMES_H

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace velk {

// What one frame decodes to.
struct CMp3Layout
{
    int samples = 0;   // a channel's samples: 384, 576 or 1152
    int channels = 0;  // 1 or 2
    int rate = 0;      // samples a second, 8000 to 48000

    // The 16-bit samples the decoder writes for the frame.
    int Bytes() const { return samples * channels * 2; }
    bool operator==(const CMp3Layout& other) const
    {
        return samples == other.samples && channels == other.channels && rate == other.rate;
    }
};

class CMp3Frames
{
public:
    // Reads the file, in positioned anywhere, fileSize bytes long. False
    // only for a file with so many free-format headers that following them
    // all would take too long (the reason in GetProblem()); the layouts are
    // then incomplete.
    bool Read(std::istream& in, std::uint64_t fileSize);

    // Every layout a frame the decoder may decode has, each once, in the
    // order first met.
    const std::vector<CMp3Layout>& GetLayouts() const { return mLayouts; }
    const std::string& GetProblem() const { return mProblem; }

private:
    std::vector<CMp3Layout> mLayouts;
    std::string mProblem;
};

}  // namespace velk

#endif
