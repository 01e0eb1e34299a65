// Block-wise memory of a read tree.
#include "velk/utils/xml/xmlarena.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace velk {

namespace {

// Blocks double from the first size up to the largest; a request larger
// than that gets a block of its own size. The largest stays below the size
// from which the C library maps blocks from the system one by one (and
// gives each back to it on free).
constexpr std::size_t kFirstBlockBytes = 4 * 1024;
constexpr std::size_t kLargestBlockBytes = 64 * 1024;
// Blocks of the largest size that arenas gave back are kept, up to this
// many, for the next trees read on the same thread: reading one large
// document after another then neither asks the system for fresh pages nor
// hands them back each time (the C library returns the free end of its heap
// to the system, and fresh pages cost a fault each on first touch). Trees of
// small files never reach the largest size, so nothing is kept for them.
constexpr std::size_t kKeptBlocks = 128;

// Trivially destructible, so that it may still be asked after the thread's
// objects are destroyed (trees that static objects hold are deleted later):
// then every block is freed at once.
struct CKeptBlocks
{
    void* blocks[kKeptBlocks];
    std::size_t count;
    bool closed;
};

thread_local CKeptBlocks tKeptBlocks;

// Frees the kept blocks when the thread ends and closes the store.
struct CKeptBlocksCloser
{
    ~CKeptBlocksCloser()
    {
        while (tKeptBlocks.count > 0)
            std::free(tKeptBlocks.blocks[--tKeptBlocks.count]);
        tKeptBlocks.closed = true;
    }
};

thread_local CKeptBlocksCloser tKeptBlocksCloser;

// A kept block, null when there is none.
void* TakeKeptBlock()
{
    return tKeptBlocks.count > 0 ? tKeptBlocks.blocks[--tKeptBlocks.count] : nullptr;
}

// Keeps the block, or frees it when the store is full or closed.
void KeepOrFree(void* block)
{
    static_cast<void>(&tKeptBlocksCloser);  // made, so that it closes the store
    if (tKeptBlocks.closed || tKeptBlocks.count == kKeptBlocks)
        std::free(block);
    else
        tKeptBlocks.blocks[tKeptBlocks.count++] = block;
}

}  // namespace

CXmlArena::~CXmlArena()
{
    while (mNewest != nullptr) {
        CBlock* previous = mNewest->previous;
        if (mNewest->bytes == kLargestBlockBytes)
            KeepOrFree(mNewest);
        else
            std::free(mNewest);
        mNewest = previous;
    }
}

void* CXmlArena::AllocateInNewBlock(std::size_t bytes)
{
    constexpr std::size_t kHeader = (sizeof(CBlock) + alignof(std::max_align_t) - 1) /
                                    alignof(std::max_align_t) * alignof(std::max_align_t);
    mNextBlockBytes = mNextBlockBytes == 0 ? kFirstBlockBytes
                                           : std::min(mNextBlockBytes * 2, kLargestBlockBytes);
    const std::size_t blockBytes = std::max(mNextBlockBytes, kHeader + bytes);
    void* memory = blockBytes == kLargestBlockBytes ? TakeKeptBlock() : nullptr;
    if (memory == nullptr)
        memory = std::malloc(blockBytes);
    if (memory == nullptr)
        throw std::bad_alloc();
    CBlock* block = static_cast<CBlock*>(memory);
    block->previous = mNewest;
    block->bytes = blockBytes;
    mNewest = block;
    // malloc aligns for any object, and so does the header's rounding.
    char* room = static_cast<char*>(memory) + kHeader;
    mFree = room + bytes;
    mFreeBytes = blockBytes - kHeader - bytes;
    return room;
}

}  // namespace velk
