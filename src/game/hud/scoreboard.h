// CScoreBoard: a number on screen that counts toward its target, one step
// every 30 ms of the global clock (a fake thread), drawn in the bitmap font
// "data/gfx/numbers.ogf" by a 200 x 50 text sprite of its own at z 40.
// Each step closes the gap by 1 and, while it is still wider, by 10, 100,
// 1000 (above 5000) and 10000 (above 30000), so large gaps close quickly and
// the last digits roll by.
#ifndef MURRAK_HUD_SCOREBOARD_H
#define MURRAK_HUD_SCOREBOARD_H

#include <string>

#include "velk/gfx/sprite/sprite.h"
#include "velk/tasks/fakethread.h"
#include "velk/utils/rect/rect.h"
#include "velk/utils/smartptr/smartptr.h"

namespace velk {
class CFont;
}  // namespace velk

namespace murrak {

// A new font (owned by the caller) filled from an ".ogf" file; when loading
// fails it is returned all the same, without an image.
velk::CFont* LoadOgfFont(const std::string& file);

// The file of the boards' and popups' digits.
inline const char* NumbersFontFile()
{
    return "data/gfx/numbers.ogf";
}

class CScoreBoard : public velk::CFakeThread
{
public:
    // Showing 0 at (10, 10) on the screen layer; counting from now on. Made
    // with new or as a member; its owner deletes it (a board never kills
    // itself).
    CScoreBoard();
    // Releases the text sprite, which leaves the screen.
    ~CScoreBoard() override;

    // One counting step; nothing when the shown value is the target.
    void Update() override;

    // Shows n at once, with nothing left to count.
    void SetValue(int n);
    // Counts on by n from what is shown.
    void AddToTarget(int n);
    // The text sprite's top left corner.
    void SetPosition(const velk::CPoint<int>& point);

    int GetShownValue() const { return mShown; }
    int GetTargetValue() const { return mTarget; }
    // The board's text sprite; the board is its only holder.
    velk::CSprite* GetSprite() const { return mTextSprite.Get(); }

private:
    void ShowValue();

    velk::CSmartPtr<velk::CSprite> mTextSprite;
    int mShown = 0;
    int mTarget = 0;
};

}  // namespace murrak

#endif
