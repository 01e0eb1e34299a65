// How far from the device's rate a sound may lie, whatever header check read
// its rate.
#include "velk/platform/audio/soundheader.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// A check that reads nothing but the layout it is given.
class LayoutOnly : public velk::CSoundHeader
{
public:
    bool Take(long long channels, long long rate) { return CheckLayout(channels, rate); }
};

TEST(SoundHeader, FitsADeviceWithin48TimesItsRate)
{
    struct Case
    {
        int rate;
        int device;
        const char* problem;
    };
    const Case cases[] = {
        {22050, 22050, ""},
        {4000, 192000, ""},
        {192000, 4000, ""},
        {4000, 1000, ""},
        {48000, 1000, ""},
        {48001, 1000, "48001 samples a second, more than 48 times the device's 1000"},
        {192000, 3999, "192000 samples a second, more than 48 times the device's 3999"},
        {4000, 192001, "4000 samples a second, less than 1/48 of the device's 192001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " on " + std::to_string(c.device));
        LayoutOnly header;
        ASSERT_TRUE(header.Take(2, c.rate));
        EXPECT_EQ(header.FitsDevice(c.device), c.problem[0] == '\0');
        EXPECT_EQ(header.GetProblem(), c.problem);
    }
}

}  // namespace
