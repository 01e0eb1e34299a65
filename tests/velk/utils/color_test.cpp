/*
 * Checks that a colour splits a packed 32-bit value into four channels, with red in the lowest
 * byte, and that its masks and shifts describe that layout after construction, copying and
 * assignment alike.
 */
#include "velk/utils/color/color.h"

#include <gtest/gtest.h>

namespace {

void ExpectChannels(const velk::CColor& c, int r, int g, int b, int a)
{
    EXPECT_EQ(c.r, r);
    EXPECT_EQ(c.g, g);
    EXPECT_EQ(c.b, b);
    EXPECT_EQ(c.a, a);
}

void ExpectFixedLayout(const velk::CColor& c)
{
    EXPECT_EQ(c.rmask, 0x000000FFu);
    EXPECT_EQ(c.gmask, 0x0000FF00u);
    EXPECT_EQ(c.bmask, 0x00FF0000u);
    EXPECT_EQ(c.amask, 0xFF000000u);
    EXPECT_EQ(c.rshift, 0);
    EXPECT_EQ(c.gshift, 8);
    EXPECT_EQ(c.bshift, 16);
    EXPECT_EQ(c.ashift, 24);
}

TEST(Color, PackedValueUnpacksLowestByteToRed)
{
    // From the lowest byte up, 0x10, 0x20, 0x40 and 0x80 are 16, 32, 64 and 128.
    velk::CColor c(0x80402010u);
    ExpectChannels(c, 16, 32, 64, 128);
    ExpectFixedLayout(c);
}

TEST(Color, ChannelConstructorKeepsArgumentOrder)
{
    velk::CColor magenta(255, 0, 255, 255);
    ExpectChannels(magenta, 255, 0, 255, 255);
    ExpectFixedLayout(magenta);
}

TEST(Color, CopyTakesChannelsButNotAlteredLayout)
{
    velk::CColor source(1, 2, 3, 4);
    // Altering the source shows that a copy sets up its own layout.
    source.rmask = 0;
    source.ashift = 0;
    velk::CColor copy(source);
    ExpectChannels(copy, 1, 2, 3, 4);
    ExpectFixedLayout(copy);

    velk::CColor assigned(9, 9, 9, 9);
    assigned = source;
    ExpectChannels(assigned, 1, 2, 3, 4);
    ExpectFixedLayout(assigned);
}

}  // namespace
