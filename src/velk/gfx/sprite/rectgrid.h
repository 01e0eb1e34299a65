// CRectGrid: a coarse grid of cells laid over an area (a layer's target)
// that lists rectangles by id under every cell they touch, so that the ids
// whose rectangles overlap a given one are found by looking at the few
// cells it touches instead of at every rectangle. Depends only on CRect.
//
//     area.x                                 cells along the edges also
//       +--------+--------+--------+         hold what lies beyond them:
//       | (0,0)  | (1,0)  | (2,0)  |         a rectangle left of the area
//       +--------+--------+--------+         is listed in column 0, one
//       | (0,1)  | (1,1)  | (2,1)  |         below it in the last row
//       +--------+--------+--------+
//
// A rectangle without area (w or h not above 0) is listed nowhere and
// overlaps nothing; coordinates may be anything in the int range. Ids are
// small integers chosen by the caller, who also remembers the rectangle
// each was listed with.
#ifndef VELK_GFX_SPRITE_RECTGRID_H
#define VELK_GFX_SPRITE_RECTGRID_H

#include <algorithm>
#include <cstdint>
#include <vector>

#include "velk/utils/rect/rect.h"

namespace velk {

class CRectGrid
{
public:
    // Cells are squares of a power of two pixels, at least this large, and
    // as large as it takes to cover the area with kMaximumCells across and
    // down.
    static constexpr int kMinimumCellShift = 5;  // 32 pixels
    static constexpr int kMaximumCells = 64;

    // One cell over an empty area.
    CRectGrid();

    // Lays the cells over area (one cell when it has no area) and forgets
    // every listed id.
    void Reset(const CRect<int>& area);
    const CRect<int>& GetArea() const { return mArea; }
    int GetColumns() const { return mColumns; }
    int GetRows() const { return mRows; }

    // Lists id with rect under each cell rect touches.
    void Insert(std::uint32_t id, const CRect<int>& rect);
    // Takes id out of the cells of rect, the rectangle it was listed with.
    void Remove(std::uint32_t id, const CRect<int>& rect);
    // Renumbers: every listed id from first on moves by delta (ids below
    // first stay), as when an id is made or dropped among ids in order.
    void ShiftIds(std::uint32_t first, int delta);

    // Calls visit(id) once for each listed id from first up to (not
    // including) end whose rectangle overlaps rect (shares a pixel with it,
    // as CRect::Overlaps tells). visit must not change the grid.
    template <class Visit>
    void ForEachOverlapping(const CRect<int>& rect, std::uint32_t first, std::uint32_t end,
                            Visit&& visit) const
    {
        if (rect.w <= 0 || rect.h <= 0 || first >= end)
            return;
        const Edges edges = EdgesOf(rect);
        const Span columns = ColumnsOf(rect);
        const Span rows = RowsOf(rect);
        for (int row = rows.first; row <= rows.last; ++row)
            for (int column = columns.first; column <= columns.last; ++column)
                for (const Listed& listed : mCells[std::size_t(row * mColumns + column)]) {
                    if (listed.id >= end)
                        break;  // the cell's ids ascend
                    if (!Hits(listed, first, end, edges))
                        continue;
                    // A pair is reported in the cell of the top left corner
                    // of what they share, which both touch: once.
                    const int left = std::max(listed.edges.left, edges.left);
                    const int top = std::max(listed.edges.top, edges.top);
                    if (ColumnOf(left) == column && RowOf(top) == row)
                        visit(listed.id);
                }
        for (const Listed& listed : mLarge)
            if (Hits(listed, first, end, edges))
                visit(listed.id);
    }

private:
    // A rectangle as the columns and rows it covers: left to right and top
    // to bottom, both ends inside. Ends beyond the int range are cut to it:
    // no rectangle in int coordinates reaches past them.
    struct Edges
    {
        int left;
        int top;
        int right;
        int bottom;
    };
    struct Listed
    {
        Edges edges;
        std::uint32_t id;
    };

    // Whether listed is in the range of ids and overlaps edges; no branch,
    // as sprites are looked at by the thousand.
    static bool Hits(const Listed& listed, std::uint32_t first, std::uint32_t end,
                     const Edges& edges)
    {
        return (listed.id >= first) & (listed.id < end) & (listed.edges.left <= edges.right) &
               (edges.left <= listed.edges.right) & (listed.edges.top <= edges.bottom) &
               (edges.top <= listed.edges.bottom);
    }
    // Of a rectangle with area.
    static Edges EdgesOf(const CRect<int>& rect)
    {
        return Edges{rect.x, rect.y, ClampToInt(static_cast<long long>(rect.x) + rect.w - 1),
                     ClampToInt(static_cast<long long>(rect.y) + rect.h - 1)};
    }
    struct Span
    {
        int first;
        int last;
    };

    // The column (or row) of a coordinate: the cells before the first and
    // after the last take what lies beyond the area.
    int ColumnOf(long long x) const { return CellOf(x, mArea.x, mColumns); }
    int RowOf(long long y) const { return CellOf(y, mArea.y, mRows); }
    int CellOf(long long coordinate, int origin, int count) const
    {
        const long long offset = coordinate - origin;
        if (offset < 0)
            return 0;
        const long long cell = offset >> mCellShift;
        return cell < count ? static_cast<int>(cell) : count - 1;
    }
    // The columns (rows) a rectangle with area touches.
    Span ColumnsOf(const CRect<int>& rect) const
    {
        return Span{ColumnOf(rect.x), ColumnOf(static_cast<long long>(rect.x) + rect.w - 1)};
    }
    Span RowsOf(const CRect<int>& rect) const
    {
        return Span{RowOf(rect.y), RowOf(static_cast<long long>(rect.y) + rect.h - 1)};
    }

    CRect<int> mArea;
    int mCellShift = kMinimumCellShift;
    int mColumns = 1;
    int mRows = 1;
    // Rectangles over more than this many cells (backgrounds, whole
    // screens) are not listed in cells but apart, and looked at by every
    // search.
    static constexpr long long kLargeCells = 16;
    bool IsLarge(const Span& columns, const Span& rows) const
    {
        return static_cast<long long>(columns.last - columns.first + 1) *
                   (rows.last - rows.first + 1) >
               kLargeCells;
    }

    std::vector<std::vector<Listed>> mCells;  // row by row
    std::vector<Listed> mLarge;
};

}  // namespace velk

#endif
