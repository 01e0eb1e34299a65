// A map that remembers the order in which its keys were inserted: the
// attributes of an XML element. Keys are unique; the first value inserted
// under a key stays.
#ifndef VELK_UTILS_XML_ORDEREDMAP_H
#define VELK_UTILS_XML_ORDEREDMAP_H

#include <cstddef>
#include <map>
#include <vector>

namespace velk {

template <class K, class V>
class COrderedMap
{
public:
    // Appends key and value; a key already present keeps its value and
    // nothing changes. Returns whether the pair was added.
    bool Insert(const K& key, const V& value)
    {
        if (index.count(key) != 0)
            return false;
        index.emplace(key, values.size());
        keys.push_back(key);
        values.push_back(value);
        return true;
    }

    bool Has(const K& key) const { return index.count(key) != 0; }

    // The value of key, null when the key is missing.
    const V* Find(const K& key) const
    {
        auto found = index.find(key);
        return found == index.end() ? nullptr : &values[found->second];
    }

    std::size_t Size() const { return values.size(); }

    // By insertion position; the position must be below Size().
    const K& KeyAt(std::size_t position) const { return keys[position]; }
    const V& ValueAt(std::size_t position) const { return values[position]; }

private:
    std::vector<V> values;                 // in insertion order
    std::vector<K> keys;                   // beside values
    std::map<K, std::size_t> index;        // key -> position in values
};

}  // namespace velk

#endif
