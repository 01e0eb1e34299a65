// The cache of loaded images: one texture per file name, shared by reference
// count, so that many sprites showing one file hold one texture. The
// graphics factory enters every loaded image here; every surface object
// gives its texture back with Release when it dies or takes another one.
//
// T is a pointer-like handle (null is T{}); Releaser::Free(T) destroys one.
// Main thread only.
#ifndef VELK_GFX_TEXTURECACHE_TEXTUREMANAGER_H
#define VELK_GFX_TEXTURECACHE_TEXTUREMANAGER_H

#include <map>
#include <ostream>
#include <string>

#include "velk/designpatterns/singleton.h"
#include "velk/utils/log/log.h"

namespace velk {

template <class T, class Releaser>
class CTextureManager : public CSingleton<CTextureManager<T, Releaser>>
{
public:
    CTextureManager() = default;
    // Forgets every entry without freeing its texture (at process exit the
    // platform reclaims what is still listed).
    ~CTextureManager() override = default;

    CTextureManager(const CTextureManager&) = delete;
    CTextureManager& operator=(const CTextureManager&) = delete;

    // The texture cached under name, with one more reference taken. Not
    // cached: null, and (when verbose) a warning line.
    T GetPointer(const std::string& name)
    {
        auto found = mEntries.find(name);
        if (found == mEntries.end()) {
            if (mVerbose)
                CLog::GetSingletonPtr()->Warning()
                    << "CTextureManager::GetPointer() - trying to get pointer to a file that "
                       "doesn't exist: "
                    << name << std::endl;
            return T{};
        }
        ++found->second.count;
        return found->second.texture;
    }

    // Whether a texture is cached under name; takes no reference, logs
    // nothing.
    bool IsCached(const std::string& name) const { return mEntries.count(name) != 0; }

    // Takes one more reference to a cached, still referenced texture. A
    // texture the cache does not hold (or holds with no reference left) is
    // refused with an error line; a null texture is refused silently.
    bool AddReference(T texture)
    {
        if (texture == T{})
            return false;
        auto entry = FindByTexture(texture);
        if (entry != mEntries.end() && entry->second.count != 0) {
            ++entry->second.count;
            return true;
        }
        CLog::GetSingletonPtr()->Error()
            << "CTextureManager::AddReference() - trying add a reference to a pointer no longer "
               "in the memory: "
            << (entry != mEntries.end() ? entry->first : std::string()) << std::endl;
        return false;
    }

    // Caches texture under name with one reference. A name already cached
    // keeps its first texture (the caller keeps the refused one) and, when
    // verbose, an error line is logged. A kept entry survives its last
    // Release with its texture.
    void AddNew(const std::string& name, T texture, bool keep)
    {
        if (mEntries.count(name) != 0) {
            if (mVerbose)
                CLog::GetSingletonPtr()->Error()
                    << "CTextureManager::AddNew() - trying to add a new texture, but we already "
                       "have one of the same name: "
                    << name << std::endl;
            return;
        }
        mEntries.emplace(name, Entry{texture, 1, keep});
    }

    // Gives one reference back. The last one frees the texture and forgets
    // its entry (unless kept); a texture the cache does not hold is freed at
    // once. Null does nothing.
    void Release(T texture)
    {
        if (texture == T{})
            return;
        auto entry = FindByTexture(texture);
        if (entry == mEntries.end()) {
            Releaser::Free(texture);
            return;
        }
        if (entry->second.count == 0)
            return;  // a kept entry nobody holds
        if (--entry->second.count == 0 && !entry->second.keep) {
            mEntries.erase(entry);
            Releaser::Free(texture);
        }
    }

    // The reference count of the entry under name; -1 when none is cached.
    int GetReferenceCount(const std::string& name) const
    {
        auto found = mEntries.find(name);
        return found == mEntries.end() ? -1 : found->second.count;
    }

    bool IsVerbose() const { return mVerbose; }
    void SetVerbose(bool verbose) { mVerbose = verbose; }

private:
    struct Entry
    {
        T texture;
        int count;
        bool keep;
    };
    using Entries = std::map<std::string, Entry>;

    typename Entries::iterator FindByTexture(T texture)
    {
        for (auto it = mEntries.begin(); it != mEntries.end(); ++it)
            if (it->second.texture == texture)
                return it;
        return mEntries.end();
    }

    Entries mEntries;
    bool mVerbose = true;
};

}  // namespace velk

#endif
