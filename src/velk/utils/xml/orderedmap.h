// A map that remembers the order in which its keys were inserted: the
// attributes of an XML element. Keys are unique; the first value inserted
// under a key stays.
//
// One flat vector of key and value, in insertion order. While the keys
// happen to arrive in ascending order (as the reader hands attributes over)
// a lookup is a binary search and an insert a comparison with the last key;
// after one insert out of order, lookups and inserts search linearly.
#ifndef VELK_UTILS_XML_ORDEREDMAP_H
#define VELK_UTILS_XML_ORDEREDMAP_H

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <memory_resource>
#include <tuple>
#include <utility>

namespace velk {

template <class K, class V>
class COrderedMap
{
public:
    using Entry = std::pair<K, V>;

    // The entries' memory comes from the given resource (not owned; it must
    // outlive the map), by default from the heap.
    explicit COrderedMap(std::pmr::memory_resource* memory = std::pmr::new_delete_resource())
        : mEntries(memory)
    {
    }

    // Appends key and value; a key already present keeps its value and
    // nothing changes. Returns whether the pair was added.
    template <class Key, class... Args>
    bool Insert(Key&& key, Args&&... value)
    {
        const bool ascending = mEntries.empty() || mEntries.back().first < key;
        if (!ascending && Find(key) != nullptr)
            return false;
        mSorted = mSorted && ascending;
        mEntries.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::forward<Key>(key)),
                              std::forward_as_tuple(std::forward<Args>(value)...));
        return true;
    }

    // Appends key and value where the caller knows that the key is greater
    // than every key present (so it is new and the order stays ascending).
    template <class Key, class... Args>
    void AppendGreatest(Key&& key, Args&&... value)
    {
        assert(mEntries.empty() || mEntries.back().first < key);
        mEntries.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::forward<Key>(key)),
                              std::forward_as_tuple(std::forward<Args>(value)...));
    }

    // Room for count entries in all, so that inserting them allocates once.
    void Reserve(std::size_t count) { mEntries.reserve(count); }

    template <class Key>
    bool Has(const Key& key) const
    {
        return Find(key) != nullptr;
    }

    // The value of key, null when the key is missing.
    template <class Key>
    const V* Find(const Key& key) const
    {
        if (mSorted) {
            auto found = std::lower_bound(
                mEntries.begin(), mEntries.end(), key,
                [](const Entry& entry, const Key& wanted) { return entry.first < wanted; });
            return found != mEntries.end() && found->first == key ? &found->second : nullptr;
        }
        for (const Entry& entry : mEntries) {
            if (entry.first == key)
                return &entry.second;
        }
        return nullptr;
    }

    std::size_t Size() const { return mEntries.size(); }
    // Whether the keys are in ascending order (then insertion order is
    // name order).
    bool IsSorted() const { return mSorted; }

    // By insertion position; the position must be below Size().
    const K& KeyAt(std::size_t position) const { return mEntries[position].first; }
    const V& ValueAt(std::size_t position) const { return mEntries[position].second; }

private:
    std::pmr::vector<Entry> mEntries;  // in insertion order
    bool mSorted = true;
};

}  // namespace velk

#endif
