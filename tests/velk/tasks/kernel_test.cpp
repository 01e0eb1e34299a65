/*
 * Runs the kernel's task loop on a fake clock and checks the order of updates, pauses, resumes and
 * exits. Probe tasks write what happens to them into one journal string, and comparing the whole
 * text also catches extra calls. The kernel is a singleton, so SetUp replaces it, and tests with
 * several cases call SetUp again for each. Run goes on while tasks are running, so something has
 * to quit, often the task from Stopper. After a quit the current pass is finished, then the tasks
 * still running get their Exit. Timed tasks are tested with a first task that sets the clock.
 */
#include "velk/tasks/kernel.h"

#include <algorithm>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/fake_clock.h"
#include "velk/console/consoleargs.h"
#include "velk/tasks/fakethread.h"
#include "velk/tasks/quitsignal.h"
#include "velk/utils/eventbridge/eventbridge.h"
#include "velk/utils/timer/globaltimer.h"

namespace {

// Writes what happens to it into a shared text: "name" for an update,
// "name:exit", "name:pause", "name:resume"; the stopper ends each pass
// with "|".
struct Probe : velk::CTask
{
    Probe(std::string name, int priority, std::string* journal, bool init = true)
        : journal(journal), init(init)
    {
        SetName(name);
        SetPriority(priority);
    }

    // False parks the task: AddTask then puts it into a paused list, where it gets no updates
    // until it is resumed.
    bool Init() override { return init; }
    void Update() override
    {
        Note(GetName());
        if (onUpdate)
            onUpdate();
    }
    void Exit() override { Note(GetName() + ":exit"); }
    void OnPause() override { Note(GetName() + ":pause"); }
    void OnResume() override { Note(GetName() + ":resume"); }
    bool PauseOnFocusLost() const override { return pauseOnFocusLost; }

    void Note(const std::string& what)
    {
        if (!journal->empty())
            *journal += " ";
        *journal += what;
    }

    std::string* journal;
    bool init;
    bool pauseOnFocusLost = false;
    std::function<void()> onUpdate;
};

class KernelTest : public ::testing::Test
{
protected:
    velk::testing::ScopedFakeClock clock{1000};
    std::string journal;
    velk::CKernel* kernel = nullptr;

    void SetUp() override
    {
        // Deleting first gives each test, and each case that calls SetUp again, a kernel without
        // earlier tasks. A quit signal left raised would end the next run after its first pass.
        velk::CKernel::Delete();
        velk::ClearQuitSignal();
        kernel = velk::CKernel::GetSingletonPtr();
    }
    void TearDown() override
    {
        velk::CKernel::Delete();
        velk::ClearQuitSignal();
    }

    // A task at the end of every pass that marks it and quits after `passes`.
    std::unique_ptr<Probe> Stopper(int passes)
    {
        // Priority 1000 puts it behind every task with a lower number, so its mark closes the
        // pass.
        auto stopper = std::make_unique<Probe>("stop", 1000, &journal);
        Probe* self = stopper.get();
        stopper->onUpdate = [this, self, passes, count = 0]() mutable {
            // Update has just noted the name, so it is the end of the journal. "a b stop" becomes
            // "a b " here and then "a b |"; the space that Note put in front stays.
            journal.erase(journal.size() - self->GetName().size());
            journal += "|";
            // Quit does not cut the pass short, and the count starts at 1, so Stopper(2) gives
            // exactly two marks.
            if (++count == passes)
                kernel->Quit();
        };
        return stopper;
    }

    std::vector<std::string> RunningNames() const
    {
        std::vector<std::string> names;
        for (velk::CTask* task : kernel->GetRunningTasks())
            names.push_back(task->GetName());
        return names;
    }
};

TEST_F(KernelTest, EmptyKernelReturnsAtOnce)
{
    EXPECT_TRUE(kernel->GetRunningTasks().empty());
    // The one paused task is the kernel's own runner for timed tasks, which is parked while
    // nothing is scheduled. As no task is running, Run returns without a Quit.
    ASSERT_EQ(kernel->GetPausedTasks().size(), 1u);
    EXPECT_EQ(kernel->GetPausedTasks().front()->GetName(), "TimedTasks");
    EXPECT_EQ(kernel->Run(), 0);
}

TEST_F(KernelTest, PassesFollowPriorityNewestFirstAmongEquals)
{
    struct Case
    {
        std::vector<int> priorities;  // started as t0, t1, ... in this order
        const char* order;
    };
    // Lower numbers run first. In {100, 10, 100} t1 leads with 10, then t2 goes before t0 as the
    // newer of the two at 100. The row with both int limits would go wrong if priorities were
    // compared by subtraction, which overflows. The lowest int is written as -2147483647 - 1
    // because 2147483648 doesn't fit an int.
    const Case cases[] = {
        {{100, 10, 100}, "t1 t2 t0 |"},
        {{0, -5}, "t1 t0 |"},
        {{-5, 0}, "t0 t1 |"},
        {{5, 5, 5}, "t2 t1 t0 |"},
        {{2147483647, -2147483647 - 1, 0}, "t1 t2 |"},  // t0 runs behind the stopper
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.order);
        SetUp();
        journal.clear();
        std::vector<std::unique_ptr<Probe>> tasks;
        for (int priority : test.priorities) {
            tasks.push_back(std::make_unique<Probe>("t" + std::to_string(tasks.size()), priority,
                                                    &journal));
            kernel->AddTask(tasks.back().get());
        }
        auto stopper = Stopper(1);
        kernel->AddTask(stopper.get());
        kernel->Run();
        // Cuts off the exits and whatever runs behind the stopper. If there were no "|", find
        // would give npos, and npos + 1 is 0, so an empty text would fail the comparison.
        EXPECT_EQ(journal.substr(0, journal.find('|') + 1), test.order);
    }
}

TEST_F(KernelTest, ChangesDuringAPass)
{
    struct Case
    {
        const char* name;
        // Arranges what the running tasks a (1), b (2), c (3) and the parked
        // p (4) do; may make d.
        std::function<void(velk::CKernel*, Probe& a, Probe& b, Probe& c, Probe& p,
                           std::unique_ptr<Probe>& d, std::string* journal)>
            arrange;
        const char* expected;
    };
    // Acts in the task's first update only, so the first pass shows the change as it happens and
    // the second one shows what is left of it. The flag lives in the lambda, which has to be
    // mutable to set it.
    auto once = [](Probe& task, std::function<void()> action) {
        task.onUpdate = [action, done = false]() mutable {
            if (!done)
                action();
            done = true;
        };
    };
    // A task put in behind the current one still runs in the same pass, and one put in front waits
    // for the next: d at 2 follows a at once, while d at 0, started by c, first runs in pass 2. A
    // pause or kill takes effect at once, so b at 2 is skipped after a acts. A paused task gets no
    // exit at quit, and a second stop of a dead one adds no second exit. In the last case b is put
    // back into the list during its own update, yet must not run twice in that pass.
    const Case cases[] = {
        {"a pauses itself",
         [&](velk::CKernel* k, Probe& a, Probe&, Probe&, Probe&, auto&, auto) {
             once(a, [k, &a] { k->PauseTask(&a); });
         },
         "a a:pause b c | b c | b:exit c:exit"},
        {"a pauses b",
         [&](velk::CKernel* k, Probe& a, Probe& b, Probe&, Probe&, auto&, auto) {
             once(a, [k, &b] { k->PauseTask(&b); });
         },
         "a b:pause c | a c | a:exit c:exit"},
        {"a kills b",
         [&](velk::CKernel* k, Probe& a, Probe& b, Probe&, Probe&, auto&, auto) {
             once(a, [k, &b] { k->KillTask(&b); k->StopTask(&b); });
         },
         "a b:exit c | a c | a:exit c:exit"},
        {"c kills a",
         [&](velk::CKernel* k, Probe& a, Probe&, Probe& c, Probe&, auto&, auto) {
             once(c, [k, &a] { k->KillTask(&a); });
         },
         "a b c a:exit | b c | b:exit c:exit"},
        {"a destroys b",
         [&](velk::CKernel*, Probe& a, Probe&, Probe&, Probe&, auto& d, auto journal) {
             d = std::make_unique<Probe>("b2", 2, journal);
             once(a, [&d] { d.reset(); });
         },
         "a b c | a b c | a:exit b:exit c:exit"},
        {"a starts d behind itself",
         [&](velk::CKernel* k, Probe& a, Probe&, Probe&, Probe&, auto& d, auto journal) {
             d = std::make_unique<Probe>("d", 2, journal);
             once(a, [k, &d] { k->AddTask(d.get()); });
         },
         "a d b c | a d b c | a:exit d:exit b:exit c:exit"},
        {"c starts d in front of a",
         [&](velk::CKernel* k, Probe&, Probe&, Probe& c, Probe&, auto& d, auto journal) {
             d = std::make_unique<Probe>("d", 0, journal);
             once(c, [k, &d] { k->AddTask(d.get()); });
         },
         "a b c | d a b c | d:exit a:exit b:exit c:exit"},
        {"a resumes p behind itself",
         [&](velk::CKernel* k, Probe& a, Probe&, Probe&, Probe& p, auto&, auto) {
             once(a, [k, &p] { k->ResumeTask(&p); });
         },
         "a p:resume b c p | a b c p | a:exit b:exit c:exit p:exit"},
        {"b pauses itself and resumes at once",
         [&](velk::CKernel* k, Probe&, Probe& b, Probe&, Probe&, auto&, auto) {
             once(b, [k, &b] {
                 k->PauseTask(&b);
                 k->ResumeTask(&b);
             });
         },
         "a b b:pause b:resume c | a b c | a:exit b:exit c:exit"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SetUp();
        journal.clear();
        Probe a("a", 1, &journal), b("b", 2, &journal), c("c", 3, &journal);
        Probe p("p", 4, &journal, false);
        std::unique_ptr<Probe> d;
        test.arrange(kernel, a, b, c, p, d, &journal);
        // b2 stands at b's priority and is started after it, so before it.
        for (Probe* task : {&a, &b, &c, &p})
            kernel->AddTask(task);
        // Only b2 has to stand in the list before the run, so that a can destroy it while the walk
        // is about to reach it. The other tasks in d are added by an action during the run.
        if (d && d->GetName() == "b2")
            kernel->AddTask(d.get());
        auto stopper = Stopper(2);
        kernel->AddTask(stopper.get());
        EXPECT_EQ(kernel->Run(), 0);
        // The expected texts leave out the stopper's exit, which comes last because exits follow
        // the running order.
        EXPECT_EQ(journal, std::string(test.expected) + " stop:exit");
        EXPECT_TRUE(kernel->GetRunningTasks().empty());
    }
}

TEST_F(KernelTest, KilledTaskLeavesOnTheNextPass)
{
    Probe a("a", 1, &journal), b("b", 2, &journal);
    std::vector<std::string> seenInPass2;
    int pass = 0;
    // The kill in pass 1 calls b's Exit at once, hence "a b:exit". When a updates in pass 2, b
    // must be gone from the running list. Pass 3 quits, which gives the three updates of a.
    a.onUpdate = [&] {
        if (++pass == 1)
            kernel->KillTask(&b);
        else if (pass == 2)
            seenInPass2 = RunningNames();
        else
            kernel->Quit();
    };
    kernel->AddTask(&a);
    kernel->AddTask(&b);
    kernel->Run();
    EXPECT_EQ(seenInPass2, std::vector<std::string>{"a"});
    EXPECT_EQ(journal, "a b:exit a a a:exit");
}

TEST_F(KernelTest, ParkedTasksAreNotKilledAtQuit)
{
    for (bool resumeFirst : {false, true}) {
        SCOPED_TRACE(resumeFirst);
        SetUp();
        journal.clear();
        Probe parked("p", 1, &journal, false);
        kernel->AddTask(&parked);
        // New paused tasks go to the back, behind the kernel's own TimedTasks runner.
        EXPECT_EQ(kernel->GetPausedTasks().back(), &parked);
        if (resumeFirst)
            kernel->ResumeTask(&parked);
        auto stopper = Stopper(2);
        kernel->AddTask(stopper.get());
        kernel->Run();
        // A task that stays parked gets neither updates nor an exit, so the journal holds just the
        // two marks and the stopper's exit. Once resumed it is an ordinary running task and exits
        // before the stopper, as 1 is below 1000.
        EXPECT_EQ(journal, resumeFirst ? "p:resume p | p | p:exit stop:exit" : "| | stop:exit");
        const auto& paused = kernel->GetPausedTasks();
        // Counts this one task instead of checking the size, because the runner for timed tasks
        // may be in the list too.
        EXPECT_EQ(std::count(paused.begin(), paused.end(), &parked), resumeFirst ? 0 : 1);
    }
}

TEST_F(KernelTest, QuitBeforeRunUpdatesEveryTaskOnce)
{
    Probe a("a", 1, &journal), b("b", 2, &journal), parked("p", 0, &journal, false);
    kernel->AddTask(&a);
    kernel->AddTask(&b);
    kernel->AddTask(&parked);
    // Run makes a full pass before it acts on the quit, so a and b are updated once each. The
    // parked task takes no part, though its priority 0 would put it first.
    kernel->Quit();
    EXPECT_EQ(kernel->Run(), 0);
    EXPECT_EQ(journal, "a b a:exit b:exit");
    kernel->KillTask(&a);  // a second kill runs no Exit
    EXPECT_EQ(journal, "a b a:exit b:exit");
}

TEST_F(KernelTest, FocusLossPausesTheTasksThatAskForIt)
{
    Probe input("input", 1, &journal), game("game", 5, &journal), other("other", 7, &journal);
    game.pauseOnFocusLost = true;
    bool unfocusedInPass3 = false;
    int pass = 0;
    velk::CEventBridge* bridge = velk::CEventBridge::GetSingletonPtr();
    // input has the lowest priority, so focus changes it fires reach game within the same pass. In
    // pass 2 game is paused before its turn, in pass 3 it is absent, and in pass 4 it is resumed
    // in time to update. other doesn't ask for the pause and runs in all five passes.
    input.onUpdate = [&] {
        switch (++pass) {
        case 2:
            bridge->FireWindowFocus(false);
            bridge->FireWindowFocus(false);  // nothing new to pause
            break;
        case 3:
            unfocusedInPass3 = kernel->IsWindowUnfocused();
            break;
        case 4:
            bridge->FireWindowFocus(true);
            break;
        case 5:
            kernel->Quit();
            break;
        }
    };
    kernel->AddTask(&input);
    kernel->AddTask(&game);
    kernel->AddTask(&other);
    kernel->Run();
    EXPECT_TRUE(unfocusedInPass3);
    EXPECT_FALSE(kernel->IsWindowUnfocused());
    EXPECT_EQ(journal,
              "input game other input game:pause other input other input game:resume game other "
              "input game other input:exit game:exit other:exit");
}

TEST_F(KernelTest, FocusReturnsOnlyTasksItPaused)
{
    Probe game("game", 5, &journal);
    game.pauseOnFocusLost = true;
    kernel->AddTask(&game);
    velk::CEventBridge* bridge = velk::CEventBridge::GetSingletonPtr();
    bridge->FireWindowFocus(false);
    kernel->ResumeTask(&game);  // resumed by other means since
    // The task is running again by now, so the returning focus must leave it alone: no second
    // "game:resume", and no second entry in the running list.
    bridge->FireWindowFocus(true);
    EXPECT_EQ(journal, "game:pause game:resume");
    EXPECT_EQ(RunningNames(), std::vector<std::string>{"game"});

    velk::CKernel::Delete();  // the handler leaves the bridge with the kernel
    // The call would reach a deleted kernel if its handler were still registered.
    bridge->FireWindowFocus(false);
}

// After its Exit a task hears no pause or resume and is never put back into
// the running list, whichever list it was killed in.
TEST_F(KernelTest, KilledTasksAreNotPausedOrResumed)
{
    velk::CEventBridge* bridge = velk::CEventBridge::GetSingletonPtr();
    auto pauseKillResume = [](velk::CKernel* k, Probe& t) {
        k->PauseTask(&t);
        k->KillTask(&t);
        k->ResumeTask(&t);
    };
    auto killPauseResume = [](velk::CKernel* k, Probe& t) {
        k->KillTask(&t);
        k->PauseTask(&t);
        k->ResumeTask(&t);
    };
    struct Case
    {
        const char* name;
        std::uint32_t interval;
        std::function<void(velk::CKernel*, Probe&)> act;
    };
    const Case cases[] = {
        {"killed while paused, then resumed", 0, pauseKillResume},
        {"killed while running, then paused and resumed", 0, killPauseResume},
        {"killed while paused for focus loss, then focus returns", 0,
         [bridge](velk::CKernel* k, Probe& t) {
             t.pauseOnFocusLost = true;
             bridge->FireWindowFocus(false);
             k->KillTask(&t);
             bridge->FireWindowFocus(true);
         }},
        {"timed, killed while parked, then resumed", 10, pauseKillResume},
        {"timed, killed while scheduled, then paused and resumed", 10, killPauseResume},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SetUp();
        journal.clear();
        Probe task("t", 1, &journal);
        task.SetUpdateInterval(test.interval);
        kernel->AddTask(&task);
        test.act(kernel, task);
        // Drops what was noted before the exit, such as "t:pause". If no exit was noted, find
        // gives npos and the whole journal is erased, so the next check fails.
        journal.erase(0, journal.find("t:exit"));  // the pause before the kill
        EXPECT_EQ(journal, "t:exit");
        // A quit before the run gives one full pass, enough to show an update or a second exit of
        // the dead task.
        kernel->Quit();
        EXPECT_EQ(kernel->Run(), 0);  // the dead task is not updated
        EXPECT_EQ(journal, "t:exit");
    }
}

TEST_F(KernelTest, DestroyedTasksLeaveEveryList)
{
    auto running = std::make_unique<Probe>("r", 1, &journal);
    auto parked = std::make_unique<Probe>("p", 1, &journal, false);
    auto timed = std::make_unique<Probe>("t", 1, &journal);
    timed->SetUpdateInterval(10);
    auto focus = std::make_unique<Probe>("f", 1, &journal);
    focus->pauseOnFocusLost = true;
    for (Probe* task : {running.get(), parked.get(), timed.get(), focus.get()})
        kernel->AddTask(task);
    // This puts f among the tasks to be resumed when focus returns. Its destructor must take it
    // out there as well, or the second call would resume a destroyed task.
    velk::CEventBridge::GetSingletonPtr()->FireWindowFocus(false);
    running.reset();
    parked.reset();
    timed.reset();
    focus.reset();
    velk::CEventBridge::GetSingletonPtr()->FireWindowFocus(true);
    // The runner is in the running list because adding t gave it something to schedule. That also
    // explains the empty paused list: the runner has left it and p is destroyed.
    EXPECT_EQ(RunningNames(), std::vector<std::string>{"TimedTasks"});
    EXPECT_TRUE(kernel->GetTimedTasks().GetTimedTasks().empty());
    EXPECT_EQ(kernel->GetPausedTasks().size(), 0u);
    kernel->Quit();
    EXPECT_EQ(kernel->Run(), 0);
    // Destroying a task calls no Exit, so the pause of f is all that was noted.
    EXPECT_EQ(journal, "f:pause");
}

TEST_F(KernelTest, AQuitSignalEndsTheRunAtTheEndOfThatPass)
{
    struct Case
    {
        const char* name;
        int raiseInPass;  // 0: before Run (during the start-up script)
        const char* journal;
    };
    const Case cases[] = {
        {"before the run", 0, "a b | a:exit b:exit stop:exit"},
        {"in the second pass", 2, "a b | a b | a:exit b:exit stop:exit"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SetUp();
        journal.clear();
        Probe a("a", 1, &journal), b("b", 2, &journal);
        a.onUpdate = [&test, pass = 0]() mutable {
            // The count is 1 in the first pass, so the case with 0 never raises the signal here.
            if (++pass == test.raiseInPass)
                velk::RaiseQuitSignal();
        };
        kernel->AddTask(&a);
        kernel->AddTask(&b);
        auto stopper = Stopper(5);  // in case the signal is not heard
        kernel->AddTask(stopper.get());
        if (test.raiseInPass == 0)
            velk::RaiseQuitSignal();
        EXPECT_EQ(kernel->Run(), velk::CKernel::kExitSuccess);
        // The signal doesn't break off a pass: raised by a in pass 2, it still lets b and the
        // stopper update before the exits. Raised before the run, it leaves one full pass.
        EXPECT_EQ(journal, test.journal);
    }
}

TEST_F(KernelTest, QuitOnErrorEndsTheRunWithAFailure)
{
    Probe a("a", 1, &journal);
    a.onUpdate = [this]() { kernel->QuitOnError(); };
    kernel->AddTask(&a);
    auto stopper = Stopper(5);
    kernel->AddTask(stopper.get());
    // The error changes the result, not the way the run ends: the pass is finished and both tasks
    // get their exit.
    EXPECT_EQ(kernel->Run(), velk::CKernel::kExitFailure);
    EXPECT_EQ(journal, "a | a:exit stop:exit");
}

// Notes its end in the journal.
struct Job : velk::CFakeThread
{
    Job(std::string name, std::string* journal) : name(std::move(name)), journal(journal)
    {
        SetInterval(100000);
    }
    // Writes its own space instead of using Note. The journal must outlive the job, since the two
    // local jobs write here when the test's scope ends.
    ~Job() override { *journal += " ~" + name; }
    void Update() override {}

    std::string name;
    std::string* journal;
};

// Jobs nobody else deletes go at quit, before the tasks stop (so what they
// hold goes while the tasks it needs still run); jobs with an owner stay.
TEST_F(KernelTest, OwnerlessFakeThreadsAreDeletedAtQuitBeforeTheTasksExit)
{
    Job unstarted("unstarted", &journal);  // holds back the walk: nothing behind runs
    auto* killed = new Job("killed", &journal);
    killed->Kill();
    auto* waiting = new Job("waiting", &journal);
    // Marks the job as having no owner, so that the kernel may delete it at quit although it was
    // never killed. `owned` lacks this mark and stays.
    waiting->LeaveToTheWalk();
    waiting->Start();
    Job owned("owned", &journal);
    owned.Start();
    Probe a("a", 1, &journal);
    kernel->AddTask(&a);
    auto stopper = Stopper(2);
    kernel->AddTask(stopper.get());
    kernel->Run();
    // No job goes during the two passes, because unstarted is first in the list and the walk
    // doesn't get past it. Both deletions therefore fall between the last pass and the first exit.
    EXPECT_EQ(journal, "a | a | ~killed ~waiting a:exit stop:exit");
    const auto& live = velk::CAutoList<velk::CFakeThread>::GetList();
    // unstarted and owned are locals; if the kernel deleted them at quit, they would be destroyed
    // a second time at the end of the scope.
    EXPECT_EQ(live, (std::list<velk::CFakeThread*>{&unstarted, &owned}));
}

// Timed tasks, driven by a first task that sets the clock for each pass.
class TimedTaskTest : public KernelTest
{
protected:
    // Priority -100 puts it in front of the timed runner, so timed tasks see the new time in the
    // same pass.
    Probe clockSetter{"clock", -100, &journal};
    std::vector<std::uint32_t> times;  // the global time of each pass

    void SetUp() override
    {
        KernelTest::SetUp();
        clockSetter.onUpdate = [this, pass = std::size_t{0}]() mutable {
            // Removes the name that Update has just noted, so that "@" and the time can take its
            // place.
            journal.erase(journal.size() - clockSetter.GetName().size());
            if (pass < times.size())
                clock.Set(times[pass++]);
            // Quits in the pass that uses the last time, and that pass still runs to its end. One
            // Run therefore makes as many passes as there are times, or a single pass with the
            // clock unchanged if the list is empty.
            if (pass == times.size())
                kernel->Quit();
            journal += "@" + std::to_string(velk::GetGlobalClock().GetTime());
        };
        kernel->AddTask(&clockSetter);
    }
};

TEST_F(TimedTaskTest, RunsAfterItsDueTimeHasPassed)
{
    Probe timed("t", 0, &journal);
    timed.SetUpdateInterval(50);
    kernel->AddTask(&timed);  // at 1000: due 1050
    EXPECT_EQ(RunningNames(), (std::vector<std::string>{"clock", "TimedTasks"}));
    // A task runs only when the time is past its due time, so 1050 is too early and 1051 is
    // enough. The next due time counts from the old one, 1050 + 50 = 1100, not from the late run
    // at 1051; otherwise nothing would run at 1101.
    times = {1049, 1050, 1051, 1100, 1101};
    kernel->Run();
    EXPECT_EQ(journal, "@1049 @1050 @1051 t @1100 @1101 t clock:exit t:exit");
}

TEST_F(TimedTaskTest, CatchesUpAfterAStall)
{
    Probe timed("t", 0, &journal);
    timed.SetUpdateInterval(50);
    kernel->AddTask(&timed);
    // Missed runs are all made up in one pass: at 1200 those due at 1050, 1100 and 1150. The one
    // due at 1200 has to wait until 1201, so the second pass at 1200 runs nothing.
    times = {1200, 1200, 1201};
    kernel->Run();
    EXPECT_EQ(journal, "@1200 t t t @1200 @1201 t clock:exit t:exit");
}

TEST_F(TimedTaskTest, KilledDuringCatchUpDoesNotRunAgain)
{
    Probe first("t1", 0, &journal), second("t2", 0, &journal), self("t3", 0, &journal);
    first.SetUpdateInterval(50);  // due 1050, 1100, 1150
    second.SetUpdateInterval(60);  // due 1060
    self.SetUpdateInterval(55);  // due 1055
    first.onUpdate = [&, runs = 0]() mutable {
        if (++runs == 2)
            kernel->KillTask(&second);
    };
    self.onUpdate = [&] { kernel->KillTask(&self); };
    for (Probe* task : {&first, &second, &self})
        kernel->AddTask(task);
    // The runs made up go by due time across all tasks: t1 at 1050, t3 at 1055, t2 at 1060, t1 at
    // 1100 and t1 at 1150. t3 kills itself and loses its runs for 1110 and 1165; t1 kills t2 at
    // 1100, which drops those for 1120 and 1180.
    times = {1200};
    kernel->Run();
    EXPECT_EQ(journal, "@1200 t1 t3 t3:exit t2 t1 t2:exit t1 clock:exit t1:exit");
}

TEST_F(TimedTaskTest, PausedAndParkedTimedTasks)
{
    Probe timed("t", 0, &journal), parked("p", 0, &journal, false);
    timed.SetUpdateInterval(50);
    parked.SetUpdateInterval(50);
    kernel->AddTask(&parked);
    EXPECT_EQ(kernel->GetTimedTasks().GetParkedTasks().front(), &parked);
    EXPECT_EQ(RunningNames(), std::vector<std::string>{"clock"});  // the runner is idle
    kernel->AddTask(&timed);
    kernel->PauseTask(&timed);
    kernel->PauseTask(&timed);  // not scheduled any more: ignored
    clock.Set(1100);
    kernel->ResumeTask(&timed);  // due 1150
    // Resuming counts a whole interval from the current time, 1100 + 50 = 1150, and forgets the
    // old due time of 1050. The run thus comes at 1151, with no catching up for the pause.
    times = {1150, 1151};
    kernel->Run();
    EXPECT_EQ(journal, "t:pause t:resume @1150 @1151 t clock:exit t:exit");
}

}  // namespace
