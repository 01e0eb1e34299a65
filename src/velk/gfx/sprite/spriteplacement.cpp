// Sprite placement: the clipping steps of drawing in 64-bit sums.
#include "velk/gfx/sprite/spriteplacement.h"

namespace velk {

namespace {

using Wide = long long;

}  // namespace

CSpritePlacement PlaceSprite(const CRect<int>& rect, const CRect<int>& target,
                             const CRect<int>* scroll)
{
    // Taking off the target's position gives coordinates in its image. With 64-bit terms neither
    // this nor the edge sums below can overflow.
    CRect<Wide> d(Wide(rect.x) - target.x, Wide(rect.y) - target.y, rect.w, rect.h);
    CRect<Wide> q(0, 0, rect.w, rect.h);
    CutStartBefore<Wide>(0, d.x, d.w, q.x, q.w);
    CutStartBefore<Wide>(0, d.y, d.h, q.y, q.h);
    // Only d is cut at the target's far edge. With target.w 100, a rect at 80 that is 50 wide
    // gives d.w 20 while q.w stays 50. One starting at 120 gives d.w -20, so sizes below 0 also
    // mean nothing to draw.
    if (d.x + d.w > target.w)
        d.w = target.w - d.x;
    if (d.y + d.h > target.h)
        d.h = target.h - d.y;
    if (scroll != nullptr && !CRect<int>::Overlaps(rect, *scroll)) {
        d.w = d.h = q.w = q.h = 0;
    } else if (scroll != nullptr) {
        const CRect<Wide> s(scroll->x, scroll->y, scroll->w, scroll->h);
        CutStartBefore<Wide>(s.x, d.x, d.w, q.x, q.w);
        CutStartBefore<Wide>(s.y, d.y, d.h, q.y, q.h);
        // At the scroll rect's far edge both sizes are set together.
        if (d.x + d.w > s.x + s.w)
            d.w = q.w = s.x + s.w - d.x;
        if (d.y + d.h > s.y + s.h)
            d.h = q.h = s.y + s.h - d.y;
    }
    return CSpritePlacement{ClampToInt(d), ClampToInt(q)};
}

CSpritePlacement PlaceSpritePart(const CRect<int>& rect, const CRect<int>& target,
                                 const CRect<int>* scroll, const CRect<int>& area)
{
    const CSpritePlacement whole = PlaceSprite(rect, target, scroll);
    CRect<int> part = whole.dest;
    CRect<int>::Intersect(part, ClampToInt(CRect<Wide>(Wide(area.x) - target.x,
                                                       Wide(area.y) - target.y, area.w, area.h)));
    // The source start moves as far as area moved the dest start: dest 10 to 25 turns source 5
    // into 20. The size is part's, so unlike in PlaceSprite the source ends at the target's far
    // edge too.
    const CRect<int> source =
        ClampToInt(CRect<Wide>(Wide(whole.source.x) + part.x - whole.dest.x,
                               Wide(whole.source.y) + part.y - whole.dest.y, part.w, part.h));
    return CSpritePlacement{part, source};
}

bool RectLiesWithin(const CRect<int>& outer, const CRect<int>& inner)
{
    // Widened because x + w near the int limit would overflow.
    return inner.x >= outer.x && inner.y >= outer.y &&
           Wide(inner.x) + inner.w <= Wide(outer.x) + outer.w &&
           Wide(inner.y) + inner.h <= Wide(outer.y) + outer.h;
}

CRect<int> ShownPart(const CRect<int>& rect, const CRect<int>* scroll)
{
    CRect<int> shown = rect;
    if (scroll != nullptr)
        CRect<int>::Intersect(shown, *scroll);
    return shown;
}

}  // namespace velk
