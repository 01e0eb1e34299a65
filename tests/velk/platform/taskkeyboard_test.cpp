#include "velk/platform/taskkeyboard.h"

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/log_recorder.h"
#include "velk/console/applicationfactory.h"
#include "velk/console/console.h"
#include "velk/platform/keyboard.h"
#include "velk/platform/keynames.h"
#include "velk/tasks/kernel.h"
#include "velk/tasks/taskfactory.h"
#include "velk/utils/eventbridge/eventbridge.h"

namespace {

const char kUsage[] =
    "[ERROR] You cannot bind unless you give us something to bind to something\n";

velk::CConsole& MainConsole()
{
    return *velk::CApplicationFactory::GetSingletonPtr()->GetConsole();
}

// Presses and releases the key, then lets the keyboard dispatch.
void Tap(int key)
{
    velk::CEventBridge::GetSingletonPtr()->FireKeyDown(key, 0);
    velk::CEventBridge::GetSingletonPtr()->FireKeyUp(key, 0);
    velk::CKeyboard::GetSingletonPtr()->Update();
}

// Consumes the key it is bound to.
struct Blocker : velk::IKeyEvent
{
    void Fire(int) override {}
    bool ConsumesKey() const override { return true; }
};

// Every test starts with a fresh keyboard and the main console's "hit"
// variable empty.
class TaskKeyboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velk::CKeyboard::Delete();
        MainConsole().SetVariable("hit", "");
    }
    void TearDown() override
    {
        velk::CKeyboard::Delete();
        MainConsole().RemoveVariable("hit");
    }
    static std::string Hit() { return MainConsole().GetVariableValue("hit"); }
};

TEST_F(TaskKeyboardTest, BindArgumentsAndResults)
{
    velk::CTaskKeyboard::CCommandBind bind;
    std::unique_ptr<velk::CConsole> console(
        velk::CApplicationFactory::GetSingletonPtr()->CreateConsole());
    console->AddCommand("bind", &bind);

    const int a = velk::KeyNameToKeyCode("a");
    const int z = velk::KeyNameToKeyCode("z");  // a consuming event of priority 9 sits here
    const std::string unknownF1 = "[ERROR] bind: there is no key named \"F1\"\n";
    struct Case
    {
        std::string line;
        std::string result;
        int key;   // tapped afterwards
        bool hit;  // whether the bound line ran
    };
    const Case cases[] = {
        {"bind", kUsage, a, false},
        {"bind()", kUsage, a, false},
        {"bind(\"a\")", kUsage, a, false},
        {"bind(\"a\", 5)", kUsage, a, false},
        {"bind(\"\", \"hit = 1\")", kUsage, 0, false},
        {"bind(\"  \", \"hit = 1\")", kUsage, 0, false},
        {"bind(\"a\", \"hit = 1\")", "", a, true},
        {"bind(97, \"hit = 1\")", "", a, true},
        {"bind(97.9, \"hit = 1\")", "", a, true},
        // Codes and priorities beyond int are held at its ends.
        {"bind(99999999999999, \"hit = 1\")", "", INT_MAX, true},
        {"bind(\"page_up\", \"hit = 1\")", "", velk::KeyNameToKeyCode("page_up"), true},
        // An unknown name binds nothing, not even to the code of keys SDL
        // has no symbol for.
        {"bind(\"F1\", \"hit = 1\")", unknownF1, 0, false},
        {"bind(\"left_ctrl cc\", \"hit = 1\")",
         "[ERROR] bind: there is no key named \"cc\"\n", 0, false},
        // The priority decides against the consuming event of priority 9.
        {"bind(\"z\", \"hit = 1\", 7)", "", z, true},
        {"bind(\"z\", \"hit = 1\", 9.9)", "", z, true},
        {"bind(\"z\", \"hit = 1\", -99999999999999)", "", z, true},
        {"bind(\"z\", \"hit = 1\", 99999999999999)", "", z, false},
        {"bind(\"z\", \"hit = 1\")", "", z, false},
        {"bind(\"z\", \"hit = 1\", \"7\")", "", z, false},
        {"bind(\"z\", \"hit = 1\", 10)", "", z, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        velk::CKeyboard::Delete();
        velk::CKeyboard::GetSingletonPtr()->BindKeyEvent(z, new Blocker, 9);
        MainConsole().SetVariable("hit", "");
        velk::testing::LogRecorder log;
        EXPECT_EQ(console->Execute(c.line, false), c.result);
        Tap(c.key);
        EXPECT_EQ(Hit(), c.hit ? "1" : "");
        // Errors other than the usage text are logged too.
        const bool logged = !c.result.empty() && c.result != kUsage;
        ASSERT_EQ(log.lines.size(), logged ? 1u : 0u);
        if (logged) {
            EXPECT_EQ(log.lines[0], std::make_pair(c.result, 3));
        }
    }
}

TEST_F(TaskKeyboardTest, BoundLinesRunInTheMainConsoleFromTheTaskUpdate)
{
    velk::CKernel::Delete();
    MainConsole().Execute("starttask(keyboard, Keys1)", false);
    velk::CTask* task = velk::CTaskFactory::GetSingletonPtr()->GetTask("Keys1");
    ASSERT_NE(task, nullptr);

    // A chord, and a key whose line binds another key through the namespace.
    MainConsole().Execute("Keys1::bind(\"left_ctrl c\", \"hit = chord\")", false);
    MainConsole().Execute("Keys1::bind(120, \"Keys1::bind(121, hit = bound)\")", false);
    const int ctrl = velk::KeyNameToKeyCode("left_ctrl");
    const int c = velk::KeyNameToKeyCode("c");
    velk::CEventBridge* bridge = velk::CEventBridge::GetSingletonPtr();

    bridge->FireKeyDown(c, 'c');
    task->Update();
    EXPECT_EQ(Hit(), "");  // c alone
    bridge->FireKeyDown(ctrl, 0);
    EXPECT_EQ(Hit(), "");  // nothing runs before the update
    task->Update();
    EXPECT_EQ(Hit(), "chord");

    MainConsole().SetVariable("hit", "");
    bridge->FireKeyDown(121, 'y');
    bridge->FireKeyDown(120, 'x');
    task->Update();
    EXPECT_EQ(Hit(), "");  // y was dispatched before x bound it
    bridge->FireKeyDown(121, 'y');
    task->Update();
    EXPECT_EQ(Hit(), "bound");
    velk::CKernel::Delete();
}

}  // namespace
