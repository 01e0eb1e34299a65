// CMurrakGame: the rules of one game. It drops ten kittens into the physics
// world one at a time, keeps a record per kitten, turns the bridges' hit and
// spin reports into points, effects and sounds, banks a kitten's points with
// its bonuses when the world reports it in the oven, throws them away when
// it falls into the hellfire, and declares the game over when no kitten is
// left. It owns the head-up display: the banked score, the kittens left and
// the pending score (the points of kittens still in play), and four display
// sprites.
//
// Score flow: hit and spin points are multiplied by the kittens in play and
// wait on the pending board; spin bonuses wait there unmultiplied; the oven
// adds its bonuses and moves the kitten's whole score to the main board; the
// hellfire discards it.
//
// Rule timing runs on the game clock, a timer on the application clock, so
// it stands still while the window lacks focus. The rule state is held once
// for the process (there is one rules object at a time); Reset starts it
// afresh (game/rules/rulesprocessstate.h). The pictures and sounds the
// rules ask for are made by game/rules/gameeffects.h.
#ifndef MURRAK_RULES_MURRAKGAME_H
#define MURRAK_RULES_MURRAKGAME_H

#include <cstdint>
#include <string>

#include "game/hud/scoreboard.h"
#include "game/physics/gameobject.h"
#include "game/physics/vec2.h"
#include "game/rules/kittenrecord.h"
#include "velk/gfx/sprite/sprite.h"
#include "velk/utils/rect/rect.h"
#include "velk/utils/smartptr/smartptr.h"
#include "velk/utils/timer/timer.h"

namespace murrak {

class CPhysicsHolder;

// The bonuses, by kind.
enum BonusKind
{
    kBonusGrilled = 0,
    kBonusLongShot = 1,
    kBonusWallBounce = 2,
    kBonusBashing = 5,
    kBonusOneTouch = 6,
    kBonusExpertSpinner = 7,
    kBonusMasterSpinner = 8,
    kBonusGuruSpinner = 9,
    kBonusKindCount = 10,
};

class CMurrakGame : public IGameObject
{
public:
    static constexpr int kKittensPerGame = 10;
    static constexpr int kFirstKitten = 8;
    static constexpr int kPlayer = 7;
    static constexpr int kRightLowerWall = 1;

    // The three boards, the game clock; then Reset and InitBonusTable.
    CMurrakGame();
    // Withdraws itself as the world's game object when it is the one.
    ~CMurrakGame() override;
    CMurrakGame(const CMurrakGame&) = delete;
    CMurrakGame& operator=(const CMurrakGame&) = delete;

    // The owner's physics (not owned; must outlive the rules object, or be
    // replaced first) and this object published as the world's game object.
    void SetOwner(CPhysicsHolder* physics);

    bool IsGameOver() const;
    // A new game: ten kittens to come, the display loaded afresh, the boards
    // at 0 (kittens left 10), the game clock from 0.
    void Reset();
    // Every 100 ms of play: clears every touched-this-tick flag, pushes
    // stranded kittens back into play (below) and, when no kitten is in play
    // and the last one left more than 600 ms ago, spawns the next.
    void Tick();

    // A new kitten body and its record, while kittens are left.
    void SpawnKitten();
    // Forgets the kitten (its share leaves the pending total) and counts it
    // out of play; the last one out ends the game.
    void RemoveKitten(int index);

    // The record of index, or null (owned by the rules).
    KittenRecord* GetKitten(int index) const;
    void SetKittenPosition(int index, Vec2 position) override;
    void SwapKittenIds(int from, int to) override;

    // Adds points to the pending score; for a kitten (index != 0) they are
    // first multiplied by the kittens in play, in place, and also added to
    // its record.
    void AddScore(int index, int& points);
    // The bonus's points (the given ones for kinds without fixed points) to
    // the pending score with a popup at the screen point, and the bonus's
    // sign; the points awarded, or 0.
    int AwardBonus(int kind, const velk::CPoint<int>& point, int points);

    // A sign sliding in from above the screen's top centre and back out over
    // 2000 ms (SlideInBonusSign); signs within a second of each other stack
    // downward. A file without a picture is logged as a warning.
    void ShowBonusSign(const std::string& file);
    // An effect sprite: ShowTimedEffect (game/rules/gameeffects.h).
    void ShowEffect(const std::string& file, const velk::CPoint<int>& point,
                    const velk::CPoint<int>& target, const std::string& expression);

    void OnKittenHit(int index, float strength, Vec2 position, int otherIndex,
                     float hair) override;
    void OnKittenSpin(int index, Vec2 position, float angularVelocity, float hair) override;
    void OnKittenInOven(int index) override;
    void OnKittenFellToHell(int index) override;
    void OpenOvenDoorEffect() override;
    void CloseOvenDoorEffect() override;

    // The points of one hit of a strength (a squared impulse): 5 to 1000.
    static int HitPoints(float strength);
    // The bonus sign of a kind, or "" for none.
    static std::string BonusSignFile(int kind);

    const CScoreBoard& GetMainBoard() const { return mMainBoard; }
    const CScoreBoard& GetKittensLeftBoard() const { return mKittensLeftBoard; }
    const CScoreBoard& GetPendingBoard() const { return mPendingBoard; }
    velk::CSprite* GetOvenSprite() const { return mOvenSprite.Get(); }
    // The game clock's reading.
    std::uint32_t Now() const { return mGameClock.GetTime(); }

private:
    void InitBonusTable();
    // A kitten that has lain nearly still out of the player's reach for more
    // than three seconds (on the shelf atop the right lower wall, above the
    // highest point the player gets to) would hold up the game for good, as
    // the next kitten waits for it to leave: it gets a push toward the
    // middle of the room, from where it falls back into play.
    void PushStrandedKittens();

    CPhysicsHolder* mPhysics = nullptr;  // not owned
    CScoreBoard mMainBoard;
    velk::CSmartPtr<velk::CSprite> mScoreSign;
    velk::CSmartPtr<velk::CSprite> mKittensLeftSprite;
    CScoreBoard mKittensLeftBoard;
    CScoreBoard mPendingBoard;
    velk::CSmartPtr<velk::CSprite> mKittenSigns;
    velk::CSmartPtr<velk::CSprite> mOvenSprite;
    velk::CTimer mGameClock;
};

}  // namespace murrak

#endif
