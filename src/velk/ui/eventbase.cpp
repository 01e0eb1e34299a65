// The ui state lives in one function-local record, so it is valid from any
// static initialiser on and has one place to look at.
#include "velk/ui/eventbase.h"

#include "velk/ui/widget.h"

#include <algorithm>
#include <vector>

namespace velk::ui {

namespace {

struct CUiState
{
    CWidget* focused = nullptr;
    CWidget* mouseOver = nullptr;
    IEventBase* keyboardFocus = nullptr;
    std::vector<IEventBase*> mouseCapture;
};

CUiState& State()
{
    static CUiState state;
    return state;
}

}  // namespace

IEventBase::~IEventBase()
{
    RemoveMouseCapture(this);
    ReleaseKeyboardFocus(this);
}

void SetFocusedWidget(CWidget* widget)
{
    State().keyboardFocus = widget;
    State().focused = widget;
}

CWidget* GetFocusedWidget()
{
    return State().focused;
}

void SetKeyboardFocus(IEventBase* object)
{
    State().keyboardFocus = object;
}

bool HasKeyboardFocus(const IEventBase* object)
{
    return State().keyboardFocus == object;
}

void ReleaseKeyboardFocus(const IEventBase* object)
{
    if (State().keyboardFocus == object)
        State().keyboardFocus = nullptr;
}

void SendKeyboardEventToFocus(CKeyboardEvent& event)
{
    if (State().keyboardFocus != nullptr)
        State().keyboardFocus->OnKeyboardEvent(event);
}

CWidget* GetMouseOverWidget()
{
    return State().mouseOver;
}

void SetMouseOverWidget(CWidget* widget)
{
    State().mouseOver = widget;
}

void AddMouseCapture(IEventBase* object)
{
    if (object != nullptr && !HasMouseCapture(object))
        State().mouseCapture.push_back(object);
}

void RemoveMouseCapture(const IEventBase* object)
{
    auto& list = State().mouseCapture;
    list.erase(std::remove(list.begin(), list.end(), object), list.end());
}

bool HasMouseCapture(const IEventBase* object)
{
    const auto& list = State().mouseCapture;
    return std::find(list.begin(), list.end(), object) != list.end();
}

void SendToMouseCapture(CMouseEvent& event)
{
    // Each object is looked up again after every call: the list may shrink
    // or grow meanwhile. An object is served once per walk.
    std::vector<IEventBase*> served;
    auto& list = State().mouseCapture;
    while (!list.empty()) {
        IEventBase* next = nullptr;
        for (IEventBase* object : list) {
            if (std::find(served.begin(), served.end(), object) == served.end()) {
                next = object;
                break;
            }
        }
        if (next == nullptr)
            return;
        served.push_back(next);
        next->OnMouseEvent(event);
    }
}

}  // namespace velk::ui
