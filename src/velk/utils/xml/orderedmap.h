// A map that remembers the order in which its keys were inserted: the
// attributes of an XML element. Keys are unique; the first value inserted
// under a key stays.
//
// One flat array of key and value, in insertion order. While the keys
// happen to arrive in ascending order (as the reader hands attributes over)
// a lookup is a binary search and an insert a comparison with the last key;
// after one insert out of order, lookups and inserts search linearly.
//
// The map does not know where its memory comes from: every call that may
// take or give back memory is told (an arena, or null for the heap), and the
// owner calls Release before the map goes; the map itself has no
// destructor, so a map in an arena that holds only trivially destructible
// entries may simply be given back with the arena.
#ifndef VELK_UTILS_XML_ORDEREDMAP_H
#define VELK_UTILS_XML_ORDEREDMAP_H

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <new>
#include <tuple>
#include <utility>

#include "velk/utils/xml/xmlarena.h"

namespace velk {

template <class K, class V>
class COrderedMap
{
public:
    using Entry = std::pair<K, V>;

    COrderedMap() : mCapacity(0), mSorted(1) {}
    COrderedMap(const COrderedMap&) = delete;
    COrderedMap& operator=(const COrderedMap&) = delete;

    // Appends key and value; a key already present keeps its value and
    // nothing changes. Returns the new entry, null when the key was there.
    template <class... Args>
    Entry* Insert(CXmlArena* memory, const K& key, Args&&... value)
    {
        const bool ascending = mSize == 0 || mEntries[mSize - 1].first < key;
        if (!ascending && Find(key) != nullptr)
            return nullptr;
        mSorted = mSorted && ascending;
        return Append(memory, key, std::forward<Args>(value)...);
    }

    // Appends key and value where the caller knows that the key is greater
    // than every key present (so it is new and the order stays ascending).
    template <class... Args>
    Entry* AppendGreatest(CXmlArena* memory, const K& key, Args&&... value)
    {
        assert(mSize == 0 || mEntries[mSize - 1].first < key);
        return Append(memory, key, std::forward<Args>(value)...);
    }

    // Room for count entries in all, so that inserting them allocates once.
    void Reserve(CXmlArena* memory, std::size_t count)
    {
        if (count <= mCapacity)
            return;
        Entry* entries = static_cast<Entry*>(XmlAllocate(memory, count * sizeof(Entry), alignof(Entry)));
        for (std::uint32_t i = 0; i < mSize; ++i) {
            new (entries + i) Entry(std::move(mEntries[i]));
            mEntries[i].~Entry();
        }
        if (mEntries != nullptr)
            XmlFree(memory, mEntries);
        mEntries = entries;
        mCapacity = static_cast<std::uint32_t>(count);
    }

    // Destroys the entries and gives their memory back; the map is empty
    // afterwards.
    void Release(CXmlArena* memory)
    {
        for (std::uint32_t i = 0; i < mSize; ++i)
            mEntries[i].~Entry();
        if (mEntries != nullptr)
            XmlFree(memory, mEntries);
        mEntries = nullptr;
        mSize = 0;
        mCapacity = 0;
        mSorted = true;
    }

    template <class Key>
    bool Has(const Key& key) const
    {
        return Find(key) != nullptr;
    }

    // The value of key, null when the key is missing.
    template <class Key>
    const V* Find(const Key& key) const
    {
        const Entry* begin = mEntries;
        const Entry* end = begin + mSize;
        if (mSorted) {
            const Entry* found = std::lower_bound(
                begin, end, key,
                [](const Entry& entry, const Key& wanted) { return entry.first < wanted; });
            return found != end && found->first == key ? &found->second : nullptr;
        }
        for (const Entry* entry = begin; entry != end; ++entry) {
            if (entry->first == key)
                return &entry->second;
        }
        return nullptr;
    }

    std::size_t Size() const { return mSize; }
    // Whether the keys are in ascending order (then insertion order is
    // name order).
    bool IsSorted() const { return mSorted; }

    // By insertion position; the position must be below Size().
    const K& KeyAt(std::size_t position) const { return mEntries[position].first; }
    const V& ValueAt(std::size_t position) const { return mEntries[position].second; }

private:
    template <class... Args>
    Entry* Append(CXmlArena* memory, const K& key, Args&&... value)
    {
        if (mSize == mCapacity)
            Reserve(memory, mCapacity == 0 ? 4 : 2 * static_cast<std::size_t>(mCapacity));
        Entry* entry = new (mEntries + mSize)
            Entry(std::piecewise_construct, std::forward_as_tuple(key),
                  std::forward_as_tuple(std::forward<Args>(value)...));
        ++mSize;
        return entry;
    }

    Entry* mEntries = nullptr;  // mCapacity entries, the first mSize of them made
    std::uint32_t mSize = 0;
    std::uint32_t mCapacity : 31;
    std::uint32_t mSorted : 1;
};

}  // namespace velk

#endif
