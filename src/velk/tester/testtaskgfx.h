// CTestTaskGfx: the task type "gfxtest", a hands-on look at the graphics
// path for a start-up script that started "window" and "gfx" first. Its
// Init paints a colour pattern straight onto the screen surface, loads
// "data/temp/font_test.ogf", clones the font back and forth and shows
// "Diipa daapa daa" in a text sprite on the screen layer. It checks nothing
// and reports nothing: the screen is the result.
#ifndef VELK_TESTER_TESTTASKGFX_H
#define VELK_TESTER_TESTTASKGFX_H

#include <memory>
#include <vector>

#include "velk/tasks/task.h"
#include "velk/utils/color/color.h"
#include "velk/utils/timer/timer.h"

namespace velk {

class CFont;
class CSprite;
class CTextSprite;

class CTestTaskGfx : public CTask
{
public:
    // Bouncing sprites over a background: the background from
    // "data/gui/background.png" and 50 balls from "data/temp/football.png",
    // each at a random place with a random speed on each axis, reversed
    // when the ball leaves the screen by more than 50 pixels. The task
    // itself makes none.
    class CSpriteMover
    {
    public:
        static constexpr int kBallCount = 50;
        static constexpr int kBallSize = 28;  // the ball image is 28 x 28

        // Times the moves by a timer on the global clock.
        CSpriteMover() = default;
        // Deletes the sprites.
        ~CSpriteMover();
        CSpriteMover(const CSpriteMover&) = delete;
        CSpriteMover& operator=(const CSpriteMover&) = delete;

        // Loads the background and the balls through the sprite factory
        // (which puts them on the screen layer), placed in Gfx::ScreenRect.
        void Load();
        // Moves every ball by its speed times the seconds since the last
        // update (or the mover's construction).
        void Update();

        struct CBall
        {
            CSprite* sprite;  // owned by the mover
            float x;
            float y;
            float speedX;     // pixels per second
            float speedY;
        };
        const std::vector<CBall>& GetBalls() const { return mBalls; }

    private:
        std::unique_ptr<CSprite> mBackground;
        std::vector<CBall> mBalls;
        CTimer mTimer;  // on the global clock
    };

    // Seeds the engine's random sequence with the wall-clock time.
    CTestTaskGfx();
    ~CTestTaskGfx() override;

    // Ignores the arguments; paints, loads the font and shows the text; true.
    bool Init() override;
    // The mover's update, when there is a mover.
    void Update() override;
    // Deletes the mover and the text sprite (with its font).
    void Exit() override;

    // The text sprite, owned by the task; null before Init and after Exit.
    CTextSprite* GetTextSprite() const;

    // The test pattern's colour at (x, y): red (x / 3) mod 256, green
    // (2 y) mod 256, blue (x mod 128 + y mod 128) mod 256, opaque.
    static CColor PatternColor(int x, int y);

private:
    // The font and the text sprite that shows it (which owns the font once
    // made).
    struct CFontTest
    {
        CFont* font = nullptr;  // owned by the text sprite once that is made
        std::unique_ptr<CTextSprite> textSprite;
    };

    void PaintPattern();
    void ShowFontTest();

    std::unique_ptr<CSpriteMover> mSpriteMover;  // none: nothing makes one
    std::unique_ptr<CFontTest> mFontTest;
};

}  // namespace velk

#endif
