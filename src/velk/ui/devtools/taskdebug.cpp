// The developer task: its commands, the frame-rate display and the
// recording device.
#include "velk/ui/devtools/taskdebug.h"

#include <cmath>

#include "velk/console/applicationfactory.h"
#include "velk/console/console.h"
#include "velk/console/consoleargs.h"
#include "velk/gfx/factory/gfxfactory.h"
#include "velk/gfx/font/font.h"
#include "velk/gfx/font/systemfontloader.h"
#include "velk/gfx/sprite/screenlayer.h"
#include "velk/gfx/textsprite/textsprite.h"
#include "velk/platform/playbackmouse.h"
#include "velk/platform/recordmouse.h"
#include "velk/tasks/taskfactory.h"
#include "velk/ui/devtools/consolewindow.h"
#include "velk/ui/guielement.h"
#include "velk/ui/windowwidget.h"
#include "velk/utils/assert/assert.h"
#include "velk/utils/log/log.h"

namespace velk {

namespace {

const CTaskTypeRegistration<CTaskDebug> RegisterTask_debug("debug");

const char kBanAssertsUsage[] =
    "BanAsserts - command, need atleast on parameter. 1 = ban assert dialog box, 0 = allow "
    "assert dialog box.";
const char kRecordInputUsage[] =
    "RecordInput -command, requires atleast one parameter, the file recording is saved to.";
const char kPlaybackInputUsage[] =
    "PlaybackInput -command, requires atleast one parameter, the file recording is saved to.";

const std::uint32_t kFrameRatePeriodMs = 1000;

void LogError(const char* text)
{
    CLog::GetSingletonPtr()->Error() << text << std::endl;
}

// The bug-report mail settings as main console variables, made once per
// main console (a variable set before they exist is replaced).
void AddMailSettingVariables()
{
    CConsole* console = CApplicationFactory::GetSingletonPtr()->GetConsole();
    if (console->FindVariable("assert_mail_server") != nullptr)
        return;
    CAssertSettings& settings = GetAssertSettings();
    console->AddVarRef<std::string>("assert_mail_server", &settings.mail.server);
    console->AddVarRef<int>("assert_mail_port", &settings.mail.port);
    console->AddVarRef<std::string>("assert_mail_helo", &settings.mail.heloHost);
    console->AddVarRef<std::string>("assert_mail_from", &settings.senderAddress);
    console->AddVarRef<std::string>("assert_mail_to", &settings.recipientAddress);
}

}  // namespace

CConsoleCmdToggleConsole& CConsoleCmdToggleConsole::Get()
{
    static CConsoleCmdToggleConsole command;
    return command;
}

std::string CConsoleCmdToggleConsole::Execute()
{
    if (task != nullptr)
        task->ToggleConsole();
    return "";
}

std::string CConsoleCmdToggleConsole::Execute(CConsoleArgs*)
{
    return Execute();
}

CConsoleCmdBanAsserts& CConsoleCmdBanAsserts::Get()
{
    static CConsoleCmdBanAsserts command;
    return command;
}

std::string CConsoleCmdBanAsserts::Execute()
{
    LogError(kBanAssertsUsage);
    return "";
}

std::string CConsoleCmdBanAsserts::Execute(CConsoleArgs* args)
{
    if (args == nullptr)
        return Execute();
    if (args->Empty())
        return "";
    if (!args->IsType(0, CVariable::kTypeNumber)) {
        LogError(kBanAssertsUsage);
        GetAssertSettings().banned = true;
        return "";
    }
    const double number = args->GetNumber(0);
    GetAssertSettings().banned = !std::isnan(number) && std::trunc(number) != 0.0;
    return "";
}

std::string CConsoleCmdInputDevice::Execute()
{
    LogError(mUsage);
    return "";
}

std::string CConsoleCmdInputDevice::Execute(CConsoleArgs* args)
{
    if (args == nullptr || args->Empty() || !args->IsType(0, CVariable::kTypeString) ||
        task == nullptr)
        return Execute();
    (task->*mStart)(args->GetString(0));
    return "";
}

CConsoleCmdRecordInput::CConsoleCmdRecordInput()
    : CConsoleCmdInputDevice(kRecordInputUsage, &CTaskDebug::StartRecording)
{
}

CConsoleCmdRecordInput& CConsoleCmdRecordInput::Get()
{
    static CConsoleCmdRecordInput command;
    return command;
}

CConsoleCmdPlaybackInput::CConsoleCmdPlaybackInput()
    : CConsoleCmdInputDevice(kPlaybackInputUsage, &CTaskDebug::StartPlayback)
{
}

CConsoleCmdPlaybackInput& CConsoleCmdPlaybackInput::Get()
{
    static CConsoleCmdPlaybackInput command;
    return command;
}

CTaskDebug::CTaskDebug() = default;

CTaskDebug::~CTaskDebug()
{
    Exit();
}

bool CTaskDebug::Init()
{
    CConsoleCmdToggleConsole::Get().task = this;
    CConsoleCmdRecordInput::Get().task = this;
    CConsoleCmdPlaybackInput::Get().task = this;

    mConsole.reset(CApplicationFactory::GetSingletonPtr()->CreateConsole());
    mConsole->AddCommand("ToggleConsole", &CConsoleCmdToggleConsole::Get());
    mConsole->AddCommand("BanAsserts", &CConsoleCmdBanAsserts::Get());
    mConsole->AddCommand("RecordInput", &CConsoleCmdRecordInput::Get());
    mConsole->AddCommand("PlaybackInput", &CConsoleCmdPlaybackInput::Get());

    auto* font = new CFont;
    CSystemFontLoader(font, "");
    auto* backdrop = new CSprite(Gfx::NewBuffer(125, 25, SpriteColorKey()));
    backdrop->SetAlpha(128);
    backdrop->SetZ(-5);
    mFrameRateText = new CTextSprite(font, 75, 20, backdrop);
    mFrameRateText->SetZ(-6);
    mFrameRateText->SetParent(CScreenLayer::GetSingletonPtr());
    mFrameRateElement = std::make_unique<k4gui::CGuiElement>(mFrameRateText);

    mConsoleWindow.reset();
    AddMailSettingVariables();
    return true;
}

void CTaskDebug::Update()
{
    if (mConsoleWindow != nullptr && mConsoleWindow->GetWindow() != nullptr &&
        mConsoleWindow->GetWindow()->IsClosed())
        mConsoleWindow->Toggle();

    ++mFrameCount;
    const std::uint32_t now = mTimer.GetTime();
    if (now - mLastFrameRateTime >= kFrameRatePeriodMs) {
        if (mFrameRateText != nullptr)
            mFrameRateText->SetText("Fps: " + std::to_string(mFrameCount));
        mFrameCount = 0;
        mLastFrameRateTime = now;
    }

    if (mRecordingDevice != nullptr)
        mRecordingDevice->Update();
}

void CTaskDebug::Exit()
{
    if (CConsoleCmdToggleConsole::Get().task == this)
        CConsoleCmdToggleConsole::Get().task = nullptr;
    if (CConsoleCmdRecordInput::Get().task == this)
        CConsoleCmdRecordInput::Get().task = nullptr;
    if (CConsoleCmdPlaybackInput::Get().task == this)
        CConsoleCmdPlaybackInput::Get().task = nullptr;
    mConsoleWindow.reset();
    mFrameRateElement.reset();
    mFrameRateText = nullptr;
    mConsole.reset();
    mRecordingDevice.reset();
}

bool CTaskDebug::ExecuteCommand(const std::string& statement)
{
    if (mConsole != nullptr)
        mConsole->Execute(statement, false);
    return true;
}

void CTaskDebug::ToggleConsole()
{
    if (mConsoleWindow == nullptr)
        mConsoleWindow = std::make_unique<CConsoleWindow>();
    mConsoleWindow->Toggle();
}

void CTaskDebug::StartRecording(const std::string& fileName)
{
    mRecordingDevice.reset();
    mRecordingDevice = std::make_unique<CRecordMouse>(fileName);
}

void CTaskDebug::StartPlayback(const std::string& fileName)
{
    mRecordingDevice.reset();
    mRecordingDevice = std::make_unique<CPlaybackMouse>(fileName);
}

}  // namespace velk
