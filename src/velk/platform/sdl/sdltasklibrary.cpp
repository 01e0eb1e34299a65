// The task library "sdl": the SDL platform's task types, registered with the
// task factory when a start-up script runs taskload("sdl").
#include "velk/console/tasklibrary.h"
#include "velk/gfx/task/taskgfxsdl.h"
#include "velk/platform/sdl/taskeventsdl.h"
#include "velk/platform/sdl/taskwindowsdl.h"

namespace velk {

namespace {

void LoadSdlTasks(CTaskMakers& makers)
{
    makers.RegisterMaker<CTaskWindowSDL>("window");
    makers.RegisterMaker<CTaskEventSDL>("event");
    makers.RegisterMaker<CTaskGfxSDL>("gfx");
}

const CTaskLibraryRegistration gSdlTaskLibrary("sdl", &LoadSdlTasks);

}  // namespace

}  // namespace velk
