// The memory of a tree that the reader built: its elements, their lists of
// children and attributes and the texts of those attributes are cut one
// after another from a few blocks, and the blocks are given back together
// when the tree's root is deleted (see CXmlNode). Elements that came to
// hold memory of their own (a long name or text, an attribute value asked
// for, a child made apart from the tree) are listed here, so that deleting
// the tree visits only them and never walks the whole tree.
#ifndef VELK_UTILS_XML_XMLARENA_H
#define VELK_UTILS_XML_XMLARENA_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velk {

class CXmlNode;

class CXmlArena
{
public:
    CXmlArena() = default;
    // Gives back every block; destroys nothing that was made in them.
    ~CXmlArena();
    CXmlArena(const CXmlArena&) = delete;
    CXmlArena& operator=(const CXmlArena&) = delete;

    // Room that stays valid until the arena is destroyed; alignment is a
    // power of two, at most that of std::max_align_t.
    void* Allocate(std::size_t bytes, std::size_t alignment)
    {
        const std::size_t skip = static_cast<std::size_t>(-reinterpret_cast<std::uintptr_t>(mFree)) &
                                 (alignment - 1);
        if (mFree == nullptr || skip + bytes > mFreeBytes)
            return AllocateInNewBlock(bytes);
        void* room = mFree + skip;
        mFree += skip + bytes;
        mFreeBytes -= skip + bytes;
        return room;
    }

    // An element of this arena that must be destroyed before the arena is:
    // listed once.
    void ListForDestruction(CXmlNode* node) { mToDestroy.push_back(node); }
    std::vector<CXmlNode*>& ListedForDestruction() { return mToDestroy; }

private:
    struct CBlock
    {
        CBlock* previous;
        std::size_t bytes;  // the whole block, this header included
    };

    void* AllocateInNewBlock(std::size_t bytes);

    CBlock* mNewest = nullptr;
    char* mFree = nullptr;  // the unused rest of the newest block
    std::size_t mFreeBytes = 0;
    std::size_t mNextBlockBytes = 0;
    std::vector<CXmlNode*> mToDestroy;
};

// Room from the arena, or from the heap when there is none; room from the
// heap goes back with XmlFree, room from an arena with the arena.
inline void* XmlAllocate(CXmlArena* arena, std::size_t bytes, std::size_t alignment)
{
    return arena != nullptr ? arena->Allocate(bytes, alignment) : ::operator new(bytes);
}

inline void XmlFree(CXmlArena* arena, void* room)
{
    if (arena == nullptr)
        ::operator delete(room);
}

}  // namespace velk

#endif
