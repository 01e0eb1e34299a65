// The SDL screen task: installation of the SDL graphics, frame pacing and
// presentation.
#include "velk/gfx/task/taskgfxsdl.h"

#include <SDL.h>

#include "velk/gfx/factory/gfxfactory.h"
#include "velk/gfx/factory/gfxfactorysdl.h"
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

}  // namespace

CTaskGfxSDL::CTaskGfxSDL()
{
    Bridge()->AddResizeListener(&Gfx::ScreenRect);
}

CTaskGfxSDL::~CTaskGfxSDL()
{
    Uninstall();
}

bool CTaskGfxSDL::Init()
{
    mFactory = std::make_unique<CGfxFactorySDL>();
    Gfx::SetFactory(mFactory.get());
    mScreen = std::make_unique<CPixelScreenSDL>();
    Gfx::Screen = mScreen.get();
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
    CTaskGfx::Exit();
    Bridge()->RemoveResizeListener(&Gfx::ScreenRect);
    Uninstall();
    Gfx::DeleteFactory();
}

void CTaskGfxSDL::OnResize(int, int)
{
    mVideoSurface = SDL_GetVideoSurface();
    if (mScreen != nullptr)
        mScreen->SetScreen(mVideoSurface);
    // The rectangle hears only resizes after the task was made; the first
    // size comes from here.
    Gfx::ScreenRect.w = mVideoSurface != nullptr ? mVideoSurface->w : 0;
    Gfx::ScreenRect.h = mVideoSurface != nullptr ? mVideoSurface->h : 0;
}

void CTaskGfxSDL::Uninstall()
{
    Bridge()->RemoveResizeListener(this);
    if (Gfx::GetFactory() == mFactory.get())
        Gfx::SetFactory(nullptr);
    mFactory.reset();
    if (Gfx::Screen == mScreen.get())
        Gfx::Screen = CPixelNull::GetNull();
    mScreen.reset();
}

}  // namespace velk
