// The memory of a tree that the reader built: its elements below the root
// and their lists of children and attributes are cut one after another from
// a few large blocks, all given back at once when the tree's root is
// deleted (see CXmlNode). Nothing is freed one by one.
#ifndef VELK_UTILS_XML_XMLARENA_H
#define VELK_UTILS_XML_XMLARENA_H

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <vector>

namespace velk {

class CXmlArena : public std::pmr::memory_resource
{
public:
    CXmlArena() = default;
    CXmlArena(const CXmlArena&) = delete;
    CXmlArena& operator=(const CXmlArena&) = delete;

private:
    static constexpr std::size_t kFirstBlockBytes = 16 * 1024;
    static constexpr std::size_t kLargestBlockBytes = 1024 * 1024;

    // Room valid until the arena is destroyed; objects made in it are
    // destroyed by their owner before that. Giving room back does nothing.
    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void*, std::size_t, std::size_t) override {}
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override
    {
        return this == &other;
    }

    std::vector<std::unique_ptr<std::max_align_t[]>> mBlocks;
    std::size_t mBlockBytes = 0;  // size of the newest block
    char* mFree = nullptr;        // the unused rest of the newest block
    std::size_t mFreeBytes = 0;
};

}  // namespace velk

#endif
