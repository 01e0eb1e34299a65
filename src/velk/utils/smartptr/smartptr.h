// Shared ownership of a heap object without a count inside it: every smart
// pointer owns a private cell holding the raw pointer, registered with the
// registry of T (CSmartPtrManager<T>), and the last one released deletes
// the object. Smart pointers made separately from one raw pointer therefore
// share it correctly, as long as they all use the same T.
//
//     CSmartPtr<CSprite> sprite = new CSprite;   // sprite owns it now
//     CSmartPtr<CSprite> other = sprite;         // both own it
//
// Objects still held when the process ends are not deleted.
#ifndef VELK_UTILS_SMARTPTR_SMARTPTR_H
#define VELK_UTILS_SMARTPTR_SMARTPTR_H

#include <new>

#include "velk/utils/smartptr/smartptrmanager.h"

namespace velk {

template <class T>
class CSmartPtr
{
public:
    using Manager = CSmartPtrManager<T>;
    using Cell = typename Manager::Cell;

    // Takes a share of pointer (null too); a new object passes into the
    // care of its smart pointers.
    CSmartPtr(T* pointer = nullptr) { Acquire(pointer); }
    CSmartPtr(const CSmartPtr& other) { Acquire(other.Get()); }
    ~CSmartPtr()
    {
        Cell* cell = mCell;
        mCell = nullptr;
        ReleaseCell(cell);
    }

    // Holding pointer already does nothing. Otherwise the new share is
    // taken before the old one is released, so releasing an object that
    // owns the last other share of pointer cannot delete pointer.
    CSmartPtr& operator=(T* pointer)
    {
        if (pointer != Get()) {
            Cell* old = mCell;
            Acquire(pointer);
            ReleaseCell(old);
        }
        return *this;
    }
    CSmartPtr& operator=(const CSmartPtr& other) { return *this = other.Get(); }

    // The held raw pointer; null without a cell.
    T* Get() const { return mCell == nullptr ? nullptr : mCell->pointer; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    // Makes and registers a cell for pointer; without memory the smart
    // pointer holds no cell (null) and nothing is registered.
    void Acquire(T* pointer)
    {
        mCell = new (std::nothrow) Cell{pointer};
        if (mCell != nullptr)
            Manager::GetSingletonPtr()->AddReference(pointer, mCell);
    }

    static void ReleaseCell(Cell* cell)
    {
        if (cell == nullptr)
            return;
        Manager::GetSingletonPtr()->Release(cell->pointer, cell);
        delete cell;
    }

    Cell* mCell = nullptr;  // owned; registered under its pointer while held
};

}  // namespace velk

#endif
