// RGBA colour of the graphics code. Besides its four channels a colour carries
// the masks and shifts of the 32-bit packed pixel it converts from: r in the
// lowest byte, a in the highest.
#ifndef VELK_UTILS_COLOR_COLOR_H
#define VELK_UTILS_COLOR_COLOR_H

#include <cstdint>

namespace velk {

class CColor
{
public:
    CColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha)
    {
    }

    // Unpacks r from bits 0-7, g from 8-15, b from 16-23 and a from 24-31.
    explicit CColor(std::uint32_t packed)
        : r(static_cast<std::uint8_t>(packed)),
          g(static_cast<std::uint8_t>(packed >> 8)),
          b(static_cast<std::uint8_t>(packed >> 16)),
          a(static_cast<std::uint8_t>(packed >> 24))
    {
    }

    // Copies the channels; masks and shifts keep their fixed values.
    CColor(const CColor& other) : r(other.r), g(other.g), b(other.b), a(other.a) {}
    CColor& operator=(const CColor& other)
    {
        r = other.r;
        g = other.g;
        b = other.b;
        a = other.a;
        return *this;
    }

    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;
    std::uint8_t a;

    std::uint32_t rmask = 0x000000FF;
    std::uint32_t gmask = 0x0000FF00;
    std::uint32_t bmask = 0x00FF0000;
    std::uint32_t amask = 0xFF000000;

    std::uint8_t rshift = 0;
    std::uint8_t gshift = 8;
    std::uint8_t bshift = 16;
    std::uint8_t ashift = 24;
};

}  // namespace velk

#endif
