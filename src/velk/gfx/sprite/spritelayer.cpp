// Sprite layers: depth-ordered children, erase-on-change of the children
// whose pictures overlap the change, and the per-frame redraw from the
// threshold to the front. The array of the children and the grid of where
// they lie are kept in spritelayerindex.cpp.
#include "velk/gfx/sprite/spritelayer.h"

#include <algorithm>
#include <functional>

#include "velk/gfx/surface/pixel.h"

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
    ChildrenChanged();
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

// ---------------------------------------------------------------------------
// Erasing

void CSpriteLayer::EraseAll()
{
    const std::size_t count = Ordered().size();
    for (std::size_t i = 0; i < count; ++i)
        EraseChild(i);
}

void CSpriteLayer::PickOverlapping(std::size_t first)
{
    // A child is picked when its footprint overlaps a probe made behind it:
    // one given, or the footprint of a child picked before (which probes in
    // its turn). Whatever order the probes are taken in, that picks every
    // child a walk from the back to the front would: each one over the
    // places found behind it. A probe with few children in front of it
    // looks at them straight; the grid serves the others.
    const auto pick = [this](std::size_t index) {
        Entry& child = mOrdered[index];
        if (!child.drawn || child.foundBy == mWalkCount)
            return;
        child.foundBy = mWalkCount;
        mErasing.push_back(index);
        mProbes.push_back(Probe{child.footprint, index});
    };
    while (!mProbes.empty()) {
        const Probe probe = mProbes.back();
        mProbes.pop_back();
        if (probe.rect.w <= 0 || probe.rect.h <= 0 || probe.bound <= first)
            continue;
        if (mGridInUse && probe.bound - first > kFewChildren) {
            mGrid.ForEachOverlapping(probe.rect, std::uint32_t(first),
                                     std::uint32_t(probe.bound), pick);
            continue;
        }
        for (std::size_t index = first; index < probe.bound; ++index) {
            const Entry& child = mOrdered[index];
            if (!child.isLayer && child.footprint.w > 0 && child.footprint.h > 0 &&
                CRect<int>::Overlaps(child.footprint, probe.rect))
                pick(index);
        }
    }
}

int CSpriteLayer::ErasePicked()
{
    std::sort(mErasing.begin(), mErasing.end());
    for (std::size_t index : mErasing)
        EraseChild(index);
    return mErasing.empty() ? -1 : static_cast<int>(mErasing.back());
}

int CSpriteLayer::EraseOverlapping(std::size_t end, const CRect<int>* seed)
{
    // Everything in front of the deepest layer before end goes (a layer may
    // draw anywhere), that layer and every one before it too; behind it,
    // the children over the seed and over those erased.
    std::vector<Entry>& children = Ordered();
    mErasing.clear();
    mProbes.clear();
    ++mWalkCount;
    std::size_t first = end;
    if (seed != nullptr) {
        const std::size_t layers = LayersBefore(end);
        first = layers > 0 ? mLayers[layers - 1] + 1 : 0;
    }
    for (std::size_t i = 0; i < first; ++i)
        if (children[i].isLayer || children[i].drawn)
            mErasing.push_back(i);
    if (seed != nullptr) {
        mProbes.push_back(Probe{*seed, end});
        PickOverlapping(first);
    }
    return ErasePicked();
}

int CSpriteLayer::EraseDownTo(std::size_t index)
{
    const Entry child = Ordered()[index];
    int deepest = -1;
    if (child.isLayer)
        deepest = EraseOverlapping(index, nullptr);
    else if (child.drawn)
        deepest = EraseOverlapping(index, &child.footprint);
    EraseChild(index);
    return deepest;
}

void CSpriteLayer::RedrawFromThreshold(CSprite* target, IPixel* screen)
{
    // The children the redraw visits are those from the deepest one within
    // the threshold to the front (the threshold falls to each visited
    // child's depth); of them, the ones to be drawn are the changes, all
    // waiting in mPending. First the erasing: everything drawn in front of
    // the deepest visited layer, and behind it whatever lies over a place
    // where a child waits to be drawn, or over one so erased.
    std::vector<Entry>& children = Ordered();
    const std::size_t visited = std::size_t(
        std::upper_bound(children.begin(), children.end(), mThreshold,
                         [](int depth, const Entry& child) { return depth < child.z; }) -
        children.begin());
    mErasing.clear();
    mProbes.clear();
    ++mWalkCount;
    const std::size_t layers = LayersBefore(visited);
    const std::size_t deepestLayer = layers > 0 ? mLayers[layers - 1] : 0;
    const std::size_t first = layers > 0 ? deepestLayer + 1 : 0;
    for (std::size_t i = 0; i < deepestLayer; ++i)
        if (!children[i].isLayer && children[i].drawn)
            mErasing.push_back(i);
    for (std::size_t index : mPending)
        if (index >= first && index < visited && !children[index].drawn &&
            !children[index].isLayer)
            mProbes.push_back(Probe{children[index].sprite->GetRect(), index});
    PickOverlapping(first);
    ErasePicked();

    // Then the drawing, from the back: the children waiting, and the layers.
    mDrawing.clear();
    for (std::size_t index : mPending)
        if (index < visited && !children[index].settled)
            mDrawing.push_back(index);
    mDrawing.insert(mDrawing.end(), mLayers.begin(), mLayers.begin() + std::ptrdiff_t(layers));
    std::sort(mDrawing.begin(), mDrawing.end(), std::greater<std::size_t>());
    mDrawing.erase(std::unique(mDrawing.begin(), mDrawing.end()), mDrawing.end());
    for (std::size_t index : mDrawing) {
        if (screen != nullptr)
            AddDirtyRects(children[index].sprite, screen);
        UpdateChild(index, target);
    }
    if (visited > 0)
        mThreshold = children.front().z;
    LowerThresholdPastFront();

    // The children drawn and settled no longer wait.
    std::size_t kept = 0;
    for (std::size_t index : mPending) {
        if (children[index].settled)
            children[index].pending = false;
        else
            mPending[kept++] = index;
    }
    mPending.resize(kept);
}

void CSpriteLayer::AddDirtyRects(const CSprite* child, IPixel* screen)
{
    const int count = child->GetDirtyRectCount();
    for (int i = 0; i < count; ++i)
        screen->AddDirtyRect(child->GetDirtyRect(i));
}

// ---------------------------------------------------------------------------
// Children coming, going and changing

void CSpriteLayer::InsertByZ(CSprite* sprite)
{
    const int z = sprite->GetZ();
    auto at = mChildren.begin();
    std::size_t index = 0;
    for (; at != mChildren.end() && (*at)->GetZ() < z; ++at)
        ++index;
    // It will be drawn under the children in front of it: those over its
    // place must be drawn again after it.
    const CRect<int> place = sprite->GetRect();
    EraseOverlapping(index, dynamic_cast<CSpriteLayer*>(sprite) != nullptr ? nullptr : &place);
    mChildren.insert(at, sprite);
    ChildInserted(index, sprite);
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
    const int at = IndexOf(sprite);
    if (at < 0) {
        EraseAll();
        if (!mChildren.empty())
            RaiseThreshold(mChildren.back()->GetZ());
        return;
    }
    const int deepest = EraseDownTo(std::size_t(at));
    if (deepest >= 0)
        RaiseThreshold(Ordered()[std::size_t(deepest)].sprite->GetZ());
    mChildren.remove(sprite);
    ChildRemoved(std::size_t(at));
}

void CSpriteLayer::HideChild(CSprite* sprite)
{
    Invalidate();
    const int at = IndexOf(sprite);
    if (at < 0) {
        EraseAll();
        if (!mChildren.empty())
            RaiseThreshold(mChildren.back()->GetZ());
    } else {
        // Hiding the front child, or one with nothing over it, raises the
        // threshold to the front child's depth.
        const int deepest = EraseDownTo(std::size_t(at));
        RaiseThreshold(Ordered()[std::size_t(std::max(deepest, 0))].sprite->GetZ());
        mChildren.remove(sprite);
        ChildRemoved(std::size_t(at));
    }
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
    const int at = IndexOf(sprite);
    if (at < 0) {
        EraseAll();
        mThreshold = mChildren.back()->GetZ();
        return;
    }
    EraseDownTo(std::size_t(at));
    RaiseThreshold(sprite->GetZ());
}

void CSpriteLayer::MarkDirtyFromZ(int z)
{
    Invalidate();
    if (mChildren.empty())
        return;
    const std::vector<Entry>& children = Ordered();
    CSprite* lastErased = nullptr;
    for (std::size_t i = 0; i < children.size() && children[i].z <= z; ++i) {
        EraseChild(i);
        lastErased = children[i].sprite;
    }
    RaiseThreshold(lastErased != nullptr ? lastErased->GetZ() : mChildren.front()->GetZ());
}

void CSpriteLayer::SortChildren()
{
    mChildren.sort([](const CSprite* a, const CSprite* b) { return a->GetZ() < b->GetZ(); });
    ChildrenChanged();
}

bool CSpriteLayer::Update(CSprite* target)
{
    if (mChildren.empty())
        return false;
    RedrawFromThreshold(target, nullptr);
    return true;
}

}  // namespace velk
