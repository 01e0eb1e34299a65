// The screen layer: incremental redraw onto the screen with dirty
// rectangles, and the full repaint after a new screen or RedrawAll.
#include "velk/gfx/sprite/screenlayer.h"

#include <ostream>

#include "velk/gfx/surface/pixelnull.h"
#include "velk/utils/log/log.h"

namespace velk {

CScreenLayer::CScreenLayer() : mScreen(Gfx::Screen), mScreenSprite(new CSprite(Gfx::Screen))
{
    mTarget = mScreenSprite;
}

CScreenLayer::~CScreenLayer()
{
    ForgetImages(mScreenSprite);
    delete mScreenSprite;
    mScreenSprite = nullptr;
    mTarget = nullptr;
}

void CScreenLayer::MarkWholeScreenDirty()
{
    mScreen->AddDirtyRect(mScreen->GetClipRect());
}

void CScreenLayer::RemoveChild(CSprite* sprite)
{
    MarkWholeScreenDirty();
    CSpriteLayer::RemoveChild(sprite);
}

void CScreenLayer::HideChild(CSprite* sprite)
{
    MarkWholeScreenDirty();
    CSpriteLayer::HideChild(sprite);
}

void CScreenLayer::ReportDirtyRects(const CSprite* child)
{
    const int count = child->GetDirtyRectCount();
    for (int i = 0; i < count; ++i)
        mScreen->AddDirtyRect(child->GetDirtyRect(i));
}

bool CScreenLayer::Update(CSprite* target)
{
    if (mChildren.empty() || mThreshold < mChildren.front()->GetZ())
        return false;
    for (auto child = mChildren.rbegin(); child != mChildren.rend(); ++child) {
        if ((*child)->GetZ() > mThreshold)
            continue;
        ReportDirtyRects(*child);
        (*child)->Update(target);
        mThreshold = (*child)->GetZ();
    }
    LowerThresholdPastFront();
    return true;
}

bool CScreenLayer::DrawAll(CSprite* target)
{
    CLog::GetSingletonPtr()->Write("drawing all\n");
    if (mChildren.empty())
        return false;
    OnChildChanged(mChildren.back());
    for (auto child = mChildren.rbegin(); child != mChildren.rend(); ++child) {
        ReportDirtyRects(*child);
        (*child)->Update(target);
        mThreshold = (*child)->GetZ();
    }
    LowerThresholdPastFront();
    return true;
}

void CScreenLayer::UpdateScreen()
{
    mScreen = Gfx::Screen;
    const CRect<int> screenRect = mScreen->GetClipRect();
    if (screenRect == mScreenSprite->GetRect() && mScreenSprite->GetImage() == mScreen &&
        !mRedrawAll) {
        Update(mScreenSprite);
        return;
    }
    mRedrawAll = false;
    // The sprite never owned the old screen surface: let go of it unfreed.
    ForgetImages(mScreenSprite);
    mScreenSprite->SetImage(mScreen);
    mScreenSprite->SetRect(screenRect);
    DrawAll(mScreenSprite);
}

}  // namespace velk
