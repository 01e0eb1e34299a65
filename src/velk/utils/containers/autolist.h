// A public base class that keeps a process-wide list of every live instance
// of T, in construction order:
//
//     class CFakeThread : public CAutoList<CFakeThread> { ... };
//     for (CFakeThread* thread : CAutoList<CFakeThread>::GetList()) ...
//
// The list is made on first use and deleted when its last instance dies, so
// a reference to it is valid only while some instance lives: a walk that may
// destroy instances (or make new ones) must walk a copy of the list and
// check each element is still listed before using it.
#ifndef VELK_UTILS_CONTAINERS_AUTOLIST_H
#define VELK_UTILS_CONTAINERS_AUTOLIST_H

#include <algorithm>
#include <list>

namespace velk {

template <class T>
class CAutoList
{
public:
    using List = std::list<T*>;

    // The list of live instances; made empty on first call.
    static List& GetList()
    {
        if (sList == nullptr)
            sList = new List;
        return *sList;
    }

    // Whether any instance is live, that is whether the list exists (asking
    // does not make it).
    static bool HasInstances() { return sList != nullptr; }

    // Whether an instance is live (the list is not made by asking).
    static bool IsListed(const T* instance)
    {
        return sList != nullptr &&
               std::find(sList->begin(), sList->end(), instance) != sList->end();
    }

    virtual ~CAutoList()
    {
        if (sList == nullptr)
            return;
        auto found = std::find_if(sList->begin(), sList->end(), [this](T* listed) {
            return static_cast<CAutoList*>(listed) == this;
        });
        if (found != sList->end())
            sList->erase(found);
        if (sList->empty()) {
            delete sList;
            sList = nullptr;
        }
    }

protected:
    // Lists the object under construction. T is not built yet, so the
    // pointer is only stored here, not used; the sanitizer's dynamic-type
    // check of the downcast would report the unfinished object.
    __attribute__((no_sanitize("vptr"))) CAutoList()
    {
        GetList().push_back(static_cast<T*>(this));
    }

    // A copy is a new instance, listed on its own.
    CAutoList(const CAutoList&) : CAutoList() {}
    CAutoList& operator=(const CAutoList&) { return *this; }

private:
    inline static List* sList = nullptr;
};

}  // namespace velk

#endif
