/*
 * Loads the "sdl_mixer" library by name and checks that the task factory then makes a
 * CTaskAudioSDLMixer for the type "audio".
 */
#include <memory>

#include <gtest/gtest.h>

#include "velk/console/tasklibrary.h"
#include "velk/platform/audio/taskaudiosdlmixer.h"
#include "velk/tasks/taskfactory.h"

namespace {

TEST(SdlMixerTaskLibrary, RegistersTheAudioTaskType)
{
    velk::LoadTaskLibrary("sdl_mixer");
    std::unique_ptr<velk::CTask> task(velk::CTaskFactory::GetSingletonPtr()->CreateTask("audio"));
    EXPECT_NE(dynamic_cast<velk::CTaskAudioSDLMixer*>(task.get()), nullptr);
}

}  // namespace
