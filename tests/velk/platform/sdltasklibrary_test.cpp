/*
 * Loads the "sdl" task library and checks that the factory then makes the SDL classes for the
 * three platform task types.
 */
#include <memory>

#include <gtest/gtest.h>

#include "velk/console/tasklibrary.h"
#include "velk/gfx/task/taskgfxsdl.h"
#include "velk/platform/sdl/taskeventsdl.h"
#include "velk/platform/sdl/taskwindowsdl.h"
#include "velk/tasks/taskfactory.h"

namespace {

template <class T>
bool Makes(const char* type)
{
    std::unique_ptr<velk::CTask> task(velk::CTaskFactory::GetSingletonPtr()->CreateTask(type));
    // A null task also gives false here, since dynamic_cast passes null through.
    return dynamic_cast<T*>(task.get()) != nullptr;
}

TEST(SdlTaskLibrary, RegistersThePlatformTaskTypes)
{
    velk::LoadTaskLibrary("sdl");
    EXPECT_TRUE(Makes<velk::CTaskWindowSDL>("window"));
    EXPECT_TRUE(Makes<velk::CTaskEventSDL>("event"));
    EXPECT_TRUE(Makes<velk::CTaskGfxSDL>("gfx"));
}

}  // namespace
