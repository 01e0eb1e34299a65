// The application clock: a timer on the global clock that stands still while
// the program's window lacks the input focus. Made on first use, deleted at
// exit; it starts running (focus is assumed).
#ifndef VELK_UTILS_TIMER_GLOBALAPPTIMER_H
#define VELK_UTILS_TIMER_GLOBALAPPTIMER_H

#include <memory>

#include "velk/designpatterns/singleton.h"
#include "velk/utils/eventbridge/windowlistener.h"
#include "velk/utils/timer/timer.h"

namespace velk {

class CGlobalAppTimer : public CSingleton<CGlobalAppTimer>, public CTimer
{
public:
    // Pauses the application clock on focus loss and resumes it on gain.
    class CGlobalAppFocusHandler : public IWindowListener
    {
    public:
        // clock must outlive the handler (its owner does).
        explicit CGlobalAppFocusHandler(CTimer* clock) : mClock(clock) {}

        void OnResize(int, int) override {}
        void OnFocus(bool gained) override;

        bool HasFocus() const { return mHasFocus; }

    private:
        CTimer* mClock;  // not owned
        bool mHasFocus = true;
    };

    // Starts at 0 on the global clock and registers the focus handler with
    // the event bridge.
    CGlobalAppTimer();
    // Deletes the focus handler, which unregisters it.
    ~CGlobalAppTimer() override;

    CGlobalAppTimer(const CGlobalAppTimer&) = delete;
    CGlobalAppTimer& operator=(const CGlobalAppTimer&) = delete;

    const CGlobalAppFocusHandler& GetFocusHandler() const { return *mFocusHandler; }

private:
    std::unique_ptr<CGlobalAppFocusHandler> mFocusHandler;  // owned
};

}  // namespace velk

#endif
