// The built-in self-tests, run the way a start-up line "starttask" of
// "unittest" runs them: every one passes, headless, on a moving fake clock.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "support/fake_clock.h"
#include "support/log_recorder.h"
#include "support/temp_dir.h"
#include "velk/console/consoleargs.h"
#include "velk/io/filesystem.h"
#include "velk/io/filesystembasicimpl.h"
#include "velk/io/path.h"
#include "velk/platform/playbackmouse.h"
#include "velk/tasks/kernel.h"
#include "velk/tasks/taskfactory.h"
#include "velk/tasks/fakethread.h"
#include "velk/tester/tester.h"
#include "velk/tester/testertask.h"
#include "velk/ui/desktopwidget.h"
#include "velk/ui/eventbase.h"
#include "velk/utils/timer/globaltimer.h"
#include "velk/utils/xml/xmlfile.h"

namespace {

using velk::tester::CTester;

const CTester& Registry()
{
    return *CTester::GetSingletonPtr();
}

std::vector<std::string> RegisteredNames()
{
    std::vector<std::string> names;
    for (int i = 0; i < Registry().GetNumberOfTests(); ++i)
        names.push_back(Registry().GetTestName(i));
    return names;
}

// The report lists the tests in this order, whatever order the build links
// their files in.
TEST(BuiltInSelfTests, EveryTestIsRegisteredOnceInOrderWithItsSourceFile)
{
    const std::vector<std::string> expected{
        "CSingletonTest", "CStaticSingletonTest", "StringTest", "CArray2DTest",
        "CMapHelperTest", "CMapHelperSortedTest", "CAnyContainerTest",
        "CWeightedVectorTest", "CTimerTest", "CColorTest", "CProfilerTest", "CXmlTest",
        "CSmartPtrTest", "CCalculatorTest", "CInfixToPostfixTest", "CPostfixTest",
        "CPostfixAndInfixToPostfix", "CPostfixSinCosinTest", "CSSObjectTest",
        "CSSObjectSerializeTest", "SignalSlotTest", "RandomTest", "CFakeThreadTest",
        "CTextSpriteTest", "CTextureManagerTest", "CWidgetTest", "CFileNameTest",
        "CFileSystemTest", "CFileSystemBasicImplTest", "CInputStreamTest", "CPathTest"};
    EXPECT_EQ(RegisteredNames(), expected);
    for (int i = 0; i < Registry().GetNumberOfTests(); ++i)
        EXPECT_TRUE(std::filesystem::exists(Registry().GetTestFile(i)))
            << Registry().GetTestFile(i);
}

// A fresh working folder with "temp/" in it, and a global clock that moves
// on by a millisecond per reading, so the tests' waits end at once.
class SelfTestRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directory(folder.File("temp"));
        savedPathBase = velk::CPath::GetWorkingDirectory();
    }
    void TearDown() override { velk::CPath::SetWorkingDirectory(savedPathBase); }

    // Starts "unittest" through the task factory and gives the report's
    // lines.
    std::vector<std::string> StartUnitTest(const std::string& name)
    {
        velk::testing::LogRecorder log;
        velk::CConsoleArgs none;
        EXPECT_TRUE(velk::CTaskFactory::GetSingletonPtr()->StartTask("unittest", name, 100,
                                                                      none));
        return log.Texts();
    }

    velk::testing::TempDir folder;
    velk::testing::ScopedWorkingDir inFolder{folder.Path()};
    velk::testing::ScopedFakeClock clock{1000, 1};
    std::string savedPathBase;
};

TEST_F(SelfTestRun, UnitTestTaskRunsEveryTestAndAllPass)
{
    velk::ui::CDesktopWidget& desktop = *velk::ui::CDesktopWidget::GetSingletonPtr();
    desktop.Resize(320, 240);
    const std::vector<std::string> report = StartUnitTest("unittest");
    // The widget test leaves the desktop as it found it, with nothing
    // focused or under the mouse.
    EXPECT_EQ(desktop.GetRect().w, 320);
    EXPECT_EQ(desktop.GetRect().h, 240);
    EXPECT_EQ(velk::ui::GetFocusedWidget(), nullptr);
    EXPECT_EQ(velk::ui::GetMouseOverWidget(), nullptr);

    const auto count = [&report](const std::string& line) {
        return std::count(report.begin(), report.end(), line + "\n");
    };
    EXPECT_EQ(count("Velk tester..."), 1);
    for (const std::string& name : RegisteredNames())
        EXPECT_EQ(count(name + " [OK]"), 1) << name;
    EXPECT_EQ(count("All tests OK"), 1);
    std::string joined;
    for (const std::string& line : report)
        joined += line;
    EXPECT_EQ(joined.find("FAILED!"), std::string::npos) << joined;

    // Its Init failed: the task is parked, never updated.
    velk::CTask* task = velk::CTaskFactory::GetSingletonPtr()->GetTask("unittest");
    ASSERT_NE(task, nullptr);
    const velk::CKernel& kernel = *velk::CKernel::GetSingletonPtr();
    const auto& running = kernel.GetRunningTasks();
    const auto& paused = kernel.GetPausedTasks();
    EXPECT_EQ(std::find(running.begin(), running.end(), task), running.end());
    EXPECT_NE(std::find(paused.begin(), paused.end(), task), paused.end());
}

TEST_F(SelfTestRun, ASecondRunGivesTheSameReportAndLeavesNoThread)
{
    const std::vector<std::string> first = StartUnitTest("first");
    const std::vector<std::string> second = StartUnitTest("second");
    EXPECT_EQ(first, second);
    EXPECT_FALSE(velk::CAutoList<velk::CFakeThread>::HasInstances());
}

TEST_F(SelfTestRun, TestsWriteTheirFilesUnderTemp)
{
    StartUnitTest("files");
    EXPECT_EQ(velk::testing::ReadFile(folder.File("temp/test_xml.xml")),
              "<Sprite>\n  <integer>\n    5\n  </integer>\n</Sprite>\n");
    // The writer leaves a blank before the end of a start tag with attributes.
    EXPECT_EQ(velk::testing::ReadFile(folder.File("temp/signal_test.xml")),
              "<rootelement>\n  <Slot function=\"TestSlot\" target=\"test1\" >\n"
              "  </Slot>\n</rootelement>\n");
    auto textSprite = velk::XmlReadFile(folder.File("temp/textsprite.xml"));
    ASSERT_NE(textSprite, nullptr);
    EXPECT_EQ(textSprite->GetName(), "TextSprite");
    EXPECT_EQ(textSprite->GetAttribute("type").GetString(), "sprite_text");
    // A default text sprite: no font and no backdrop to name.
    std::vector<std::string> children;
    for (int i = 0; i < textSprite->GetChildCount(); ++i)
        children.push_back(textSprite->GetChild(i)->GetName());
    for (const char* name : {"FontStartPosition", "FontRect", "Text"})
        EXPECT_EQ(std::count(children.begin(), children.end(), name), 1) << name;
    for (const char* name : {"FontFile", "BackdropFile"})
        EXPECT_EQ(std::count(children.begin(), children.end(), name), 0) << name;
}

// The run makes "temp/" when the working folder has none, so the tests
// write their files and nothing is reported.
TEST_F(SelfTestRun, MakesTheFolderForTheTestsFilesWhenItIsMissing)
{
    std::filesystem::remove_all(folder.File("temp"));
    velk::testing::LogRecorder log;
    EXPECT_TRUE(velk::tester::CTesterTask::RunTests());
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("temp")));
    EXPECT_TRUE(std::filesystem::exists(folder.File("temp/test_xml.xml")));
    for (const auto& [text, level] : log.lines) {
        EXPECT_EQ(text.find("[ERROR] "), std::string::npos) << text;
        EXPECT_NE(level, 3) << text;
    }
}

// Where the folder cannot be made (a file of that name stands in the way)
// one line says so and the tests still run and pass.
TEST_F(SelfTestRun, AFolderThatCannotBeMadeIsReportedOnceAndTheTestsRun)
{
    std::filesystem::remove_all(folder.File("temp"));
    ASSERT_TRUE(velk::testing::WriteFile(folder.File("temp"), "in the way\n"));
    velk::testing::LogRecorder log;
    EXPECT_TRUE(velk::tester::CTesterTask::RunTests());
    int reported = 0;
    for (const auto& [text, level] : log.lines)
        reported += text.rfind("[ERROR] CTesterTask: cannot make the folder temp/", 0) == 0;
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(log.Count("All tests OK"), 1);
}

// A file system that gets one answer wrong, on top of the basic one.
class CWrongFileSystem : public velk::CFileSystemBasicImpl
{
public:
    enum Fault { kSize, kExistence, kContent };
    explicit CWrongFileSystem(Fault fault) : mFault(fault) {}

    velk::CFileInfo GetFileInfo(const velk::CFileName& file) override
    {
        velk::CFileInfo info = CFileSystemBasicImpl::GetFileInfo(file);
        if (mFault == kSize)
            info.size += 1;
        if (mFault == kExistence)
            info = velk::CFileInfo();
        return info;
    }
    void Read(const velk::CSmartPtr<velk::IAbstractObject>& handle, char* buffer,
              std::size_t count) override
    {
        CFileSystemBasicImpl::Read(handle, buffer, count);
        if (mFault == kContent && count > 0)
            buffer[count - 1] ^= 1;
    }

private:
    Fault mFault;
};

int IndexOf(const std::string& name)
{
    for (int i = 0; i < Registry().GetNumberOfTests(); ++i)
        if (Registry().GetTestName(i) == name)
            return i;
    return -1;
}

// The io self-tests compare the file system's answers with the disk: a file
// system that answers wrongly fails them, with the check's line.
TEST_F(SelfTestRun, TheFileSelfTestsFailOnAFileSystemThatAnswersWrongly)
{
    struct Case
    {
        const char* test;
        CWrongFileSystem::Fault fault;
    };
    const Case cases[] = {
        {"CFileSystemTest", CWrongFileSystem::kSize},
        {"CFileSystemTest", CWrongFileSystem::kExistence},
        {"CFileSystemTest", CWrongFileSystem::kContent},
        {"CFileNameTest", CWrongFileSystem::kExistence},
        {"CInputStreamTest", CWrongFileSystem::kContent},
    };
    ASSERT_TRUE(std::filesystem::exists(__FILE__));  // the self-tests' own files are here too
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.test) + " " + std::to_string(c.fault));
        const int index = IndexOf(c.test);
        ASSERT_GE(index, 0);
        EXPECT_EQ(Registry().RunTest(index), 0);
        velk::CFileSystem::GetSingletonPtr()->SetImpl(new CWrongFileSystem(c.fault));
        velk::testing::LogRecorder log;
        EXPECT_EQ(Registry().RunTest(index), 1);
        velk::InstallDefaultFileSystem();
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].first.rfind("[ERROR] Self-test check failed: ", 0), 0u);
    }
}

// A mouse playback holds the global clock still between its events; the
// timer and fake-thread tests wait on real time, so a run started then
// ends, and passes. The run goes in a child process with an alarm, so a
// wait that never ends fails the test instead of hanging it.
TEST_F(SelfTestRun, ARunDuringAMousePlaybackEndsAndPasses)
{
    const std::string recording = folder.File("playback.txt");
    ASSERT_TRUE(velk::testing::WriteFile(recording, "17\n60000 md 1\n"));
    EXPECT_EXIT(
        {
            alarm(30);
            auto* real = new velk::testing::FakeTicks;  // owned by the player
            real->now = 5000;
            real->step = 1;
            velk::CPlaybackMouse player(recording, real);
            player.Update();  // the clock now stands at 5000 until the next Update
            const bool passed = velk::tester::CTesterTask::RunTests();
            const bool stoodStill = velk::GetGlobalClock().GetTime() == 5000;
            _exit(passed && stoodStill ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
