// CWindowWidget: a window made of four children, from the head of its list:
//
//     +--+------------------------[max][x]--+   frame: 2 pixels, resizes
//     |  | title bar (drag: move, click:     |   title bar: 20 high at y + 2
//     |  |  to front, double click: max)    |
//     |  +-----------------------------------+
//     |  | client area (new children go here)|   x + 2, y + 22,
//     |  |                                   |   w - 4, h - 24
//     +--+-----------------------------------+
//
// Dragging the frame resizes the window (never below 100 x 50), a close
// click only marks it closed: its owner polls IsClosed and deletes it. A
// maximised window covers its parent, scales with it and cannot be resized
// by its edges. The parts are children, owned through the children list.
#ifndef VELK_UI_WINDOWWIDGET_H
#define VELK_UI_WINDOWWIDGET_H

#include <string>

#include "velk/ui/widget.h"

namespace velk::ui {

class CButtonWidget;

class CWindowWidget : public CWidget
{
public:
    // Edge flags of GetResizeEdges.
    enum Edge
    {
        kEdgeLeft = 1,
        kEdgeRight = 2,
        kEdgeTop = 4,
        kEdgeBottom = 8,
    };

    CWindowWidget();
    CWindowWidget(CWidget* parent, CRect<int> rect, bool relative, std::string name,
                  std::string backgroundFile);

    // Where the window's contents go; owned by the window.
    virtual CWidget* GetClient() { return mClient; }

    // A button down first brings the window to the front.
    void OnEvent(IEvent& event) override;
    // Edge resizing and the resize cursors.
    void OnMouseEvent(CMouseEvent& event) override;

    bool IsClosed() const { return mClosed; }
    void Close() { mClosed = true; }
    bool IsMaximised() const { return mMaximised; }
    bool IsResizable() const { return mResizable; }
    // Covers the parent, or goes back to the rect it had before.
    void ToggleMaximize();
    void OnTitleClick();
    void OnTitleDrag(int dx, int dy);
    // The edges under a point: within 3 pixels of an edge, widened to a
    // corner within 20 pixels of it; 0 off the edges or outside.
    int GetResizeEdges(int x, int y) const;
    // 6 horizontal, 7 vertical, 8 top-left/bottom-right, 9 top-right/
    // bottom-left, 0 off the edges.
    int GetResizeCursor(int x, int y) const;
    // Moves the given edges to (x, y), the pointer plus the resize offset.
    void ResizeByEdges(int edges, int x, int y);

    CButtonWidget* GetTitleBar() const { return mTitleBar; }
    CButtonWidget* GetMaximiseButton() const { return mMaximiseButton; }
    CButtonWidget* GetCloseButton() const { return mCloseButton; }

    static constexpr int kMinimumWidth = 100;
    static constexpr int kMinimumHeight = 50;

private:
    void CreateParts();
    void RestoreCursor(CMouseEvent& event);

    CButtonWidget* mMaximiseButton = nullptr;  // owned as children
    CButtonWidget* mCloseButton = nullptr;
    CButtonWidget* mTitleBar = nullptr;
    CWidget* mClient = nullptr;
    bool mClosed = false;
    bool mResizable = true;
    bool mMaximised = false;
    CRect<int> mSavedRect;
    int mResizeEdges = 0;
    int mResizeButtons = 1;
    bool mResizing = false;
    int mResizeOffsetX = 0;
    int mResizeOffsetY = 0;
    bool mCursorChanged = false;
    int mMinimumWidth = kMinimumWidth;
    int mMinimumHeight = kMinimumHeight;
};

}  // namespace velk::ui

#endif
