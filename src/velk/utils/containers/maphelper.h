// An ordered map from a key to a list of values, with removal of values
// from one key or from every key. The registry behind every smart pointer.
// Values that are pointers are never deleted by the map.
#ifndef VELK_UTILS_CONTAINERS_MAPHELPER_H
#define VELK_UTILS_CONTAINERS_MAPHELPER_H

#include <iterator>
#include <list>
#include <map>

namespace velk {

template <class K, class V>
class CMapHelper
{
public:
    using ValueList = std::list<V>;
    using Map = std::map<K, ValueList>;
    using const_iterator = typename Map::const_iterator;

    // Appends value to the list of key, creating the key when it is missing.
    // A value already in the list is appended again.
    void Insert(const K& key, const V& value) { mMap[key].push_back(value); }

    // Removes every occurrence of value from the list of key; the key goes
    // when its list becomes empty. A missing key changes nothing.
    void Remove(const K& key, const V& value)
    {
        auto found = mMap.find(key);
        if (found != mMap.end())
            RemoveFrom(found, value);
    }

    // Remove(key, value) for every key.
    void RemoveValue(const V& value)
    {
        for (auto entry = mMap.begin(); entry != mMap.end();)
            entry = RemoveFrom(entry, value);
    }

    // The list of key, or null when the key is missing. Never empty.
    const ValueList* Find(const K& key) const
    {
        auto found = mMap.find(key);
        return found == mMap.end() ? nullptr : &found->second;
    }

    bool HasKey(const K& key) const { return mMap.count(key) != 0; }
    bool Empty() const { return mMap.empty(); }
    typename Map::size_type KeyCount() const { return mMap.size(); }
    void Clear() { mMap.clear(); }

    // Walks the keys in order; each element is {key, list of values}.
    const_iterator begin() const { return mMap.begin(); }
    const_iterator end() const { return mMap.end(); }

protected:
    using iterator = typename Map::iterator;

    // Removes value from one entry; returns the entry behind it when the
    // entry went, else the next entry.
    iterator RemoveFrom(iterator entry, const V& value)
    {
        entry->second.remove(value);
        if (entry->second.empty())
            return mMap.erase(entry);
        return std::next(entry);
    }

    Map mMap;
};

}  // namespace velk

#endif
