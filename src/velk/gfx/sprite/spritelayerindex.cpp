// A sprite layer's index of its children: the array in list order with
// what each left on the target, the grid of where the drawn ones lie, the
// layers among them and the children waiting to be drawn, kept up to date
// as children come, go, are erased and drawn.
#include "velk/gfx/sprite/spritelayer.h"

#include <algorithm>

namespace velk {

CRect<int> CSpriteLayer::TargetArea() const
{
    return mTarget != nullptr ? mTarget->GetRect() : CRect<int>();
}

CSpriteLayer::Entry CSpriteLayer::EntryOf(CSprite* child)
{
    Entry entry;
    entry.sprite = child;
    entry.z = child->GetZ();
    entry.isLayer = dynamic_cast<CSpriteLayer*>(child) != nullptr;
    entry.drawn = !child->MustDraw();
    entry.settled = entry.drawn && child->GetDirtyRectCount() == 0;
    if (entry.drawn)
        entry.footprint = FootprintOf(child);
    return entry;
}

std::vector<CSpriteLayer::Entry>& CSpriteLayer::Ordered()
{
    // The grid covers the target's rectangle: when that changes, a grid in
    // use is made again. A layer of few children keeps its grid empty.
    const CRect<int> area = TargetArea();
    if (mOrderedStale || (mGridInUse && area != mGrid.GetArea())) {
        mOrdered.clear();
        mLayers.clear();
        mPending.clear();
        mGridInUse = mChildren.size() > kFewChildren;
        mGrid.Reset(mGridInUse ? area : CRect<int>());
        for (CSprite* child : mChildren) {
            mOrdered.push_back(EntryOf(child));
            const Entry& entry = mOrdered.back();
            const std::size_t index = mOrdered.size() - 1;
            if (entry.isLayer)
                mLayers.push_back(index);
            else if (entry.drawn)
                ListInGrid(index);
            if (!entry.settled)
                MarkPending(index);
        }
        mOrderedStale = false;
    }
    return mOrdered;
}

void CSpriteLayer::ShiftIndices(std::size_t first, int delta)
{
    for (std::vector<std::size_t>* indices : {&mLayers, &mPending})
        for (std::size_t& index : *indices)
            if (index >= first)
                index = std::size_t(static_cast<long long>(index) + delta);
    if (mGridInUse)
        mGrid.ShiftIds(static_cast<std::uint32_t>(first), delta);
}

void CSpriteLayer::ChildInserted(std::size_t index, CSprite* sprite)
{
    // Beyond a few children the grid is made, with the array.
    if (mOrderedStale || index > mOrdered.size() || mOrdered.size() + 1 != mChildren.size() ||
        (!mGridInUse && mChildren.size() > kFewChildren)) {
        ChildrenChanged();
        return;
    }
    ShiftIndices(index, 1);
    mOrdered.insert(mOrdered.begin() + std::ptrdiff_t(index), EntryOf(sprite));
    const Entry& entry = mOrdered[index];
    if (entry.isLayer)
        mLayers.insert(std::lower_bound(mLayers.begin(), mLayers.end(), index), index);
    else if (entry.drawn)
        ListInGrid(index);
    if (!entry.settled)
        MarkPending(index);
}

void CSpriteLayer::ChildRemoved(std::size_t index)
{
    if (mOrderedStale || index >= mOrdered.size() || mOrdered.size() != mChildren.size() + 1) {
        ChildrenChanged();
        return;
    }
    const Entry& entry = mOrdered[index];
    if (entry.isListed)
        mGrid.Remove(static_cast<std::uint32_t>(index), entry.listed);
    for (std::vector<std::size_t>* indices : {&mLayers, &mPending})
        indices->erase(std::remove(indices->begin(), indices->end(), index), indices->end());
    mOrdered.erase(mOrdered.begin() + std::ptrdiff_t(index));
    ShiftIndices(index + 1, -1);
}

void CSpriteLayer::ListInGrid(std::size_t index)
{
    if (!mGridInUse)
        return;
    Entry& child = mOrdered[index];
    if (child.isListed && child.listed == child.footprint)
        return;
    const auto id = static_cast<std::uint32_t>(index);
    if (child.isListed)
        mGrid.Remove(id, child.listed);
    mGrid.Insert(id, child.footprint);
    child.listed = child.footprint;
    child.isListed = true;
}

void CSpriteLayer::MarkPending(std::size_t index)
{
    Entry& child = mOrdered[index];
    if (!child.pending) {
        child.pending = true;
        mPending.push_back(index);
    }
}

std::size_t CSpriteLayer::LayersBefore(std::size_t end) const
{
    return std::size_t(std::lower_bound(mLayers.begin(), mLayers.end(), end) - mLayers.begin());
}

int CSpriteLayer::IndexOf(const CSprite* sprite)
{
    // Among the children of its depth (they are sorted by depth), else
    // anywhere.
    const std::vector<Entry>& children = Ordered();
    const int z = sprite->GetZ();
    auto at = std::lower_bound(children.begin(), children.end(), z,
                               [](const Entry& child, int depth) { return child.z < depth; });
    for (; at != children.end() && at->z == z; ++at)
        if (at->sprite == sprite)
            return static_cast<int>(at - children.begin());
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i].sprite == sprite)
            return static_cast<int>(i);
    return -1;
}

void CSpriteLayer::EraseChild(std::size_t index)
{
    Entry& child = mOrdered[index];
    child.sprite->Erase(mTarget);
    child.drawn = !child.sprite->MustDraw();
    child.settled = false;
    MarkPending(index);
}

void CSpriteLayer::UpdateChild(std::size_t index, CSprite* target)
{
    Entry& child = mOrdered[index];
    child.sprite->Update(target);
    child.drawn = !child.sprite->MustDraw();
    child.settled = child.drawn && child.sprite->GetDirtyRectCount() == 0;
    if (child.drawn) {
        child.footprint = FootprintOf(child.sprite);
        if (!child.isLayer)
            ListInGrid(index);
    }
    if (!child.settled)
        MarkPending(index);
}

}  // namespace velk
