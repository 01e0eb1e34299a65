// A process-wide registry that creates objects of a family T by key K. Makers
// register from static initialisers of the made classes; the first maker
// registered under a key wins.
//
//     static CSingletonFactory<int, IFrame>::CRegistration<CFrameRect> reg(0);
//     IFrame* frame = CSingletonFactory<int, IFrame>::GetSingletonPtr()->Create(0);
#ifndef VELK_DESIGNPATTERNS_SINGLETONFACTORY_H
#define VELK_DESIGNPATTERNS_SINGLETONFACTORY_H

#include "velk/designpatterns/plugfactory.h"
#include "velk/designpatterns/singleton.h"

namespace velk {

template <class K, class T>
class CSingletonFactory : public CStaticSingleton<CSingletonFactory<K, T>>,
                          public CPlugFactory<K, T>
{
public:
    // Registers C under key from a static initialiser.
    template <class C>
    struct CRegistration
    {
        explicit CRegistration(const K& key)
        {
            CSingletonFactory::GetSingletonPtr()->template RegisterMaker<C>(key);
        }
    };
};

}  // namespace velk

#endif
