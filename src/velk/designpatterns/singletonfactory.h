// A process-wide registry that creates objects of a family T by key K. Makers
// register from static initialisers of the made classes; the first maker
// registered under a key wins.
//
//     static CSingletonFactory<int, IFrame>::CRegistration<CFrameRect> reg(0);
//     IFrame* frame = CSingletonFactory<int, IFrame>::GetSingletonPtr()->Create(0);
#ifndef VELK_DESIGNPATTERNS_SINGLETONFACTORY_H
#define VELK_DESIGNPATTERNS_SINGLETONFACTORY_H

#include <map>
#include <memory>

#include "velk/designpatterns/singleton.h"

namespace velk {

template <class K, class T>
class CSingletonFactory : public CStaticSingleton<CSingletonFactory<K, T>>
{
public:
    class CGenericMaker
    {
    public:
        virtual ~CGenericMaker() = default;
        virtual T* Create() = 0;
    };

    template <class C>
    class CTemplateMaker : public CGenericMaker
    {
    public:
        T* Create() override { return new C; }
    };

    // Registers C under key from a static initialiser.
    template <class C>
    struct CRegistration
    {
        explicit CRegistration(const K& key)
        {
            CSingletonFactory::GetSingletonPtr()->template RegisterMaker<C>(key);
        }
    };

    ~CSingletonFactory() override { mMakers.clear(); }

    // Stores a maker of C under key unless the key already has one; returns
    // whether it was stored.
    template <class C>
    bool RegisterMaker(const K& key)
    {
        return mMakers.emplace(key, std::make_unique<CTemplateMaker<C>>()).second;
    }

    // A new object of the class registered under key (the caller owns it), or
    // null when the key is unknown.
    T* Create(const K& key)
    {
        auto found = mMakers.find(key);
        return found == mMakers.end() ? nullptr : found->second->Create();
    }

private:
    std::map<K, std::unique_ptr<CGenericMaker>> mMakers;
};

}  // namespace velk

#endif
