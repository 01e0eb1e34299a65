#include "velk/platform/quitsignalhandlers.h"

#include <signal.h>

#include <gtest/gtest.h>

#include "velk/tasks/quitsignal.h"

namespace {

// Sets signal to disposition for the life of the object and puts back what
// was there.
class ScopedDisposition
{
public:
    ScopedDisposition(int signal, void (*disposition)(int)) : mSignal(signal)
    {
        struct sigaction action = {};
        action.sa_handler = disposition;
        sigemptyset(&action.sa_mask);
        sigaction(mSignal, &action, &mPrevious);
    }
    ~ScopedDisposition() { sigaction(mSignal, &mPrevious, nullptr); }
    ScopedDisposition(const ScopedDisposition&) = delete;
    ScopedDisposition& operator=(const ScopedDisposition&) = delete;

private:
    int mSignal;
    struct sigaction mPrevious = {};
};

void (*HandlerOf(int signal))(int)
{
    struct sigaction current = {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler;
}

// The terminal closing (SIGHUP) ends the run as SIGINT and SIGTERM do; once
// the handlers are gone, the default action is back.
TEST(QuitSignalHandlers, EachQuitSignalOnlyRaisesTheFlag)
{
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        const ScopedDisposition byDefault(signal, SIG_DFL);
        {
            const velk::CQuitSignalHandlers handlers;
            EXPECT_FALSE(velk::IsQuitSignalRaised());
            // At the default action the raise below would end the tests.
            ASSERT_NE(HandlerOf(signal), SIG_DFL);
            raise(signal);
            EXPECT_TRUE(velk::IsQuitSignalRaised());
        }
        EXPECT_EQ(HandlerOf(signal), SIG_DFL);
        velk::ClearQuitSignal();
    }
}

// Started under nohup, the terminal closing does not end the program.
TEST(QuitSignalHandlers, ASignalStartedIgnoredStaysIgnored)
{
    const ScopedDisposition ignored(SIGHUP, SIG_IGN);
    {
        const velk::CQuitSignalHandlers handlers;
        EXPECT_EQ(HandlerOf(SIGHUP), SIG_IGN);
        raise(SIGHUP);
        EXPECT_FALSE(velk::IsQuitSignalRaised());
    }
    EXPECT_EQ(HandlerOf(SIGHUP), SIG_IGN);
}

}  // namespace
