// The hand-over slot: taking and giving back makers, the fallback, and
// readiness before any dynamic initialiser.
#include "velk/designpatterns/handover.h"

#include <type_traits>

#include <gtest/gtest.h>

namespace velk {
namespace {

const char* MakeEarly() { return "early"; }
const char* MakeHanded() { return "handed"; }
const char* MakeNothing() { return nullptr; }
const char* Fallback() { return "fallback"; }

// A static initialiser that hands a maker over to a slot defined after it.
// Were the slot initialised dynamically, its own initialiser would run
// later and drop the maker again.
extern CHandOver<const char*> gEarlySlot;
const bool gHandedEarly = (gEarlySlot.Set(&MakeEarly), true);
CHandOver<const char*> gEarlySlot;

static_assert(std::is_trivially_destructible<CHandOver<const char*>>::value,
              "a slot must still work in exit-time destructors");

TEST(HandOver, IsReadyBeforeAnyStaticInitialiser)
{
    EXPECT_TRUE(gHandedEarly);
    EXPECT_EQ(gEarlySlot.Get(), &MakeEarly);
}

TEST(HandOver, MakesThroughTheHandedOverMakerElseTheFallback)
{
    typedef CHandOver<const char*>::Maker Maker;
    const struct { const char* name; Maker maker; const char* made; } cases[] = {
        {"nothing handed over", nullptr, "fallback"},
        {"a maker that makes nothing", &MakeNothing, "fallback"},
        {"a maker", &MakeHanded, "handed"},
    };
    for (const auto& c : cases) {
        CHandOver<const char*> slot;
        EXPECT_EQ(slot.Set(c.maker), nullptr) << c.name;
        EXPECT_STREQ(slot.Make(&Fallback), c.made) << c.name;
        EXPECT_EQ(slot.Set(nullptr), c.maker) << c.name;  // the previous maker comes back
        EXPECT_STREQ(slot.Make(&Fallback), "fallback") << c.name;
    }
}

}  // namespace
}  // namespace velk
