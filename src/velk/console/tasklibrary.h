// Task libraries: named sets of task types that a start-up script loads with
// "taskload" (the platform's "sdl" and "sdl_mixer"). A library registers its
// loader from a static initialiser in its own source:
//
//     void LoadSdl(velk::CTaskMakers& makers) {
//         makers.RegisterMaker<CTaskWindowSDL>("window"); ...
//     }
//     static velk::CTaskLibraryRegistration gSdlLibrary("sdl", &LoadSdl);
//
// so the engine's core knows no library by name.
#ifndef VELK_CONSOLE_TASKLIBRARY_H
#define VELK_CONSOLE_TASKLIBRARY_H

#include <string>

#include "velk/tasks/taskfactory.h"

namespace velk {

// Registers the task types of one library with the task factory's makers.
using TaskLibraryLoader = void (*)(CTaskMakers& makers);

// Enters a library; a name already entered keeps its first loader. Returns
// whether it was entered.
bool RegisterTaskLibrary(const std::string& name, TaskLibraryLoader loader);

// Runs the loader of the library named exactly so on the task factory's
// makers; an unknown name does nothing and says nothing. Loading twice
// changes nothing, since registered types keep their first makers.
void LoadTaskLibrary(const std::string& name);

struct CTaskLibraryRegistration
{
    CTaskLibraryRegistration(const std::string& name, TaskLibraryLoader loader)
    {
        RegisterTaskLibrary(name, loader);
    }
};

}  // namespace velk

#endif
