// Rectangles and points of the graphics code. A rectangle {x, y, w, h} covers
// the columns x .. x+w-1 and the rows y .. y+h-1:
//
//     (x,y) +-------+
//           |       | h      the right and bottom edges lie outside
//           +-------+
//               w
//
// Overlap, clear and clip work on the rectangles the dirty-rectangle drawing
// collects. Comparisons are made in a wider type, so no sum overflows.
#ifndef VELK_UTILS_RECT_RECT_H
#define VELK_UTILS_RECT_RECT_H

#include <algorithm>
#include <limits>
#include <type_traits>

namespace velk {

// value clamped to the int range: coordinates summed in a wider type come
// back to int with it.
inline int ClampToInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

namespace detail {
// Sums and differences of coordinates are compared in this type.
template <class T>
using RectWide = std::common_type_t<T, long long>;
}  // namespace detail

template <class T>
struct CPoint
{
    CPoint() = default;
    CPoint(T px, T py) : x(px), y(py) {}

    bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const CPoint& o) const { return !(*this == o); }

    T x = 0;
    T y = 0;
};

template <class T>
struct CRect
{
    CRect() = default;
    CRect(T rx, T ry, T rw, T rh) : x(rx), y(ry), w(rw), h(rh) {}

    bool operator==(const CRect& o) const
    {
        return x == o.x && y == o.y && w == o.w && h == o.h;
    }
    bool operator!=(const CRect& o) const { return !(*this == o); }

    // True when a and b share at least one cell; rectangles that only touch
    // at an edge or a corner do not overlap.
    static bool Overlaps(const CRect& a, const CRect& b)
    {
        return Wide(a.x) > Wide(b.x) - a.w && Wide(a.x) < Wide(b.x) + b.w &&
               Wide(a.y) > Wide(b.y) - a.h && Wide(a.y) < Wide(b.y) + b.h;
    }

    // Sets all four values to 0.
    static void Clear(CRect& r) { r = CRect(); }

    // The smallest rectangle holding a and b. A rectangle without cells (w
    // or h not above 0) adds nothing; two of them give {0, 0, 0, 0}. A
    // width or height beyond what T holds is cut to its largest value.
    static CRect Enclosing(const CRect& a, const CRect& b)
    {
        const bool aHasCells = a.w > 0 && a.h > 0;
        const bool bHasCells = b.w > 0 && b.h > 0;
        if (!aHasCells || !bHasCells)
            return aHasCells ? a : bHasCells ? b : CRect();
        const T left = a.x < b.x ? a.x : b.x;
        const T top = a.y < b.y ? a.y : b.y;
        const auto right = Wide(a.x) + a.w > Wide(b.x) + b.w ? Wide(a.x) + a.w : Wide(b.x) + b.w;
        const auto bottom = Wide(a.y) + a.h > Wide(b.y) + b.h ? Wide(a.y) + a.h : Wide(b.y) + b.h;
        const auto largest = static_cast<decltype(right)>(std::numeric_limits<T>::max());
        return CRect(left, top, static_cast<T>(std::min(right - left, largest)),
                     static_cast<T>(std::min(bottom - top, largest)));
    }

    // Clips a to b: a becomes the common part, or {0, 0, 0, 0} when the two
    // do not overlap.
    static void Intersect(CRect& a, const CRect& b)
    {
        if (!Overlaps(a, b)) {
            Clear(a);
            return;
        }
        if (a.x < b.x) {
            a.w += a.x - b.x;
            a.x = b.x;
        }
        if (a.y < b.y) {
            a.h += a.y - b.y;
            a.y = b.y;
        }
        if (Wide(a.y) + a.h > Wide(b.y) + b.h)
            a.h = static_cast<T>(Wide(b.y) + b.h - a.y);
        if (Wide(a.x) + a.w > Wide(b.x) + b.w)
            a.w = static_cast<T>(Wide(b.x) + b.w - a.x);
    }

    T x = 0;
    T y = 0;
    T w = 0;
    T h = 0;

private:
    static detail::RectWide<T> Wide(T v) { return v; }
};

// The rectangle with each value clamped to the int range: rectangles worked
// out in a wider type come back to int with it.
inline CRect<int> ClampToInt(const CRect<long long>& rect)
{
    return CRect<int>(ClampToInt(rect.x), ClampToInt(rect.y), ClampToInt(rect.w),
                      ClampToInt(rect.h));
}

// One axis of a copy from a source span to a destination span: when the
// destination's start lies before edge it moves up to edge, both sizes lose
// as much and the source's start moves on with it, so the copy begins at
// the edge with the pixels that belong there. A start at or behind edge
// stays.
template <class T>
void CutStartBefore(T edge, T& start, T& size, T& sourceStart, T& sourceSize)
{
    if (start >= edge)
        return;
    const T cut = edge - start;
    start = edge;
    size -= cut;
    sourceStart += cut;
    sourceSize -= cut;
}

// True when x <= px < x + w and y <= py < y + h: the left and top edges belong
// to the rectangle, the right and bottom ones do not, and a rectangle of width
// or height 0 contains nothing.
template <class T>
bool IsPointInsideRect(const CRect<T>& r, T px, T py)
{
    using W = detail::RectWide<T>;
    return r.x <= px && W(px) < W(r.x) + r.w && r.y <= py && W(py) < W(r.y) + r.h;
}

}  // namespace velk

#endif
