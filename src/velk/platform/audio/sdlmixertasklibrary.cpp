// The task library "sdl_mixer": the audio task type "audio", registered with
// the task factory when a start-up script runs taskload("sdl_mixer").
#include "velk/console/tasklibrary.h"
#include "velk/platform/audio/taskaudiosdlmixer.h"

namespace velk {

namespace {

void LoadSdlMixerTasks(CTaskMakers& makers)
{
    makers.RegisterMaker<CTaskAudioSDLMixer>("audio");
}

const CTaskLibraryRegistration gSdlMixerTaskLibrary("sdl_mixer", &LoadSdlMixerTasks);

}  // namespace

}  // namespace velk
