// A two-dimensional array with clamped coordinates. It covers x from 0 to
// width and y from 0 to height, both ends included, so an array of width w
// and height h has (w + 1) * (h + 1) cells:
//
//     index of (x, y) = y * (width + 1) + x
//
// Coordinates outside are pulled to the nearest edge: (50, -3) of a 10 x 11
// array is the cell (10, 0).
#ifndef VELK_UTILS_CONTAINERS_ARRAY2D_H
#define VELK_UTILS_CONTAINERS_ARRAY2D_H

#include <algorithm>
#include <cstddef>
#include <vector>

namespace velk {

template <class T>
class CArray2D
{
public:
    // Negative sizes count as 0 (one row or column).
    CArray2D(int width = 0, int height = 0)
        : mWidth(std::max(width, 0)),
          mHeight(std::max(height, 0)),
          mCellCount(CellsFor(mWidth, mHeight)),
          mCells(static_cast<std::size_t>(mCellCount))
    {
    }

    // The cell at the clamped (x, y).
    T& At(int x, int y) { return mCells[IndexOf(x, y)]; }
    const T& At(int x, int y) const { return mCells[IndexOf(x, y)]; }
    T& operator()(int x, int y) { return At(x, y); }
    const T& operator()(int x, int y) const { return At(x, y); }

    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    int GetCellCount() const { return mCellCount; }

    // Assigns value to every cell.
    void SetEverythingTo(const T& value) { std::fill(mCells.begin(), mCells.end(), value); }

    // Becomes the window of width w and height h whose corner (0, 0) was
    // (x0, y0): each new cell is a copy of the old cell at the clamped
    // position, so parts of the window outside the old array repeat its edge.
    void Resize(int x0, int y0, int w, int h)
    {
        w = std::max(w, 0);
        h = std::max(h, 0);
        std::vector<T> cells(static_cast<std::size_t>(CellsFor(w, h)));
        for (int y = 0; y <= h; ++y) {
            for (int x = 0; x <= w; ++x)
                cells[static_cast<std::size_t>(y * (w + 1) + x)] = At(x0 + x, y0 + y);
        }
        mCells.swap(cells);
        mWidth = w;
        mHeight = h;
        mCellCount = CellsFor(w, h);
    }

private:
    static int CellsFor(int width, int height) { return (width + 1) * (height + 1); }

    std::size_t IndexOf(int x, int y) const
    {
        x = std::clamp(x, 0, mWidth);
        y = std::clamp(y, 0, mHeight);
        return static_cast<std::size_t>(y * (mWidth + 1) + x);
    }

    int mWidth;
    int mHeight;
    int mCellCount;
    std::vector<T> mCells;
};

}  // namespace velk

#endif
