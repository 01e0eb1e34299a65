// The family made by the registration probe: an object library whose only
// translation unit registers a maker from a static initialiser and is
// referenced by nothing. Finding its key proves that the test programs link
// such objects whole, as every program links the engine.
#ifndef VELK_TESTS_LINKING_REGISTRATION_PROBE_H
#define VELK_TESTS_LINKING_REGISTRATION_PROBE_H

#include <string>

#include "velk/designpatterns/singletonfactory.h"

namespace velk::testing {

class IRegistrationProbe
{
public:
    virtual ~IRegistrationProbe() = default;
    // The name of the translation unit that made the object.
    virtual std::string Origin() const = 0;
};

using CRegistrationProbeFactory = CSingletonFactory<std::string, IRegistrationProbe>;

}  // namespace velk::testing

#endif
