// Registers a probe maker under "registration_probe" at start-up. Nothing
// refers to anything in this file.
#include "linking/registration_probe.h"

namespace {

class CRegistrationProbe : public velk::testing::IRegistrationProbe
{
public:
    std::string Origin() const override { return "registration_probe.cpp"; }
};

velk::testing::CRegistrationProbeFactory::CRegistration<CRegistrationProbe>
    gProbeRegistration("registration_probe");

}  // namespace
