// The SDL screen task: installation of the SDL graphics, frame pacing and
// presentation.
#include "velk/gfx/task/taskgfxsdl.h"

#include <SDL.h>

#include "velk/gfx/factory/gfxfactory.h"
#include "velk/gfx/factory/gfxfactorysdl.h"
#include "velk/gfx/sprite/screenlayer.h"
#include "velk/gfx/surface/pixelnull.h"
#include "velk/gfx/surface/pixelscreensdl.h"
#include "velk/utils/eventbridge/eventbridge.h"

namespace velk {

CRect<int> Gfx::ScreenRect;

namespace {

CEventBridge* Bridge()
{
    return CEventBridge::GetSingletonPtr();
}

// The graphics the running screen tasks share: made by the first to start,
// deleted by the last to stop. Never destroyed itself (a task still running
// at exit keeps its share).
struct SharedGraphics
{
    std::unique_ptr<CGfxFactorySDL> factory;  // installed while users > 0
    std::unique_ptr<CPixelScreenSDL> screen;  // Gfx::Screen while users > 0
    int users = 0;  // screen tasks between Init and Exit
};

SharedGraphics& Shared()
{
    static SharedGraphics* shared = new SharedGraphics;
    return *shared;
}

}  // namespace

CTaskGfxSDL::CTaskGfxSDL()
{
    Bridge()->AddResizeListener(&Gfx::ScreenRect);
}

CTaskGfxSDL::~CTaskGfxSDL()
{
    Leave();
}

bool CTaskGfxSDL::Init()
{
    SharedGraphics& shared = Shared();
    if (mScreen == nullptr) {
        if (shared.users == 0) {
            shared.factory = std::make_unique<CGfxFactorySDL>();
            shared.screen = std::make_unique<CPixelScreenSDL>();
        }
        ++shared.users;
        mScreen = shared.screen.get();
    }
    Gfx::SetFactory(shared.factory.get());
    Gfx::Screen = mScreen;
    Bridge()->RemoveResizeListener(this);
    Bridge()->AddResizeListener(this);
    OnResize(0, 0);
    return CTaskGfx::Init();
}

void CTaskGfxSDL::Update()
{
    if (mFrameTimer.GetTime() - mLastFrameTime < kMinFrameGap)
        return;
    CTaskGfx::Update();
    if (mScreen != nullptr)
        mScreen->Update();
    mLastFrameTime = mFrameTimer.GetTime();
}

void CTaskGfxSDL::Exit()
{
    if (!Leave()) {
        // Another screen task runs on with the screen layer.
        mAnimationTimer.Pause();
        return;
    }
    CTaskGfx::Exit();
    Bridge()->RemoveResizeListener(&Gfx::ScreenRect);
}

void CTaskGfxSDL::OnResize(int, int)
{
    mVideoSurface = SDL_GetVideoSurface();
    if (mScreen != nullptr)
        mScreen->SetScreen(mVideoSurface);
    // A new video mode holds none of the picture, also when it has the old
    // size, which the screen layer would not notice by itself.
    if (CScreenLayer::Exists())
        CScreenLayer::GetSingletonPtr()->RedrawAll();
    // The rectangle hears only resizes after the task was made; the first
    // size comes from here.
    Gfx::ScreenRect.w = mVideoSurface != nullptr ? mVideoSurface->w : 0;
    Gfx::ScreenRect.h = mVideoSurface != nullptr ? mVideoSurface->h : 0;
}

bool CTaskGfxSDL::Leave()
{
    Bridge()->RemoveResizeListener(this);
    SharedGraphics& shared = Shared();
    if (mScreen != nullptr) {
        mScreen = nullptr;
        if (--shared.users == 0) {
            if (Gfx::GetFactory() == shared.factory.get())
                Gfx::SetFactory(nullptr);
            shared.factory.reset();
            if (Gfx::Screen == shared.screen.get())
                Gfx::Screen = CPixelNull::GetNull();
            shared.screen.reset();
        }
    }
    return shared.users == 0;
}

}  // namespace velk
