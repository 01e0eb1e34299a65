// The application clock and its focus handler.
#include "velk/utils/timer/globalapptimer.h"

#include "velk/utils/eventbridge/eventbridge.h"

namespace velk {

// Stops the application clock while the window lacks focus and lets it count on afterwards;
// repeated notices of one state change nothing, because Pause and Resume ignore them.
void CGlobalAppTimer::CGlobalAppFocusHandler::OnFocus(bool gained)
{
    mHasFocus = gained;
    if (gained)
        mClock->Resume();
    else
        mClock->Pause();
}

CGlobalAppTimer::CGlobalAppTimer()
    : mFocusHandler(std::make_unique<CGlobalAppFocusHandler>(this))
{
    CEventBridge::GetSingletonPtr()->AddWindowListener(mFocusHandler.get());
}

CGlobalAppTimer::~CGlobalAppTimer()
{
    mFocusHandler.reset();
}

}  // namespace velk
