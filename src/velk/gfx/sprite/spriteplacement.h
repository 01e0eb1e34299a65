// Where a sprite's picture lands on the sprite it is drawn onto (the screen
// layer, or a layer's own image): the clipping that drawing, saving and
// restoring a background share. Rectangles only, no surfaces.
#ifndef VELK_GFX_SPRITE_SPRITEPLACEMENT_H
#define VELK_GFX_SPRITE_SPRITEPLACEMENT_H

#include "velk/utils/rect/rect.h"

namespace velk {

// Where a sprite rectangle lands in a target's image (dest) and which part
// of the sprite's image goes there (source):
//
//     target rect T            sprite rect R, partly left of T
//     +----------------+    +------+
//     |D               |    |Q  +--|---  the part of R inside T (and
//     |                |    |   |  |     inside the scroll rect S, when
//     +----------------+    +------+     there is one) is all that is blitted
//
// dest is in the target image's coordinates, source in the sprite's (a
// background buffer has the sprite's layout). The far edge of source is not
// cut at the target's edge: the blit is as large as the smaller of the two.
struct CSpritePlacement
{
    CRect<int> dest;
    CRect<int> source;
};

// The placement of rect on a target whose rect is target, clipped to scroll
// (in the target's coordinates; null: none). A rect that misses the scroll
// rect gives sizes of 0. Rects may hold any ints: the sums are made in 64
// bits and what comes out is clamped to the int range.
CSpritePlacement PlaceSprite(const CRect<int>& rect, const CRect<int>& target,
                             const CRect<int>* scroll);

// The same cut to area (in the coordinates of rect and target): dest is the
// part of the placement inside area, source the matching part of the
// sprite's image. Sizes of 0 or below when nothing of area is drawn.
CSpritePlacement PlaceSpritePart(const CRect<int>& rect, const CRect<int>& target,
                                 const CRect<int>* scroll, const CRect<int>& area);

// Whether inner lies completely within outer; the edges may coincide.
bool RectLiesWithin(const CRect<int>& outer, const CRect<int>& inner);

// The part of rect that a scroll rect (null: none) lets through, as drawing
// clips it; all zeros when nothing is.
CRect<int> ShownPart(const CRect<int>& rect, const CRect<int>* scroll);

}  // namespace velk

#endif
