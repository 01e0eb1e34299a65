// Fake threads and the walk that steps them.
#include "velk/tasks/fakethread.h"

namespace velk {

namespace {

using CFakeThreadList = CAutoList<CFakeThread>;

// Deletes the thread at position and moves position to the next thread of
// the walk that still lives. True when the walk must end: no fake thread is
// left, or the deleted one was the last.
bool DeleteAndMoveOn(const CFakeThreadList::List& walk,
                     CFakeThreadList::List::const_iterator& position)
{
    delete *position;
    ++position;
    while (position != walk.end() && !CFakeThreadList::IsListed(*position))
        ++position;
    return !CFakeThreadList::HasInstances() || position == walk.end();
}

}  // namespace

CFakeThread::CFakeThread()
{
    mTimer.Reset();
    mTimer.Pause();
}

CFakeThread::~CFakeThread() = default;

bool CFakeThread::IsBefore(const CFakeThread& other) const
{
    if (other.mDead)
        return true;
    if (mDead)
        return false;
    if (other.mPaused)
        return true;
    if (mPaused)
        return false;
    return other.mNextRun - other.GetTime() < mNextRun - GetTime();
}

void CFakeThread::Start()
{
    if (!mPaused)
        return;
    mPaused = false;
    mTimer.Reset();
    mTimer.Resume();
}

void CFakeThread::Kill()
{
    mPaused = true;
    mDead = true;
}

void CFakeThread::Pause()
{
    mPaused = true;
    mTimer.Pause();
}

void CFakeThread::Resume()
{
    mPaused = false;
    mTimer.Resume();
}

std::uint32_t CFakeThread::GetTime() const
{
    return mTimer.GetTime();
}

void RunFakeThreads(std::uint32_t budget)
{
    if (!CFakeThreadList::HasInstances())
        return;
    const CTimer spent;
    for (;;) {
        // Updates may make and destroy threads, and the list itself goes with
        // the last one: walk a copy and skip what has died meanwhile.
        const CFakeThreadList::List walk = CFakeThreadList::GetList();
        auto position = walk.begin();
        while (position != walk.end()) {
            CFakeThread* thread = *position;
            if (!CFakeThreadList::IsListed(thread)) {
                ++position;
                continue;
            }
            if (thread->mDead) {
                if (DeleteAndMoveOn(walk, position))
                    return;
                continue;
            }
            if (thread->mPaused || thread->GetTime() < thread->mNextRun)
                break;

            thread->Update();
            bool movedOn = false;
            if (CFakeThreadList::IsListed(thread)) {
                thread->mNextRun = thread->GetTime() + thread->mInterval;
                if (thread->mDead) {
                    if (DeleteAndMoveOn(walk, position))
                        return;
                    movedOn = true;
                }
            }
            if (spent.GetTime() < budget)
                break;
            if (!movedOn)
                ++position;
        }
        if (spent.GetTime() >= budget)
            return;
    }
}

void DeleteOwnerlessFakeThreads()
{
    if (!CFakeThreadList::HasInstances())
        return;
    // A destructor may end other threads: walk a copy, as RunFakeThreads.
    const CFakeThreadList::List walk = CFakeThreadList::GetList();
    for (CFakeThread* thread : walk) {
        if (CFakeThreadList::IsListed(thread) && (thread->IsDead() || thread->IsLeftToTheWalk()))
            delete thread;
    }
}

}  // namespace velk
