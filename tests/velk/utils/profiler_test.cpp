/*
 * Checks that profile handlers can be nested and that a profile slot starts with the right
 * defaults and copies completely. The nesting rests on ScopedHandler, which puts back the handler
 * it replaced, so scopes must close in reverse order.
 */
#include "velk/utils/profiler/profiler.h"

#include <gtest/gtest.h>

namespace {

// Installs itself for its lifetime, like every handler.
struct ScopedHandler : velk::IProfileHandler
{
    // The old handler is read in the initializer, before the body installs this one; the other way
    // round, previous would point at the object itself.
    ScopedHandler() : previous(velk::GetProfileHandler()) { velk::SetProfileHandler(this); }
    ~ScopedHandler() override { velk::SetProfileHandler(previous); }
    void Begin(const std::string&, const std::string&, int, std::uint32_t) override {}
    void End(const std::string&, std::uint32_t) override {}
    velk::IProfileHandler* previous;
};

TEST(Profiler, HandlersNestLikeAStack)
{
    velk::IProfileHandler* const before = velk::GetProfileHandler();
    {
        ScopedHandler outer;
        EXPECT_EQ(velk::GetProfileHandler(), &outer);
        {
            ScopedHandler inner;
            EXPECT_EQ(velk::GetProfileHandler(), &inner);
        }
        EXPECT_EQ(velk::GetProfileHandler(), &outer);
    }
    EXPECT_EQ(velk::GetProfileHandler(), before);
}

TEST(Profiler, TableHolds200DefaultSlotsAndSlotsCopyWhole)
{
    const velk::CProfileTable& table = velk::GetProfileTable();
    ASSERT_EQ(table.slots.size(), 200u);
    const velk::CProfileSlot& slot = table.slots[199];
    EXPECT_EQ(slot.record.name, "");
    EXPECT_EQ(slot.record.line, 0);
    EXPECT_EQ(slot.calls, 0u);
    // The largest 32-bit value, so any smaller time can lower it; a minimum starting at 0 never
    // could be.
    EXPECT_EQ(slot.minTime, 0xFFFFFFFFu);
    EXPECT_EQ(slot.maxTime, 0u);
    EXPECT_TRUE(slot.childSlots.empty());

    velk::CProfileSlot filled;
    filled.record = {"Update", "kernel.cpp", 12};
    filled.calls = 3;
    filled.childSlots = {4, 5};
    // Paused so that the time stays at 77 until the copy is read.
    filled.timer.Pause();
    filled.timer.SetTime(77);
    const velk::CProfileSlot copy(filled);
    EXPECT_EQ(copy.record.file, "kernel.cpp");
    EXPECT_EQ(copy.calls, 3u);
    EXPECT_EQ(copy.childSlots, filled.childSlots);
    EXPECT_EQ(copy.timer.GetTime(), 77u);
}

}  // namespace
