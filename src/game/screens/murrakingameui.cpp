// The title, help and game-over screens of the game task.
#include "game/screens/murraktaskimpl.h"
#include "velk/gfx/sprite/spritefactory.h"
#include "velk/platform/mouse.h"
#include "velk/utils/log/log.h"

namespace murrak {

namespace {

// Leads the player by mouse clicks from the title to help, and from help or the game-over picture
// into play. One mouse registration, made with the title or game-over screen, serves until the
// click that starts the game.
velk::CSprite* LoadScreen(const std::string& file)
{
    return velk::CSpriteFactory::GetSingletonPtr()->LoadSprite(file);
}

}  // namespace

CMurrakTask::CMurrakTaskImpl::CMurrakInGameUi::CMurrakInGameUi(CMurrakTaskImpl* owner)
    : mOwner(owner)
{
}

CMurrakTask::CMurrakTaskImpl::CMurrakInGameUi::~CMurrakInGameUi()
{
    mScreenSprite = nullptr;
    mHelpBubbles = nullptr;
}

void CMurrakTask::CMurrakTaskImpl::CMurrakInGameUi::ShowTitle()
{
    mScreenSprite = LoadScreen("data/gfx/title_screen.xml");
    mState = kStateTitle;
    velk::CMouse::GetSingletonPtr()->AddMouseListener(this);
}

void CMurrakTask::CMurrakTaskImpl::CMurrakInGameUi::ShowHelp()
{
    // No listener is added here: the click that leads here from the title arrives through a
    // registration still in force.
    mScreenSprite = LoadScreen("data/gfx/help_screen.xml");
    mState = kStateHelp;
    mHelpBubbles = LoadScreen("data/gfx/help_bubbles.xml");
}

void CMurrakTask::CMurrakTaskImpl::CMurrakInGameUi::ShowGameOver()
{
    *velk::CLog::GetSingletonPtr() << "Gameover" << std::endl;
    // Sharing the help state makes the next left click start a new game directly.
    mState = kStateHelp;
    mScreenSprite = LoadScreen(mGameOverFile);
    velk::CMouse::GetSingletonPtr()->AddMouseListener(this);
}

void CMurrakTask::CMurrakTaskImpl::CMurrakInGameUi::OnMouseButtonDown(int mask)
{
    if (mask != 1)
        return;
    if (mState == kStateTitle) {
        ShowHelp();
    } else if (mState == kStateHelp) {
        // Must come before StartGame, or the mouse would keep a pointer to a deleted listener.
        velk::CMouse::GetSingletonPtr()->RemoveMouseListener(this);
        // Deletes this screen: nothing of it may be touched after the call.
        mOwner->StartGame();
    }
}

}  // namespace murrak
