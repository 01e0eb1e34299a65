// Timed sprite removal when the program quits: a popup still waiting to go
// is let go at quit, while the screen task still runs to free its images.
#include "game/hud/deathtoasprite.h"

#include <SDL.h>
#include <sys/stat.h>

#include <string>

#include <gtest/gtest.h>

#include "game/hud/scorepopup.h"
#include "support/temp_dir.h"
#include "velk/console/application.h"
#include "velk/tasks/fakethread.h"
#include "velk/tasks/kernel.h"
#include "velk/tasks/taskfactory.h"

namespace murrak {
namespace {

// Shows a score popup in its first update and quits: the popup waits 1500
// ms to go, far longer than the rest of the run.
class CPopupAtQuitTask : public velk::CTask
{
public:
    void Update() override
    {
        ShowScorePopup({32, 24}, "+50");
        sWaiting = velk::CAutoList<velk::CFakeThread>::HasInstances();
        velk::CKernel::GetSingletonPtr()->Quit();
    }

    // The popup's timed removal was waiting when the quit came.
    inline static bool sWaiting = false;
};

const velk::CTaskTypeRegistration<CPopupAtQuitTask> gPopupAtQuitType("popup_at_quit");

TEST(DeathToASprite, APopupStillWaitingAtQuitIsLetGoBeforeTheScreenStops)
{
    velk::testing::TempDir dir;
    velk::testing::ScopedWorkingDir cwd(dir.Path());
    ASSERT_EQ(mkdir("data", 0755), 0);
    ASSERT_EQ(mkdir("data/gfx", 0755), 0);
    // The score font: the glyphs "+0123456789", 8 x 16 each.
    SDL_Surface* glyphs = SDL_CreateRGBSurface(SDL_SWSURFACE, 88, 16, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    ASSERT_NE(glyphs, nullptr);
    ASSERT_EQ(SDL_SaveBMP(glyphs, "data/gfx/numbers.bmp"), 0);
    SDL_FreeSurface(glyphs);
    ASSERT_TRUE(velk::testing::WriteFile(
        "data/gfx/numbers.ogf",
        "OGF;11;1;8;16;11;888;+0123456789;6464646464646464646464;data/gfx/numbers.bmp\n"));
    ASSERT_TRUE(velk::testing::WriteFile(
        "autoexec.txt", "taskload(\"sdl\")\n"
                        "starttask(\"window\", \"popup_window\", 1000, 64, 48)\n"
                        "starttask(\"gfx\", \"popup_gfx\", 10000)\n"
                        "starttask(\"popup_at_quit\", \"popup_at_quit\", 100)\n"));

    EXPECT_EQ(SDL_main(0, nullptr), 0);
    EXPECT_TRUE(CPopupAtQuitTask::sWaiting);
    EXPECT_FALSE(velk::CAutoList<velk::CFakeThread>::HasInstances());
    const std::string log = velk::testing::ReadFile("log.txt");
    EXPECT_NE(log.find("myWidth = 64"), std::string::npos) << log;
    EXPECT_EQ(log.find("no GFXFactory given"), std::string::npos) << log;
}

}  // namespace
}  // namespace murrak
