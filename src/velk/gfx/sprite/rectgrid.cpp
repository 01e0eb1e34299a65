// The grid of cells that lists rectangles by the cells they touch.
#include "velk/gfx/sprite/rectgrid.h"

#include <algorithm>
#include <iterator>

namespace velk {

// Files each rectangle under the cells it touches, or once in mLarge when it spans more than 16
// cells. Insert and Remove both work out the place from the rectangle and the current cell layout,
// so Remove needs the same rectangle that was inserted, with no Reset in between. Cell lists stay
// ascending by id, which lets ForEachOverlapping stop early; mLarge is in no set order and is
// scanned whole.
CRectGrid::CRectGrid()
{
    Reset(CRect<int>());
}

void CRectGrid::Reset(const CRect<int>& area)
{
    mArea = area;
    const long long longest = std::max<long long>({area.w, area.h, 1});
    mCellShift = kMinimumCellShift;
    // Doubles the cell side until 64 cells span the longer side: 3000 pixels exceed 64 * 32 =
    // 2048, so the shift becomes 6 and countFor(3000) gives (2999 >> 6) + 1 = 47.
    while ((static_cast<long long>(kMaximumCells) << mCellShift) < longest)
        ++mCellShift;
    const auto countFor = [this](int length) {
        if (length <= 0)
            return 1;
        return static_cast<int>(((static_cast<long long>(length) - 1) >> mCellShift) + 1);
    };
    mColumns = countFor(area.w);
    mRows = countFor(area.h);
    mCells.resize(std::size_t(mColumns) * std::size_t(mRows));
    // resize keeps the contents of the cells that remain, so old ids must be cleared here.
    for (std::vector<Listed>& cell : mCells)
        cell.clear();
    mLarge.clear();
}

void CRectGrid::Insert(std::uint32_t id, const CRect<int>& rect)
{
    if (rect.w <= 0 || rect.h <= 0)
        return;
    const Span columns = ColumnsOf(rect);
    const Span rows = RowsOf(rect);
    const Listed listed{EdgesOf(rect), id};
    if (IsLarge(columns, rows)) {
        mLarge.push_back(listed);
        return;
    }
    // Each cell keeps its ids in ascending order, so that a search for ids
    // below some end stops at the first beyond it.
    for (int row = rows.first; row <= rows.last; ++row)
        for (int column = columns.first; column <= columns.last; ++column) {
            std::vector<Listed>& cell = mCells[std::size_t(row * mColumns + column)];
            auto at = cell.end();
            while (at != cell.begin() && std::prev(at)->id > id)
                --at;
            cell.insert(at, listed);
        }
}

void CRectGrid::Remove(std::uint32_t id, const CRect<int>& rect)
{
    if (rect.w <= 0 || rect.h <= 0)
        return;
    const auto removeFrom = [id](std::vector<Listed>& list) {
        auto at = std::find_if(list.begin(), list.end(),
                               [id](const Listed& listed) { return listed.id == id; });
        if (at != list.end())
            list.erase(at);  // the order of the others kept
    };
    const Span columns = ColumnsOf(rect);
    const Span rows = RowsOf(rect);
    if (IsLarge(columns, rows)) {
        removeFrom(mLarge);
        return;
    }
    for (int row = rows.first; row <= rows.last; ++row)
        for (int column = columns.first; column <= columns.last; ++column)
            removeFrom(mCells[std::size_t(row * mColumns + column)]);
}

// A negative delta keeps the cells ascending only when the ids it moves onto are already gone:
// after id 5 is removed, ShiftIds(6, -1) turns 6 into 5.
void CRectGrid::ShiftIds(std::uint32_t first, int delta)
{
    const auto shift = [first, delta](std::vector<Listed>& list) {
        for (Listed& listed : list)
            if (listed.id >= first)
                listed.id = static_cast<std::uint32_t>(static_cast<long long>(listed.id) + delta);
    };
    for (std::vector<Listed>& cell : mCells)
        shift(cell);
    shift(mLarge);
}

}  // namespace velk
