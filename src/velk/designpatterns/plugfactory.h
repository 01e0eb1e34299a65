// A table of makers that create objects of a family T by key K; each key has
// at most one maker, the first one registered. The task factory keeps its
// task types in one, and CSingletonFactory is a process-wide one.
//
//     CPlugFactory<std::string, CTask> makers;
//     makers.RegisterMaker<CTaskHello>("hello");
//     CTask* task = makers.Create("hello");  // the caller owns it
#ifndef VELK_DESIGNPATTERNS_PLUGFACTORY_H
#define VELK_DESIGNPATTERNS_PLUGFACTORY_H

#include <map>
#include <memory>
#include <utility>

namespace velk {

template <class K, class T>
class CPlugFactory
{
public:
    class CGenericMaker
    {
    public:
        virtual ~CGenericMaker() = default;
        // A new object; the caller owns it.
        virtual T* Create() = 0;
    };

    // Makes a C with its default constructor.
    template <class C>
    class CTemplateMaker : public CGenericMaker
    {
    public:
        T* Create() override { return new C; }
    };

    CPlugFactory() = default;
    virtual ~CPlugFactory() = default;
    CPlugFactory(const CPlugFactory&) = delete;
    CPlugFactory& operator=(const CPlugFactory&) = delete;

    // Stores a maker of C under key unless the key already has one; returns
    // whether it was stored.
    template <class C>
    bool RegisterMaker(const K& key)
    {
        return mMakers.emplace(key, std::make_unique<CTemplateMaker<C>>()).second;
    }

    // Stores maker (owned from now on; null is ignored) under key unless the
    // key already has one, in which case maker is deleted; returns whether
    // it was stored.
    bool AddMaker(const K& key, std::unique_ptr<CGenericMaker> maker)
    {
        if (maker == nullptr)
            return false;
        return mMakers.emplace(key, std::move(maker)).second;
    }

    // A new object of the class registered under key (the caller owns it),
    // or null when the key is unknown.
    T* Create(const K& key) const
    {
        auto found = mMakers.find(key);
        return found == mMakers.end() ? nullptr : found->second->Create();
    }

    bool HasMaker(const K& key) const { return mMakers.count(key) != 0; }

private:
    std::map<K, std::unique_ptr<CGenericMaker>> mMakers;  // owned
};

}  // namespace velk

#endif
