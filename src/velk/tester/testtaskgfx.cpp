// The "gfxtest" task: a colour pattern, a cloned font and a line of text.
#include "velk/tester/testtaskgfx.h"

#include <ctime>

#include "velk/gfx/font/font.h"
#include "velk/gfx/font/ogffontloader.h"
#include "velk/gfx/sprite/screenlayer.h"
#include "velk/gfx/sprite/sprite.h"
#include "velk/gfx/sprite/spritefactory.h"
#include "velk/gfx/surface/pixelnull.h"
#include "velk/gfx/task/taskgfxsdl.h"
#include "velk/gfx/textsprite/textsprite.h"
#include "velk/tasks/taskfactory.h"
#include "velk/utils/random/rand.h"
#include "velk/utils/random/random.h"

namespace velk {

namespace {

// Registers a task type that draws a pattern pixel by pixel, then puts a line of text over it in a
// font that has been through a long chain of clones. Init does all the drawing and loading; Update
// only passes the frame on to the sprite mover, if there is one. The font record made at the start
// of Init holds the font and its text sprite until Exit drops it.
CTaskTypeRegistration<CTestTaskGfx> gGfxTestTaskType("gfxtest");

constexpr int kCloneRounds = 100;

}  // namespace

CTestTaskGfx::CSpriteMover::~CSpriteMover()
{
    for (CBall& ball : mBalls)
        delete ball.sprite;
}

void CTestTaskGfx::CSpriteMover::Load()
{
    CSpriteFactory& factory = *CSpriteFactory::GetSingletonPtr();
    mBackground.reset(factory.LoadSprite("data/gui/background.png"));
    for (int i = 0; i < kBallCount; ++i) {
        CBall ball{};
        ball.sprite = factory.LoadSprite("data/temp/football.png");
        ball.x = static_cast<float>(Random(0, Gfx::ScreenRect.w - kBallSize));
        ball.y = static_cast<float>(Random(0, Gfx::ScreenRect.h - kBallSize));
        ball.speedX = static_cast<float>(Random(-50, 50) * 10);
        ball.speedY = static_cast<float>(Random(-50, 50) * 10);
        if (ball.sprite != nullptr)
            ball.sprite->SetPosition(static_cast<int>(ball.x), static_cast<int>(ball.y));
        mBalls.push_back(ball);
    }
    mTimer.UpdateDelta();
}

void CTestTaskGfx::CSpriteMover::Update()
{
    const float seconds = mTimer.GetDeltaSeconds();
    mTimer.UpdateDelta();
    // The balls turn 50 pixels beyond the screen: with a width of 800, right is 850, so a ball 28
    // wide turns once x passes 822, or on the other side once x is below -50.
    const int right = Gfx::ScreenRect.w + 50;
    const int bottom = Gfx::ScreenRect.h + 50;
    for (CBall& ball : mBalls) {
        ball.x += ball.speedX * seconds;
        ball.y += ball.speedY * seconds;
        if (ball.x + kBallSize > right || ball.x < -50)
            ball.speedX = -ball.speedX;
        if (ball.y + kBallSize > bottom || ball.y < -50)
            ball.speedY = -ball.speedY;
        // The cast drops the fraction for drawing only; ball.x and ball.y keep it, so slow moves
        // still add up.
        if (ball.sprite != nullptr)
            ball.sprite->SetPosition(static_cast<int>(ball.x), static_cast<int>(ball.y));
    }
}

CTestTaskGfx::CTestTaskGfx()
{
    SRand(static_cast<unsigned int>(std::time(nullptr)));
}

// Defined here because deleting the sprites through their smart pointers needs the complete types,
// which the header only declares.
CTestTaskGfx::~CTestTaskGfx() = default;

CColor CTestTaskGfx::PatternColor(int x, int y)
{
    // At (300, 200) this gives red 100, green 400 - 256 = 144 and blue 44 + 72 = 116. For
    // coordinates from 0 up, each value fits the byte it is cast to.
    const int red = (x / 3) % 256;
    const int green = (2 * y) % 256;
    const int blue = ((x % 128) + (y % 128)) % 256;
    return CColor(static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                  static_cast<std::uint8_t>(blue), 255);
}

bool CTestTaskGfx::Init()
{
    // Must come before ShowFontTest, which writes the font and the text sprite into this record.
    mFontTest = std::make_unique<CFontTest>();
    PaintPattern();
    if (mSpriteMover)
        mSpriteMover->Load();
    ShowFontTest();
    return true;
}

void CTestTaskGfx::PaintPattern()
{
    IPixel* screen = Gfx::Screen;
    if (screen == nullptr || screen->IsNull())
        return;
    for (int y = 0; y < screen->GetHeight(); ++y) {
        for (int x = 0; x < screen->GetWidth(); ++x)
            screen->PutPixel(x, y, PatternColor(x, y));
    }
}

void CTestTaskGfx::ShowFontTest()
{
    auto* working = new CFont;
    COgfFontLoader().LoadFont(working, "data/temp/font_test.ogf");
    // Cloning back and forth leaves one font, held by the record.
    for (int round = 0; round < kCloneRounds; ++round) {
        // Each copy is made before its source is deleted. After a round only working is alive and
        // the record's pointer is stale, which is why the last clone after the loop must set it
        // again. With 100 rounds that makes 201 clones.
        mFontTest->font = working->Clone();
        delete working;
        working = mFontTest->font->Clone();
        delete mFontTest->font;
    }
    mFontTest->font = working->Clone();
    delete working;

    mFontTest->textSprite = std::make_unique<CTextSprite>(mFontTest->font, 275, 30, nullptr);
    CTextSprite& text = *mFontTest->textSprite;
    text.SetZ(0);
    text.SetParent(CScreenLayer::GetSingletonPtr());
    text.SetText("Diipa daapa daa");
    text.SetPosition(320, 200);
}

void CTestTaskGfx::Update()
{
    if (mSpriteMover)
        mSpriteMover->Update();
}

void CTestTaskGfx::Exit()
{
    // Resetting an empty pointer does nothing, so Exit may also run without Init or twice.
    mSpriteMover.reset();
    mFontTest.reset();
}

CTextSprite* CTestTaskGfx::GetTextSprite() const
{
    return mFontTest ? mFontTest->textSprite.get() : nullptr;
}

}  // namespace velk
