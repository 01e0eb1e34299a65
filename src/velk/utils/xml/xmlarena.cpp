// Block-wise memory of a read tree.
#include "velk/utils/xml/xmlarena.h"

#include <algorithm>
#include <cstdint>

namespace velk {

void* CXmlArena::do_allocate(std::size_t bytes, std::size_t alignment)
{
    constexpr std::size_t kBlockAlign = alignof(std::max_align_t);
    // Alignments are powers of two.
    alignment = std::max(alignment, std::size_t{1});
    auto skipFor = [alignment](const char* free) {
        return static_cast<std::size_t>(-reinterpret_cast<std::uintptr_t>(free)) & (alignment - 1);
    };
    std::size_t skip = skipFor(mFree);
    if (mFree == nullptr || skip + bytes > mFreeBytes) {
        // Blocks double up to a limit; a request larger than that gets a
        // block of its own size. Blocks are aligned for any object.
        const std::size_t last = mBlocks.empty() ? 0 : mBlockBytes;
        const std::size_t next =
            last == 0 ? kFirstBlockBytes : std::min(last * 2, kLargestBlockBytes);
        mBlockBytes = std::max(next, (bytes + alignment + kBlockAlign - 1) / kBlockAlign * kBlockAlign);
        mBlocks.emplace_back(new std::max_align_t[mBlockBytes / kBlockAlign]);
        mFree = reinterpret_cast<char*>(mBlocks.back().get());
        mFreeBytes = mBlockBytes;
        skip = skipFor(mFree);
    }
    void* room = mFree + skip;
    mFree += skip + bytes;
    mFreeBytes -= skip + bytes;
    return room;
}

}  // namespace velk
