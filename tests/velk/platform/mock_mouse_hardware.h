// A mock of what plays the mouse hardware, for tests of the cursor requests
// that travel through the event bridge.
#ifndef VELK_TESTS_PLATFORM_MOCK_MOUSE_HARDWARE_H
#define VELK_TESTS_PLATFORM_MOCK_MOUSE_HARDWARE_H

#include <gmock/gmock.h>

#include "velk/utils/eventbridge/mousehardware.h"

namespace velk::testing {

struct MockMouseHardware : IMouseHardware
{
    MOCK_METHOD(void, ShowCursor, (), (override));
    MOCK_METHOD(void, HideCursor, (), (override));
    MOCK_METHOD(void, SetCursor, (int), (override));
    MOCK_METHOD(void, GrabInput, (bool), (override));
};

}  // namespace velk::testing

#endif
