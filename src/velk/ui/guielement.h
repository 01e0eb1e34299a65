// CGuiElement: makes a sprite draggable with the left mouse button. The
// element wraps a visual sprite (owned) and sits with the mouse singleton as
// a blocking mouseable whose hit area is the visual's rect; while the left
// button is held after a press on it, it hears every move (also outside its
// rect) and keeps the visual at the pointer plus the offset of the press.
// The element's own sprite part is never drawn: it has no image and no
// layer.
//
//     auto* fps = new velk::k4gui::CGuiElement(textSprite);  // drag the text
#ifndef VELK_UI_GUIELEMENT_H
#define VELK_UI_GUIELEMENT_H

#include "velk/gfx/sprite/sprite.h"
#include "velk/platform/mouseable.h"

namespace velk::k4gui {

class CGuiElement : public CSprite, public CMouseableImpl
{
public:
    // Takes visual over (null allowed: never hit) and registers with the
    // mouse singleton.
    explicit CGuiElement(CSprite* visual);
    // Leaves the mouse singleton, then deletes the visual.
    ~CGuiElement() override;

    // The visual's; 0 and all zeros without one.
    int GetZ() const override;
    CRect<int> GetRect() const override;

    // Mouseable: a left press starts the drag, a left release ends it.
    void OnMouseMove(int x, int y) override;
    void OnMouseButtonDown(int mask) override;
    void OnMouseButtonUp(int mask) override;
    bool IsBlocking() override { return true; }
    CRect<int> GetRect() override;
    int GetZ() override;

    CSprite* GetVisual() const { return mVisual; }
    bool IsDragging() const { return mDragging; }

private:
    CSprite* mVisual;  // owned; may be null
    bool mDragging = false;
    int mDragOffsetX = 0;  // visual position minus pointer at the press
    int mDragOffsetY = 0;
    bool mDraggable = true;
};

}  // namespace velk::k4gui

#endif
