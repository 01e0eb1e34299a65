// Headless graphics for tests: the 800x600 32-bit video mode is set once per
// process, and each ScreenTest gets a fresh, black screen surface published
// as Gfx::Screen with the SDL graphics factory installed; both (and the
// screen layer, when a test made one) are removed after the test.
#ifndef VELK_TESTS_SUPPORT_SCREEN_FIXTURE_H
#define VELK_TESTS_SUPPORT_SCREEN_FIXTURE_H

#include <SDL.h>

#include <gtest/gtest.h>

#include "velk/gfx/surface/pixelscreensdl.h"

namespace velk::testing {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

// The video surface of the one video mode; set on the first call (and the
// window task's screen globals with it). Fails the test when SDL cannot.
SDL_Surface* EnsureVideoMode();

class ScreenTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    CPixelScreenSDL* screen = nullptr;  // owned by the fixture
};

}  // namespace velk::testing

#endif
