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

bool CScreenLayer::Update(CSprite* target)
{
    if (mChildren.empty() || mThreshold < mChildren.front()->GetZ())
        return false;
    RedrawFromThreshold(target, mScreen);
    return true;
}

bool CScreenLayer::DrawAll(CSprite* target)
{
    CLog::GetSingletonPtr()->Write("drawing all\n");
    if (mChildren.empty())
        return false;
    // Every child is erased, front to back, as a change of the back child
    // is: all of them are drawn again, whether they overlap it or not. The
    // back child is the last one erased and the first one drawn, so it is
    // redrawn in place (see CSprite::SetRedrawingInPlace).
    const std::vector<Entry>& children = Ordered();
    CSprite* back = children.back().sprite;
    for (std::size_t i = 0; i + 1 < children.size(); ++i)
        EraseChild(i);
    SetRedrawingInPlace(back, target == mTarget && !back->MustDraw());
    EraseChild(children.size() - 1);
    RaiseThreshold(children.back().z);
    for (std::size_t i = children.size(); i-- > 0;) {
        AddDirtyRects(children[i].sprite, mScreen);
        UpdateChild(i, target);
        mThreshold = children[i].z;
    }
    SetRedrawingInPlace(back, false);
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
