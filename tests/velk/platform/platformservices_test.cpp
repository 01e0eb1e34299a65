// The hand-over of the platform's pieces to the foundation.
#include "velk/platform/platformservices.h"

#include <memory>

#include <gtest/gtest.h>

#include "velk/platform/debugger.h"
#include "velk/platform/globaltimerimpltimeh.h"
#include "velk/platform/tcpsocket.h"
#include "velk/utils/assert/assertwindow.h"
#include "velk/utils/dialog/dialog.h"
#include "velk/utils/dialog/headlessdialog.h"
#include "velk/utils/mail/bytestream.h"
#include "velk/utils/timer/globaltimer.h"
#include "support/scoped_hand_over.h"

namespace velk {
namespace {

using testing::ScopedHandOver;

// The foundation's defaults replaced by the platform's: SDL ticks, TCP
// sockets, the debugger trap, and (on the dummy driver) the headless dialog.
TEST(PlatformServices, HandsThePlatformPiecesToTheFoundation)
{
    ScopedHandOver<TickSourceMaker> ticks(&SetDefaultTickSourceMaker, nullptr);
    ScopedHandOver<ByteStreamMaker> streams(&SetByteStreamMaker, nullptr);
    ScopedHandOver<DialogBackendMaker> dialogs(&SetDialogBackendMaker, nullptr);
    ScopedHandOver<DebuggerBreak> debugger(&SetDebuggerBreak, nullptr);
    InstallPlatformServices();
    InstallPlatformServices();  // again: the same pieces

    const std::unique_ptr<IGlobalTimerImpl> source(MakeDefaultTickSource());
    EXPECT_NE(dynamic_cast<CGlobalTimerImplTimeH*>(source.get()), nullptr);
    const std::unique_ptr<IByteStream> stream = CreateByteStream();
    EXPECT_NE(dynamic_cast<CTcpSocket*>(stream.get()), nullptr);
    const std::unique_ptr<IDialogBackend> backend = CreateDialogBackend();
    EXPECT_NE(dynamic_cast<CHeadlessDialog*>(backend.get()), nullptr);
    const DebuggerBreak handed = SetDebuggerBreak(nullptr);
    EXPECT_EQ(handed, &BreakIntoDebugger);
}

// The test program's entry hands the services over before any test reads
// the clock, as the program's entry does before the application starts, so
// the global clock is built on SDL's ticks.
TEST(PlatformServices, TheGlobalClockIsBuiltAfterTheHandOver)
{
    EXPECT_NE(dynamic_cast<CGlobalTimerImplTimeH*>(GetGlobalTickSource().Get()), nullptr);
}

}  // namespace
}  // namespace velk
