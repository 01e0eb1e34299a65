// Process-wide instances. CStaticSingleton<T> lives until its owner calls
// Delete (or, for most, until the process ends without destroying it);
// CSingleton<T> is deleted at exit as well. T derives from the base of itself:
//
//     class CLog : public CStaticSingleton<CLog> { ... };
//
// Both instances are created on first use, which may happen during static
// initialisation; their storage is a constant-initialised pointer, so it is
// valid before any constructor of any translation unit has run.
#ifndef VELK_DESIGNPATTERNS_SINGLETON_H
#define VELK_DESIGNPATTERNS_SINGLETON_H

#include <cstdlib>

namespace velk {

template <class T>
class CStaticSingleton
{
public:
    virtual ~CStaticSingleton() = default;

    // The instance; created with T's default constructor on first call.
    // Never null.
    static T* GetSingletonPtr()
    {
        if (sInstance == nullptr)
            sInstance = new T;
        return sInstance;
    }

    // Deletes the instance, if any; while its destructor runs the pointer
    // still designates it, so code reached from the destructor sees the dying
    // instance rather than a new one. A later GetSingletonPtr builds a fresh
    // instance.
    static void Delete()
    {
        delete sInstance;
        sInstance = nullptr;
    }

    // Whether the instance exists now, without making one.
    static bool Exists() { return sInstance != nullptr; }

private:
    inline static T* sInstance = nullptr;
};

template <class T>
class CSingleton
{
public:
    virtual ~CSingleton() = default;

    // The held instance; created on first call (or after Delete). When T's
    // constructor itself reached GetSingletonPtr and so stored another
    // instance, that one is deleted and the outer one kept.
    static T* GetSingletonPtr()
    {
        if (sHeld == nullptr) {
            T* created = new T;
            if (sHeld != nullptr && sHeld != created)
                delete sHeld;
            sHeld = created;
            RegisterExitDeleter();
        }
        return sHeld;
    }

    // Deletes the held instance and leaves the holder empty.
    static void Delete() { DeleteHeld(); }

    // The exit-time deleter: deletes the held instance, if any.
    static void DeleteHeld()
    {
        T* held = sHeld;
        sHeld = nullptr;
        delete held;
    }

private:
    // Registered once per T, when its first instance is made, so exit-deleted
    // singletons die in the reverse order of their first creation (and before
    // any static object constructed earlier).
    static void RegisterExitDeleter()
    {
        if (!sDeleterRegistered) {
            sDeleterRegistered = true;
            std::atexit(&CSingleton::DeleteHeld);
        }
    }

    inline static T* sHeld = nullptr;
    inline static bool sDeleterRegistered = false;
};

}  // namespace velk

#endif
