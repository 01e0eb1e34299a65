// The per-type registry behind CSmartPtr<T>: each raw pointer maps to the
// holder cells of the smart pointers that share it, and the object goes
// when its last cell is released. One registry per T, made on first use and
// never deleted, so an object must always be shared as the same T.
#ifndef VELK_UTILS_SMARTPTR_SMARTPTRMANAGER_H
#define VELK_UTILS_SMARTPTR_SMARTPTRMANAGER_H

#include "velk/designpatterns/singleton.h"
#include "velk/utils/containers/maphelper.h"

namespace velk {

// The private heap cell of one smart pointer; never shared.
template <class T>
struct CSmartPtrCell
{
    T* pointer;
};

template <class T>
class CSmartPtrManager : public CStaticSingleton<CSmartPtrManager<T>>
{
public:
    using Cell = CSmartPtrCell<T>;

    // Registers cell under pointer (null is a key like any other).
    void AddReference(T* pointer, Cell* cell) { mReferences.Insert(pointer, cell); }

    // Unregisters every occurrence of cell under pointer; the key goes with
    // its last cell. An unknown pointer or cell changes nothing.
    void RemoveReference(T* pointer, Cell* cell) { mReferences.Remove(pointer, cell); }

    // RemoveReference, then deletes the object when no cell is left under
    // its pointer. The cell itself stays the caller's.
    void Release(T* pointer, Cell* cell)
    {
        RemoveReference(pointer, cell);
        if (!mReferences.HasKey(pointer))
            delete pointer;
    }

    // The number of cells registered under pointer.
    int GetReferenceCount(T* pointer) const
    {
        const auto* cells = mReferences.Find(pointer);
        return cells == nullptr ? 0 : static_cast<int>(cells->size());
    }

    // Whether no pointer is registered at all.
    bool Empty() const { return mReferences.Empty(); }

    // Forgets every registration without deleting any object.
    ~CSmartPtrManager() override { mReferences.Clear(); }

private:
    CMapHelper<T*, Cell*> mReferences;
};

}  // namespace velk

#endif
