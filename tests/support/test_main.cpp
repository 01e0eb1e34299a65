// Entry point of every test executable: SDL runs headless (dummy video and
// audio drivers) unless the caller chose a driver, the platform's services
// are handed to the foundation as the program's entry does, then GoogleTest
// runs.
#include <cstdlib>

#include <gtest/gtest.h>

#include "velk/platform/platformservices.h"

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    velk::InstallPlatformServices();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
