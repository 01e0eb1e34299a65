#include "velk/platform/platformshutdown.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "velk/console/application.h"
#include "velk/platform/sdl/taskwindowsdl.h"
#include "velk/tasks/taskfactory.h"

namespace {

// The window task stays parked and gets no Exit at quit; the program's
// entry shuts SDL down after the kernel is gone.
TEST(PlatformShutdown, TheProgramEndsWithSDLShutDown)
{
    velk::testing::TempDir dir;
    velk::testing::ScopedWorkingDir cwd(dir.Path());
    ASSERT_TRUE(velk::testing::WriteFile(dir.File("autoexec.txt"),
                                         "taskload(\"sdl\")\n"
                                         "starttask(\"window\", \"shutdown_window\", 1000, 64, 48)\n"
                                         "quit()\n"));
    EXPECT_EQ(SDL_main(0, nullptr), 0);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);

    auto* window = dynamic_cast<velk::CTaskWindowSDL*>(
        velk::CTaskFactory::GetSingletonPtr()->GetTask("shutdown_window"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetWidth(), 64);
    velk::CTaskFactory::GetSingletonPtr()->StopTask("shutdown_window");
    velk::ShutDownPlatform();  // nothing left to shut down
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
}

}  // namespace
