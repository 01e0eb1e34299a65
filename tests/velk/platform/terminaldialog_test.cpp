// The terminal dialog backend: the assertion dialog answered line by line
// from a stream, and the platform's choice between it and the headless one.
#include "velk/platform/dialog/terminaldialog.h"

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "velk/platform/dialog/dialogchoice.h"
#include "velk/utils/assert/assert.h"
#include "velk/utils/assert/assertwindow.h"
#include "velk/utils/containers/anycontainer/varref.h"
#include "velk/utils/dialog/headlessdialog.h"

namespace velk {
namespace {

TEST(TerminalDialog, ReadsBoxTextsAndButtonsAndTakesTheDefaultAtTheEnd)
{
    int count = 5;
    CVarRef<int> countRef(&count, "count");
    CAssert record("m", "a.cpp", 1);
    record.Watch(&countRef);
    {
        CAssertWindow window(record);
        std::istringstream input("nonsense\n0 = 42\n1\n");
        std::ostringstream output;
        CTerminalDialog backend(input, output);
        window.Run(backend);
        EXPECT_EQ(count, 42);
        EXPECT_TRUE(window.GetDialog().IsClosed());  // "Continue" at the end of the input
        EXPECT_NE(output.str().find("<101 Continue>"), std::string::npos);
        EXPECT_NE(output.str().find("Not an answer: nonsense"), std::string::npos);
    }
    ResetAssertSettings();
}

TEST(DialogChoice, TheDummyDriverIsAnsweredHeadless)
{
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const std::string saved = chosen != nullptr ? chosen : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_FALSE(CanAskInteractively());
    const std::unique_ptr<IDialogBackend> backend = ChoosePlatformDialogBackend();
    EXPECT_NE(dynamic_cast<CHeadlessDialog*>(backend.get()), nullptr);
    if (chosen != nullptr)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace velk
