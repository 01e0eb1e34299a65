// Values laid end to end over the integers from 0 by weight, for weighted
// picks: an entry of weight w covers [start, start + w), and a pick is
// Find(n) with n from 0 to GetTotal() - 1.
//
//     Add("a", 5); Add("b", 1); Add("c", 5);   a: [0, 5)  b: [5, 6)  c: [6, 11)
#ifndef VELK_UTILS_CONTAINERS_WEIGHTEDVECTOR_H
#define VELK_UTILS_CONTAINERS_WEIGHTEDVECTOR_H

#include <cstddef>
#include <cstdint>
#include <list>

namespace velk {

template <class T>
class CWeightedVector
{
public:
    struct CEntry
    {
        int start;
        int weight;
        T value;
    };
    using iterator = typename std::list<CEntry>::iterator;
    using const_iterator = typename std::list<CEntry>::const_iterator;

    // Appends value covering [total, total + weight).
    void Add(const T& value, int weight)
    {
        mEntries.push_back(CEntry{mTotal, weight, value});
        mTotal += weight;
    }

    // The first entry, in insertion order, whose range holds w; end() when
    // none does.
    iterator Find(int w)
    {
        for (auto entry = mEntries.begin(); entry != mEntries.end(); ++entry) {
            if (entry->start <= w &&
                w < static_cast<std::int64_t>(entry->start) + entry->weight)
                return entry;
        }
        return mEntries.end();
    }

    // Lays the ranges end to end again after weights were changed in place
    // or entries erased; until then the ranges may overlap or leave gaps
    // (Find takes the first that holds the number) and the total is stale.
    void Recalculate()
    {
        mTotal = 0;
        for (CEntry& entry : mEntries) {
            entry.start = mTotal;
            mTotal += entry.weight;
        }
    }

    // Removes one entry without recalculating; returns the entry behind it.
    iterator Erase(iterator entry) { return mEntries.erase(entry); }
    void Clear()
    {
        mEntries.clear();
        mTotal = 0;
    }

    int GetTotal() const { return mTotal; }
    bool Empty() const { return mEntries.empty(); }
    std::size_t Size() const { return mEntries.size(); }

    iterator begin() { return mEntries.begin(); }
    iterator end() { return mEntries.end(); }
    const_iterator begin() const { return mEntries.begin(); }
    const_iterator end() const { return mEntries.end(); }

private:
    std::list<CEntry> mEntries;
    int mTotal = 0;
};

}  // namespace velk

#endif
