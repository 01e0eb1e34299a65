// The per-class meta object of named-slot classes: the class name under
// which its slots are registered, and whether connections to it are saved
// with their signals (true once a slot of the class is registered). Made on
// first use and never deleted.
#ifndef VELK_UTILS_SIGNALSLOT_CSSOBJECTMETA_H
#define VELK_UTILS_SIGNALSLOT_CSSOBJECTMETA_H

#include <string>

#include "velk/designpatterns/singleton.h"

namespace velk::css {

template <class T>
class CSSObject : public CStaticSingleton<CSSObject<T>>
{
public:
    std::string className;
    bool serialisable = false;
};

}  // namespace velk::css

#endif
