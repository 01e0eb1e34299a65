// The main console and the console maker.
#include "velk/console/applicationfactory.h"

#include "velk/console/basiccommands.h"
#include "velk/console/commandfactory.h"
#include "velk/console/consolebridge.h"
#include "velk/utils/log/log.h"

namespace velk {

// Keeps one console maker behind both the lazily made main console and the extra ones, which go to
// the caller unfilled.
CApplicationFactory::CApplicationFactory()
    : mConsoleMaker(std::make_unique<CConsoleMaker<CConsoleBridge>>())
{
}

CApplicationFactory::~CApplicationFactory()
{
    mConsoleMaker.reset();
    mMainConsole.reset();
    CLog::Delete();
}

CConsole* CApplicationFactory::GetConsole()
{
    if (!mMainConsole) {
        mMainConsole.reset(mConsoleMaker->Create());
        // Must come before LoadLib, which does nothing for an unknown library. A later main
        // console finds the library already filled and only loads it.
        RegisterBasicCommands();
        CCommandFactory::GetSingletonPtr()->LoadLib("basic", mMainConsole.get());
    }
    return mMainConsole.get();
}

CConsole* CApplicationFactory::CreateConsole()
{
    return mConsoleMaker->Create();
}

CLog* CApplicationFactory::GetLog()
{
    return CLog::GetSingletonPtr();
}

}  // namespace velk
