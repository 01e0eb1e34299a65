// Sprite layers: depth-ordered children, erase-on-change of the children
// whose pictures overlap the change, and the per-frame redraw from the
// threshold to the front.
#include "velk/gfx/sprite/spritelayer.h"

#include <algorithm>

#include "velk/gfx/surface/pixel.h"

namespace velk {

namespace {

bool HasArea(const CRect<int>& rect)
{
    return rect.w > 0 && rect.h > 0;
}

}  // namespace

// Places on the target that changed or are about to: rectangles with their
// bounding box, or everything at once.
class CSpriteLayer::Region
{
public:
    void Add(const CRect<int>& rect)
    {
        if (!HasArea(rect))
            return;
        mBounds = CRect<int>::Enclosing(mBounds, rect);
        mRects.push_back(rect);
    }
    void AddEverything() { mEverything = true; }
    // The box around the rectangles (no area when there are none).
    CRect<int> Bounds() const { return mBounds; }

    bool Overlaps(const CRect<int>& rect) const
    {
        if (mEverything)
            return true;
        if (!HasArea(mBounds) || !HasArea(rect) || !CRect<int>::Overlaps(mBounds, rect))
            return false;
        for (const CRect<int>& part : mRects)
            if (CRect<int>::Overlaps(part, rect))
                return true;
        return false;
    }

private:
    std::vector<CRect<int>> mRects;
    CRect<int> mBounds;
    bool mEverything = false;
};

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
// The children as an array

std::vector<CSpriteLayer::Entry>& CSpriteLayer::Ordered()
{
    if (mOrderedStale) {
        mOrdered.clear();
        for (CSprite* child : mChildren) {
            const bool drawn = !child->MustDraw();
            mOrdered.push_back(Entry{child, child->GetZ(),
                                     dynamic_cast<CSpriteLayer*>(child) != nullptr, drawn,
                                     drawn && child->GetDirtyRectCount() == 0,
                                     drawn ? FootprintOf(child) : CRect<int>()});
        }
        mBlocks.assign((mOrdered.size() + kBlockSize - 1) / kBlockSize, Block());
        mOrderedStale = false;
    }
    return mOrdered;
}

const CSpriteLayer::Block& CSpriteLayer::BlockAt(std::size_t index)
{
    Block& block = mBlocks[index / kBlockSize];
    if (block.stale) {
        Region box;
        block = Block();
        const std::size_t first = index / kBlockSize * kBlockSize;
        const std::size_t end = std::min(first + kBlockSize, mOrdered.size());
        for (std::size_t i = first; i < end; ++i) {
            const Entry& child = mOrdered[i];
            block.hasLayer = block.hasLayer || child.isLayer;
            block.hasUndrawn = block.hasUndrawn || !child.drawn;
            if (child.drawn && !child.isLayer)
                box.Add(child.footprint);
        }
        block.box = box.Bounds();
        block.stale = false;
    }
    return block;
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
    Entry& child = Ordered()[index];
    child.sprite->Erase(mTarget);
    child.drawn = !child.sprite->MustDraw();
    child.settled = false;
    mBlocks[index / kBlockSize].hasUndrawn = true;
}

void CSpriteLayer::UpdateChild(std::size_t index, CSprite* target)
{
    Entry& child = Ordered()[index];
    const bool wasDrawn = child.drawn;
    const CRect<int> wasAt = child.footprint;
    child.sprite->Update(target);
    child.drawn = !child.sprite->MustDraw();
    child.settled = child.drawn && child.sprite->GetDirtyRectCount() == 0;
    if (child.drawn)
        child.footprint = FootprintOf(child.sprite);
    if (child.drawn != wasDrawn || child.footprint != wasAt)
        mBlocks[index / kBlockSize].stale = true;
}

// ---------------------------------------------------------------------------
// Erasing

void CSpriteLayer::EraseAll()
{
    const std::size_t count = Ordered().size();
    for (std::size_t i = 0; i < count; ++i)
        EraseChild(i);
}

int CSpriteLayer::EraseOverlapping(std::size_t end, Region& region)
{
    // Back to front to find them (a child over an erased one must go too),
    // then front to back to erase them, each after those over it. A run
    // with no layer and nothing drawn over the region adds nothing to it.
    std::vector<Entry>& children = Ordered();
    mErasing.clear();
    for (std::size_t i = end; i > 0;) {
        const Block& block = BlockAt(i - 1);
        const std::size_t first = (i - 1) / kBlockSize * kBlockSize;
        if (!block.hasLayer && !region.Overlaps(block.box)) {
            i = first;
            continue;
        }
        for (; i > first; --i) {
            const Entry& child = children[i - 1];
            if (child.isLayer) {
                mErasing.push_back(i - 1);
                region.AddEverything();
            } else if (child.drawn && region.Overlaps(child.footprint)) {
                mErasing.push_back(i - 1);
                region.Add(child.footprint);
            }
        }
    }
    const int deepest = mErasing.empty() ? -1 : static_cast<int>(mErasing.front());
    for (auto at = mErasing.rbegin(); at != mErasing.rend(); ++at)
        EraseChild(*at);
    return deepest;
}

int CSpriteLayer::EraseDownTo(std::size_t index)
{
    const Entry child = Ordered()[index];
    int deepest = -1;
    if (child.isLayer || child.drawn) {
        Region region;
        if (child.isLayer)
            region.AddEverything();
        else
            region.Add(child.footprint);
        deepest = EraseOverlapping(index, region);
    }
    EraseChild(index);
    return deepest;
}

void CSpriteLayer::RedrawFromThreshold(CSprite* target, IPixel* screen)
{
    // The children the redraw visits are those from the deepest one within
    // the threshold to the front (the threshold falls to each visited
    // child's depth); of them, the ones to be drawn are the changes. First
    // the erasing: a run with no layer, every child drawn and nothing over
    // the region adds nothing to it.
    std::vector<Entry>& children = Ordered();
    std::size_t visited = children.size();
    while (visited > 0 && children[visited - 1].z > mThreshold)
        --visited;
    Region region;
    mErasing.clear();
    for (std::size_t i = visited; i > 0;) {
        const Block& block = BlockAt(i - 1);
        const std::size_t first = (i - 1) / kBlockSize * kBlockSize;
        if (!block.hasLayer && !block.hasUndrawn && !region.Overlaps(block.box)) {
            i = first;
            continue;
        }
        for (; i > first; --i) {
            const Entry& child = children[i - 1];
            if (child.isLayer) {
                region.AddEverything();
            } else if (!child.drawn) {
                region.Add(child.sprite->GetRect());
            } else if (region.Overlaps(child.footprint)) {
                mErasing.push_back(i - 1);
                region.Add(child.footprint);
            }
        }
    }
    for (auto at = mErasing.rbegin(); at != mErasing.rend(); ++at)
        EraseChild(*at);

    // Then the drawing, from the back.
    for (std::size_t i = visited; i-- > 0;) {
        if (!children[i].settled || children[i].isLayer) {
            if (screen != nullptr)
                AddDirtyRects(children[i].sprite, screen);
            UpdateChild(i, target);
        }
        mThreshold = children[i].z;
    }
    LowerThresholdPastFront();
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
    Region region;
    if (dynamic_cast<CSpriteLayer*>(sprite) != nullptr)
        region.AddEverything();
    else
        region.Add(sprite->GetRect());
    EraseOverlapping(index, region);
    mChildren.insert(at, sprite);
    ChildrenChanged();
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
    ChildrenChanged();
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
        ChildrenChanged();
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
