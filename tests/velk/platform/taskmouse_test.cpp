/*
 * Runs the mouse task's console commands and checks both their answers and the calls that reach a
 * mock of the mouse hardware. The fixture puts the mock on the event bridge before a test and
 * takes it off afterwards. One test registers the command objects in a console of its own; the
 * other starts the task by a console line and reaches the commands through its namespace. The mock
 * is strict, so a call without an expectation fails the test and each expectation has to be set
 * before its line runs.
 */
#include "velk/platform/taskmouse.h"

#include <functional>
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "mock_mouse_hardware.h"
#include "velk/console/applicationfactory.h"
#include "velk/console/console.h"
#include "velk/tasks/kernel.h"
#include "velk/tasks/taskfactory.h"
#include "velk/utils/eventbridge/eventbridge.h"

namespace {

using ::testing::StrictMock;
using velk::CTaskMouse;

using MockHardware = velk::testing::MockMouseHardware;

// A strict fake mouse hardware on the event bridge for each test.
class TaskMouseTest : public ::testing::Test
{
protected:
    StrictMock<MockHardware> hardware;

    // The bridge is given the address of a fixture member, so TearDown has to clear it before the
    // fixture, and the mock with it, is destroyed.
    void SetUp() override { velk::CEventBridge::GetSingletonPtr()->SetMouseHardware(&hardware); }
    void TearDown() override { velk::CEventBridge::GetSingletonPtr()->ClearMouseHardware(); }
};

TEST_F(TaskMouseTest, CommandsAnswerAndReachTheHardware)
{
    // The console gets plain pointers to these objects; declared before it, they are destroyed
    // after it.
    CTaskMouse::CCommandCursorHide hide;
    CTaskMouse::CCommandCursorShow show;
    CTaskMouse::CCommandCursorChangeTo changeTo;
    CTaskMouse::CCommandCaptureInput capture;
    std::unique_ptr<velk::CConsole> console(
        velk::CApplicationFactory::GetSingletonPtr()->CreateConsole());
    console->AddCommand("CursorHide", &hide);
    console->AddCommand("CursorShow", &show);
    console->AddCommand("CursorChangeTo", &changeTo);
    console->AddCommand("CaptureInput", &capture);

    const std::string missing =
        "[ERROR] Needs a parameter to define to what we change our cursor( like arrow, cross, "
        "text... )";
    const std::string unknown = "[ERROR] Could not recognize your cursor type";
    const std::string notNumber = "[ERROR] Input need to be of number";
    // Sets no expectation, so with the strict mock the error cases also prove that the hardware is
    // left alone.
    auto none = [](MockHardware&) {};
    struct Case
    {
        std::string line;
        std::string result;
        std::function<void(MockHardware&)> expect;
    };
    // A text that names no cursor gives cursor 0 instead of an error, and case counts:
    // "cursor_cross" gives 2, "Cursor_Cross" gives 0. CaptureInput behaves as if the number were
    // cut to a whole one before the test against zero: -2.5 becomes -2 and grabs, 0.5 becomes 0
    // and releases.
    const Case cases[] = {
        {"CursorHide", "", [](MockHardware& h) { EXPECT_CALL(h, HideCursor()); }},
        {"CursorHide(1, \"x\")", "", [](MockHardware& h) { EXPECT_CALL(h, HideCursor()); }},
        {"CursorShow()", "", [](MockHardware& h) { EXPECT_CALL(h, ShowCursor()); }},
        {"CursorChangeTo(\"cursor_cross\")", "",
         [](MockHardware& h) { EXPECT_CALL(h, SetCursor(2)); }},
        {"CursorChangeTo(\"cursor_resize_diagonal2\")", "",
         [](MockHardware& h) { EXPECT_CALL(h, SetCursor(9)); }},
        {"CursorChangeTo(\"Cursor_Cross\")", "",
         [](MockHardware& h) { EXPECT_CALL(h, SetCursor(0)); }},
        {"CursorChangeTo(\"pointer\")", "", [](MockHardware& h) { EXPECT_CALL(h, SetCursor(0)); }},
        {"CursorChangeTo(2)", unknown, none},
        {"CursorChangeTo()", missing, none},
        {"CursorChangeTo", missing, none},
        {"CaptureInput(1)", "", [](MockHardware& h) { EXPECT_CALL(h, GrabInput(true)); }},
        {"CaptureInput(-2.5)", "", [](MockHardware& h) { EXPECT_CALL(h, GrabInput(true)); }},
        {"CaptureInput(0.5)", "", [](MockHardware& h) { EXPECT_CALL(h, GrabInput(false)); }},
        {"CaptureInput(0)", "", [](MockHardware& h) { EXPECT_CALL(h, GrabInput(false)); }},
        {"CaptureInput(\"1\")", notNumber, none},
        {"CaptureInput()", notNumber, none},
        {"CaptureInput", notNumber, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Checking and clearing the expectations after the line keeps a missing call in the case,
        // and under the trace, where it belongs.
        c.expect(hardware);
        EXPECT_EQ(console->Execute(c.line, false), c.result);
        ::testing::Mock::VerifyAndClearExpectations(&hardware);
    }
}

TEST_F(TaskMouseTest, TheTaskStaysParkedAndItsNamespaceWorks)
{
    // The kernel is deleted here and at the end, so the quit request below meets a new kernel and
    // is not left for other tests.
    velk::CKernel::Delete();
    velk::CConsole* main = velk::CApplicationFactory::GetSingletonPtr()->GetConsole();
    main->Execute("starttask(mouse, Mouse1)", false);
    velk::CTask* task = velk::CTaskFactory::GetSingletonPtr()->GetTask("Mouse1");
    ASSERT_NE(task, nullptr);

    EXPECT_CALL(hardware, SetCursor(4));
    main->Execute("Mouse1::CursorChangeTo(\"cursor_hand\")", false);
    ::testing::Mock::VerifyAndClearExpectations(&hardware);

    // Parked: quitting runs no Exit, so the namespace still works.
    velk::CKernel::GetSingletonPtr()->Quit();
    EXPECT_EQ(velk::CKernel::GetSingletonPtr()->Run(), 0);
    EXPECT_CALL(hardware, HideCursor());
    main->Execute("Mouse1::CursorHide()", false);
    ::testing::Mock::VerifyAndClearExpectations(&hardware);

    // After Exit its lines do nothing (the strict hardware expects no call).
    task->Exit();
    // True although nothing is done: the line still counts as handled after Exit.
    EXPECT_TRUE(task->ExecuteCommand("CursorHide()"));
    velk::CKernel::Delete();
}

}  // namespace
