#include <memory>

#include <gtest/gtest.h>

#include "linking/registration_probe.h"

namespace {

using velk::testing::CRegistrationProbeFactory;
using velk::testing::IRegistrationProbe;

// The probe's object file is referenced by nothing; only its static
// registration can have put the key into the factory.
TEST(Linking, UnreferencedStaticRegistrationSurvives)
{
    std::unique_ptr<IRegistrationProbe> probe(
        CRegistrationProbeFactory::GetSingletonPtr()->Create("registration_probe"));
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->Origin(), "registration_probe.cpp");
}

}  // namespace
