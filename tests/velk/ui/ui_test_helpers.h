// Widgets and events for the ui tests: a widget that records what reaches
// it, a mouse that records cursor requests, and event makers.
#ifndef VELK_TESTS_UI_UI_TEST_HELPERS_H
#define VELK_TESTS_UI_UI_TEST_HELPERS_H

#include <string>
#include <vector>

#include "velk/ui/uimouse.h"
#include "velk/ui/widget.h"

namespace velk::testing {

// One received event: its type and, for mouse and focus events, its point.
struct CSeenEvent
{
    std::string widget;
    int type;
    int x;
    int y;
    bool operator==(const CSeenEvent& o) const
    {
        return widget == o.widget && type == o.type && x == o.x && y == o.y;
    }
};

// Every CRecordingWidget appends what its handlers get to one shared log.
class CRecordingWidget : public ui::CWidget
{
public:
    CRecordingWidget(std::vector<CSeenEvent>* log, ui::CWidget* parent, CRect<int> rect,
                     const std::string& name, bool acceptsFocus = false)
        : ui::CWidget(parent, rect, false, name, ""), mLog(log)
    {
        ++sLive;
        if (acceptsFocus) {
            MaskEvent(ui::kEventFocusLost, false);
            MaskEvent(ui::kEventFocusGained, false);
        }
    }
    ~CRecordingWidget() override { --sLive; }

    void OnMouseEvent(ui::CMouseEvent& e) override
    {
        mLog->push_back({GetName(), e.type, e.x, e.y});
    }
    void OnFocusEvent(ui::CFocusEvent& e) override
    {
        mLog->push_back({GetName(), e.type, e.x, e.y});
    }
    void OnKeyboardEvent(ui::CKeyboardEvent& e) override
    {
        mLog->push_back({GetName(), e.type, e.key, e.character});
    }

    static int sLive;

private:
    std::vector<CSeenEvent>* mLog;  // not owned; outlives the widget
};

inline int CRecordingWidget::sLive = 0;

class CRecordingMouse : public ui::IMouse
{
public:
    CPoint<int> GetPosition() override { return CPoint<int>(); }
    CPoint<int> GetDelta() override { return CPoint<int>(); }
    int GetButtons() override { return 0; }
    void HideCursor() override {}
    void ShowCursor() override {}
    void SetCursor(int type) override { cursors.push_back(type); }

    std::vector<int> cursors;
};

inline ui::CMouseEvent MouseEvent(int type, int x, int y, int buttons = 1,
                                  ui::IMouse* mouse = nullptr)
{
    return ui::CMouseEvent(type, x, y, buttons, mouse);
}

}  // namespace velk::testing

#endif
