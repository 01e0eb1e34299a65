// Sprite layers: depth-ordered children, erase-on-change and the per-frame
// redraw from the threshold to the front.
#include "velk/gfx/sprite/spritelayer.h"

#include <algorithm>

namespace velk {

CSpriteLayer::CSpriteLayer() = default;

CSpriteLayer::~CSpriteLayer()
{
    for (CSprite* child : mChildren)
        ClearParentLink(child);
    for (CSprite* hidden : mHiddenChildren)
        ClearHiddenParentLink(hidden);
    mChildren.clear();
    mHiddenChildren.clear();
}

void CSpriteLayer::RaiseThreshold(int z)
{
    mThreshold = std::max(mThreshold, z);
}

void CSpriteLayer::LowerThresholdPastFront()
{
    if (mThreshold != std::numeric_limits<int>::min())
        --mThreshold;
}

bool CSpriteLayer::EraseUpTo(CSprite* sprite, CSprite** lastBefore)
{
    *lastBefore = nullptr;
    for (CSprite* child : mChildren) {
        child->Erase(mTarget);
        if (child == sprite)
            return true;
        *lastBefore = child;
    }
    return false;
}

void CSpriteLayer::InsertByZ(CSprite* sprite)
{
    const int z = sprite->GetZ();
    auto at = mChildren.begin();
    for (; at != mChildren.end() && (*at)->GetZ() < z; ++at)
        (*at)->Erase(mTarget);
    mChildren.insert(at, sprite);
    RaiseThreshold(z);
}

void CSpriteLayer::AddChild(CSprite* sprite)
{
    Invalidate();
    InsertByZ(sprite);
}

void CSpriteLayer::RemoveChild(CSprite* sprite)
{
    Invalidate();
    CSprite* lastBefore = nullptr;
    const bool found = EraseUpTo(sprite, &lastBefore);
    if (lastBefore != nullptr)
        RaiseThreshold(lastBefore->GetZ());
    if (found)
        mChildren.remove(sprite);
}

void CSpriteLayer::HideChild(CSprite* sprite)
{
    Invalidate();
    CSprite* lastBefore = nullptr;
    const bool found = EraseUpTo(sprite, &lastBefore);
    if (lastBefore == nullptr && !mChildren.empty())
        lastBefore = mChildren.front();
    if (lastBefore != nullptr)
        RaiseThreshold(lastBefore->GetZ());
    if (found)
        mChildren.remove(sprite);
    mHiddenChildren.push_back(sprite);
}

void CSpriteLayer::ShowChild(CSprite* sprite)
{
    Invalidate();
    auto hidden = std::find(mHiddenChildren.begin(), mHiddenChildren.end(), sprite);
    if (hidden == mHiddenChildren.end())
        return;
    mHiddenChildren.erase(hidden);
    InsertByZ(sprite);
}

void CSpriteLayer::ForgetHiddenChild(CSprite* sprite)
{
    mHiddenChildren.remove(sprite);
}

void CSpriteLayer::OnChildChanged(CSprite* sprite)
{
    Invalidate();
    if (mChildren.empty())
        return;
    CSprite* lastBefore = nullptr;
    if (EraseUpTo(sprite, &lastBefore))
        RaiseThreshold(sprite->GetZ());
    else
        mThreshold = mChildren.back()->GetZ();
}

void CSpriteLayer::MarkDirtyFromZ(int z)
{
    Invalidate();
    if (mChildren.empty())
        return;
    CSprite* lastErased = nullptr;
    for (CSprite* child : mChildren) {
        if (child->GetZ() > z)
            break;
        child->Erase(mTarget);
        lastErased = child;
    }
    RaiseThreshold(lastErased != nullptr ? lastErased->GetZ() : mChildren.front()->GetZ());
}

void CSpriteLayer::SortChildren()
{
    mChildren.sort([](const CSprite* a, const CSprite* b) { return a->GetZ() < b->GetZ(); });
}

bool CSpriteLayer::Update(CSprite* target)
{
    if (mChildren.empty())
        return false;
    for (auto child = mChildren.rbegin(); child != mChildren.rend(); ++child) {
        if ((*child)->GetZ() > mThreshold)
            continue;
        (*child)->Update(target);
        mThreshold = (*child)->GetZ();
    }
    LowerThresholdPastFront();
    return true;
}

}  // namespace velk
