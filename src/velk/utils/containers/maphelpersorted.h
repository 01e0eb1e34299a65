// A map from a key to a list of pointers kept in ascending order of the
// values they point to. The pointed-to objects belong to the caller and must
// outlive their entries; the map never deletes them.
#ifndef VELK_UTILS_CONTAINERS_MAPHELPERSORTED_H
#define VELK_UTILS_CONTAINERS_MAPHELPERSORTED_H

#include "velk/utils/containers/maphelper.h"

namespace velk {

// V is a pointer type whose pointee has operator<.
template <class K, class V>
class CMapHelperSorted : private CMapHelper<K, V>
{
    using Base = CMapHelper<K, V>;

public:
    using typename Base::const_iterator;
    using typename Base::ValueList;

    // Inserts pointer before the first element whose pointee is not smaller
    // than its own (so before equal ones), at the end when there is none.
    void Insert(const K& key, const V& pointer)
    {
        ValueList& list = this->mMap[key];
        auto place = list.begin();
        while (place != list.end() && **place < *pointer)
            ++place;
        list.insert(place, pointer);
    }

    using Base::begin;
    using Base::Clear;
    using Base::Empty;
    using Base::end;
    using Base::Find;
    using Base::HasKey;
    using Base::KeyCount;
    using Base::Remove;
    using Base::RemoveValue;
};

}  // namespace velk

#endif
