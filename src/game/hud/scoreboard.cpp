// Score boards counting toward their targets.
#include "game/hud/scoreboard.h"

#include <cstdint>

#include "velk/gfx/font/font.h"
#include "velk/gfx/font/ogffontloader.h"
#include "velk/gfx/sprite/screenlayer.h"
#include "velk/gfx/textsprite/textsprite.h"

namespace murrak {

namespace {

constexpr int kBoardWidth = 200;
constexpr int kBoardHeight = 50;
constexpr int kBoardZ = 40;
constexpr std::uint32_t kCountInterval = 30;

// One step of size toward target when the gap is wider than limit.
void StepBeyond(std::int64_t target, std::int64_t& shown, std::int64_t limit, std::int64_t size)
{
    // Both tests are strict and every caller passes a size no larger than its limit, so a step
    // never carries shown past the target.
    if (target > shown + limit)
        shown += size;
    else if (target < shown - limit)
        shown -= size;
}

}  // namespace

velk::CFont* LoadOgfFont(const std::string& file)
{
    auto* font = new velk::CFont;
    velk::COgfFontLoader().LoadFont(font, file);
    return font;
}

CScoreBoard::CScoreBoard()
{
    auto* text = new velk::CTextSprite(LoadOgfFont(NumbersFontFile()), kBoardWidth, kBoardHeight);
    mTextSprite = text;
    text->SetPosition(10, 10);
    text->SetZ(kBoardZ);
    text->SetParent(velk::CScreenLayer::GetSingletonPtr());
    // Draws the first "0"; Update returns early while shown equals target, so without this the
    // sprite would get no text until the target moved.
    SetValue(0);
    SetInterval(kCountInterval);
    Start();
}

CScoreBoard::~CScoreBoard() = default;

void CScoreBoard::Update()
{
    if (mShown == mTarget)
        return;
    // Wide enough that no step of an int gap can overflow.
    const std::int64_t target = mTarget;
    std::int64_t shown = mShown;
    // Each stage tests the gap left by the one before. From 0 toward 12345, shown becomes 1, 11,
    // 111 and 1111; the last stage is skipped because 11234 is not above 30000.
    shown += target > shown ? 1 : -1;
    StepBeyond(target, shown, 10, 10);
    StepBeyond(target, shown, 100, 100);
    StepBeyond(target, shown, 5000, 1000);
    StepBeyond(target, shown, 30000, 10000);
    // The cast loses nothing: shown lies between its old value and the target, both of them ints.
    mShown = static_cast<int>(shown);
    ShowValue();
}

void CScoreBoard::SetValue(int n)
{
    mShown = mTarget = n;
    ShowValue();
}

void CScoreBoard::AddToTarget(int n)
{
    // Only the target moves; later Updates bring the shown number along, downward when n is
    // negative.
    mTarget += n;
}

void CScoreBoard::SetPosition(const velk::CPoint<int>& point)
{
    if (mTextSprite)
        mTextSprite->SetPosition(point.x, point.y);
}

void CScoreBoard::ShowValue()
{
    if (mTextSprite)
        mTextSprite->SetText(std::to_string(mShown));
}

}  // namespace murrak
