// The hand-over of the platform's tick source, dialog, debugger break and
// sockets to the foundation.
#include "velk/platform/platformservices.h"

#include <memory>

#include "velk/platform/debugger.h"
#include "velk/platform/dialog/dialogchoice.h"
#include "velk/platform/globaltimerimpltimeh.h"
#include "velk/platform/tcpsocket.h"
#include "velk/utils/assert/assertwindow.h"
#include "velk/utils/dialog/dialog.h"
#include "velk/utils/mail/bytestream.h"
#include "velk/utils/timer/globaltimer.h"

namespace velk {

namespace {

IGlobalTimerImpl* MakeSdlTickSource()
{
    return new CGlobalTimerImplTimeH;
}

std::unique_ptr<IByteStream> MakeTcpSocket()
{
    return std::make_unique<CTcpSocket>();
}

}  // namespace

void InstallPlatformServices()
{
    SetDefaultTickSourceMaker(&MakeSdlTickSource);
    SetDialogBackendMaker(&ChoosePlatformDialogBackend);
    SetDebuggerBreak(&BreakIntoDebugger);
    SetByteStreamMaker(&MakeTcpSocket);
}

}  // namespace velk
