// The game rules: spawning, scoring and bonuses, and when to show which
// effect and play which sound.
#include "game/rules/murrakgame.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/bridge/screentransform.h"
#include "game/hud/scorepopup.h"
#include "game/physics/physicsholder.h"
#include "game/rules/gameeffects.h"
#include "game/rules/rulesprocessstate.h"
#include "velk/gfx/sprite/spritefactory.h"
#include "velk/utils/log/log.h"
#include "velk/utils/timer/globalapptimer.h"

namespace murrak {

namespace {

// Counted from the latest removal. Reset notes its own time as one, so the first kitten of a game
// waits as well.
constexpr std::uint32_t kSpawnDelay = 600;
constexpr std::uint32_t kHitSoundSpacing = 350;
constexpr std::uint32_t kSpinGap = 350;
constexpr std::uint32_t kSpinGapAfterPlayer = 250;
// Must stay above both spin gaps: a spin counts after its gap at the earliest, and a shorter
// timeout would end each run before its second spin.
constexpr std::uint32_t kSpinRunTimeout = 750;
constexpr std::uint32_t kStrandedTime = 3000;
// How far a kitten at rest may still shift, in world units, and how fast it
// is pushed when stranded, in units per second.
constexpr float kRestDistance = 1.0f;
constexpr float kStrandedPushSpeed = 20.0f;
constexpr float kHitSoundStrength = 5000.0f;
constexpr float kHitPointsStrength = 3000.0f;
constexpr const char* kLoseHairEffect = "data/gfx/kitten_lose_hair.xml";

// Whether more than limit ms have passed from then to now.
bool MoreThan(std::uint32_t now, std::uint32_t then, std::uint32_t limit)
{
    // The unsigned difference stays right when the clock wraps: from 4294967000 to 100 is 396 ms.
    return now - then > limit;
}

bool IsKitten(int index)
{
    return index >= CMurrakGame::kFirstKitten;
}

bool IsSceneBody(int index)
{
    return index >= 0 && index < CMurrakGame::kFirstKitten;
}

}  // namespace

// The clock has to exist before the body runs, since Reset restarts it and takes the time of the
// first spawn delay.
CMurrakGame::CMurrakGame() : mGameClock(velk::CGlobalAppTimer::GetSingletonPtr())
{
    Reset();
    InitBonusTable();
}

CMurrakGame::~CMurrakGame()
{
    // Another game may have registered itself since; its registration must survive the end of this
    // one.
    if (GetGameObject() == this)
        SetGameObject(nullptr);
}

void CMurrakGame::InitBonusTable()
{
    std::vector<int>& table = GetRulesProcessState().bonusTable;
    // Kinds not set below, such as kBonusGrilled, stay 0, which tells AwardBonus to use the points
    // its caller passes.
    table.assign(kBonusKindCount, 0);
    table[kBonusLongShot] = 3000;
    table[kBonusWallBounce] = 4500;
    table[kBonusBashing] = 2000;
    table[kBonusOneTouch] = 7000;
    table[kBonusExpertSpinner] = 750;
    table[kBonusMasterSpinner] = 2000;
    table[kBonusGuruSpinner] = 5000;
}

std::string CMurrakGame::BonusSignFile(int kind)
{
    switch (kind) {
    case kBonusGrilled: return "data/gfx/b_grilled_kitten.xml";
    case kBonusLongShot: return "data/gfx/b_long_shot.xml";
    case kBonusWallBounce: return "data/gfx/b_wall_bounce.xml";
    case kBonusBashing: return "data/gfx/b_bashing.xml";
    case kBonusOneTouch: return "data/gfx/b_one_touch.xml";
    case kBonusExpertSpinner: return "data/gfx/b_expert_spinner.xml";
    case kBonusMasterSpinner: return "data/gfx/b_master_spinner.xml";
    case kBonusGuruSpinner: return "data/gfx/b_guru_spinner.xml";
    default: return std::string();
    }
}

void CMurrakGame::SetOwner(CPhysicsHolder* physics)
{
    mPhysics = physics;
    SetGameObject(this);
}

bool CMurrakGame::IsGameOver() const
{
    return GetRulesProcessState().gameOver;
}

void CMurrakGame::Reset()
{
    RulesProcessState& state = GetRulesProcessState();
    state.kittensLeft = kKittensPerGame;
    state.gameOver = false;

    velk::CSpriteFactory* sprites = velk::CSpriteFactory::GetSingletonPtr();
    mScoreSign = sprites->LoadSprite("data/gfx/score_sign.xml");
    mOvenSprite = sprites->LoadSprite("data/gfx/oven.xml");
    mKittenSigns = sprites->LoadSprite("data/gfx/kitten_signs.xml");
    mKittensLeftSprite = sprites->LoadSprite("data/gfx/kittens_left.xml");

    mMainBoard.SetPosition({270, 560});
    mMainBoard.SetValue(0);
    mPendingBoard.SetPosition({270, 530});
    mPendingBoard.SetValue(0);

    // Restarted before Now() is noted below. A time noted on the old clock could lie ahead of the
    // new one, and the wrapped difference would end the spawn delay at once.
    mGameClock.Reset();
    state.pendingTotal = 0;
    state.records.clear();
    state.kittensLeft = kKittensPerGame;
    state.kittensInPlay = 0;
    state.lastRemovalTime = Now();

    mKittensLeftBoard.SetPosition({562, 558});
    mKittensLeftBoard.SetValue(kKittensPerGame);
}

void CMurrakGame::Tick()
{
    RulesProcessState& state = GetRulesProcessState();
    for (auto& entry : state.records)
        if (entry.second)
            entry.second->touchedThisTick = false;
    PushStrandedKittens();
    // The next kitten waits until none is in play and the delay is over; once the game's supply is
    // used up, SpawnKitten does nothing.
    if (state.kittensInPlay <= 0 && MoreThan(Now(), state.lastRemovalTime, kSpawnDelay))
        SpawnKitten();
}

// Frees kittens lying where the pointer cannot bring the player. The rest position and time are
// renewed on each tick in which a kitten has moved on or is within reach, so the wait runs only
// while neither holds.
void CMurrakGame::PushStrandedKittens()
{
    CPhysicsWorld* world = mPhysics != nullptr ? mPhysics->GetWorld() : nullptr;
    if (world == nullptr)
        return;
    const std::uint32_t now = Now();
    for (auto& entry : GetRulesProcessState().records) {
        const int index = entry.first;
        KittenRecord* record = entry.second.get();
        if (record == nullptr || !IsKitten(index) || index >= world->GetBodyCount())
            continue;
        Body& body = world->GetBody(index);
        const Vec2 shift = body.position - record->restPosition;
        // The shift is measured from the fixed rest position, not from the last tick: slow
        // creeping adds up and restarts the wait once it passes one unit. Both sides are squared,
        // which spares a root.
        const bool resting = !(Dot(shift, shift) > kRestDistance * kRestDistance);
        if (resting && !world->IsWithinPlayerReach(index)) {
            if (!MoreThan(now, record->restSince, kStrandedTime))
                continue;
            const Vec2 towardMiddle = -body.position;
            const float distance = Length(towardMiddle);
            // Replaces the velocity, aiming at the world's origin: from (60, -45), 75 units away,
            // it becomes (-16, 12). At the origin itself there is no direction and the division
            // would be by zero.
            if (distance > 0.0f)
                body.velocity = towardMiddle / distance * kStrandedPushSpeed;
            velk::CLog::GetSingletonPtr()->Debug()
                << "Stranded kitten " << index << " pushed from " << body.position.x << ", "
                << body.position.y << std::endl;
        }
        // Also reached after a push, so a kitten that stays stuck is pushed again after another
        // full wait.
        record->restPosition = body.position;
        record->restSince = now;
    }
}

void CMurrakGame::SpawnKitten()
{
    RulesProcessState& state = GetRulesProcessState();
    if (state.kittensLeft <= 0)
        return;
    --state.kittensLeft;
    const int index = mPhysics != nullptr ? mPhysics->SpawnKitten() : 0;
    ++state.kittensInPlay;
    mKittensLeftBoard.SetValue(state.kittensLeft);
    // Indices are reused as kittens go; the assignment replaces whatever an earlier kitten left
    // under this one.
    state.records[index] = std::make_unique<KittenRecord>();
}

// Takes the kitten's points out of the pending total, so whoever wants to bank them must do it
// first. The counts and the game-over test run even when there is no record.
void CMurrakGame::RemoveKitten(int index)
{
    RulesProcessState& state = GetRulesProcessState();
    const auto entry = state.records.find(index);
    if (entry != state.records.end() && entry->second) {
        state.pendingTotal -= entry->second->accumulatedScore;
        entry->second.reset();
    }
    state.lastRemovalTime = Now();
    --state.kittensInPlay;
    mPendingBoard.SetValue(state.pendingTotal);
    // The last kitten has to be gone as well as spawned: with none left to drop but one still in
    // play, the game goes on.
    if (state.kittensLeft < 1 && state.kittensInPlay < 1)
        state.gameOver = true;
}

// Null both for an index without an entry and for an emptied one. It looks up with find, so asking
// adds no entry.
KittenRecord* CMurrakGame::GetKitten(int index) const
{
    const RulesProcessState& state = GetRulesProcessState();
    const auto entry = state.records.find(index);
    return entry != state.records.end() ? entry->second.get() : nullptr;
}

void CMurrakGame::SetKittenPosition(int index, Vec2 position)
{
    if (KittenRecord* record = GetKitten(index))
        record->position = position;
}

// Keeps records under their bodies' indices when the world moves its last body into a freed one.
// Where one side has no record, the swap is a plain move and leaves the other side empty.
void CMurrakGame::SwapKittenIds(int from, int to)
{
    auto& records = GetRulesProcessState().records;
    records[from].swap(records[to]);
}

// Multiplies a kitten's points by the number in play and hands the result back through points, so
// callers show what was really added: 50 with three in play becomes 150. Index 0 stands for a
// bonus, which is not multiplied and goes to no record.
void CMurrakGame::AddScore(int index, int& points)
{
    RulesProcessState& state = GetRulesProcessState();
    if (index != 0 && state.kittensInPlay > 0)
        points *= state.kittensInPlay;
    mPendingBoard.AddToTarget(points);
    state.pendingTotal += points;
    if (index != 0)
        if (KittenRecord* record = GetKitten(index))
            record->accumulatedScore += points;
}

// Adds the bonus to the pending total but to no kitten. The caller must add the returned points to
// the kitten's accumulatedScore, or they would stay in the pending total after RemoveKitten.
int CMurrakGame::AwardBonus(int kind, const velk::CPoint<int>& point, int points)
{
    velk::CLog::GetSingletonPtr()->Debug() << "PlayEffect: " << kind << std::endl;
    const std::vector<int>& table = GetRulesProcessState().bonusTable;
    // A table value other than 0 wins over the points passed in.
    if (kind >= 0 && kind < static_cast<int>(table.size()) && table[kind] != 0)
        points = table[kind];
    if (points > 0) {
        // AddScore may change its argument, so it gets a copy.
        int banked = points;
        AddScore(0, banked);
        ShowScorePopup(point, "+" + std::to_string(points));
    }
    const std::string sign = BonusSignFile(kind);
    if (!sign.empty())
        ShowBonusSign(sign);
    return points > 0 ? points : 0;
}

void CMurrakGame::ShowBonusSign(const std::string& file)
{
    if (!SlideInBonusSign(file, GetRulesProcessState().signs))
        velk::CLog::GetSingletonPtr()->Warning() << "Couldn't load sprite: " << file
                                                 << std::endl;
}

void CMurrakGame::ShowEffect(const std::string& file, const velk::CPoint<int>& point,
                             const velk::CPoint<int>& target, const std::string& expression)
{
    ShowTimedEffect(file, point, target, expression);
}

// Grows roughly with the cube of k, the root of the strength over 5, from 5 up to 1000 points.
// Strength 5000 gives k = 14, then 7 * 14 * 14 = 1372, 1372 / 100 = 13 and 130 points; the integer
// divisions drop the rest.
int CMurrakGame::HitPoints(float strength)
{
    // From k = 28 on the points are past the limit; a cap keeps the integer
    // arithmetic small whatever the strength.
    const float scaled = std::sqrt(strength) / 50.0f * 10.0f;
    // Written as a negation so that a value that is not a number ends here too, before the
    // conversion to an integer.
    if (!(scaled < 100.0f))
        return 1000;
    const std::int64_t k = static_cast<std::int64_t>(scaled);
    const std::int64_t points = 10 * (((k / 2) * k * k) / 100);
    return static_cast<int>(points < 5 ? 5 : points > 1000 ? 1000 : points);
}

// Notes each touch between a kitten and a scene body, in whichever order the two are reported, and
// scores hard hits. Two kittens meeting count for nothing.
void CMurrakGame::OnKittenHit(int index, float strength, Vec2 position, int otherIndex,
                              float hair)
{
    int kitten = 0;
    int toucher = 0;
    if (IsKitten(index) && IsSceneBody(otherIndex)) {
        kitten = index;
        toucher = otherIndex;
    } else if (IsSceneBody(index) && IsKitten(otherIndex)) {
        kitten = otherIndex;
        toucher = index;
    } else {
        return;
    }
    KittenRecord* record = GetKitten(kitten);
    if (record == nullptr)
        return;
    RulesProcessState& state = GetRulesProcessState();
    const std::uint32_t now = Now();
    if (toucher == kPlayer) {
        record->touchedThisTick = true;
        record->touchPosition = position;
    }
    // Noted before the tests of strength, as the oven bonuses depend on the full order of touches,
    // soft ones included.
    record->lastToucher = toucher;
    record->touchers.push_back(toucher);
    // The time of the last sound is shared by all kittens, so several landing together make one
    // sound.
    if (strength > kHitSoundStrength && toucher != kPlayer &&
        MoreThan(now, state.lastHitSoundTime, kHitSoundSpacing)) {
        state.lastHitSoundTime = now;
        PlayHitSound();
    }

    // Points need the kitten as the first body of the report, so the same contact told from the
    // scene body's side does not score. A player touch earlier in the tick also bars them until
    // Tick clears the flag.
    if (!IsKitten(index) || otherIndex == kPlayer || !(strength > kHitPointsStrength) ||
        record->touchedThisTick)
        return;
    int points = HitPoints(strength);
    // From here on points holds the multiplied value, which also goes into the damage bonus and
    // picks the effect: 60 with two in play counts as 120, a big hit.
    AddScore(kitten, points);
    ShowScorePopup(WorldToScreen(position), "+" + std::to_string(points) + "\n");
    record->damageBonus += points;
    const char* effect = hair >= 0.0f    ? kLoseHairEffect
                         : points < 100 ? "data/gfx/kitten_hit_small.xml"
                                        : "data/gfx/kitten_hit_big.xml";
    ShowEffect(effect, WorldToScreen(record->position), {0, 0}, "");
}

void CMurrakGame::OnKittenSpin(int index, Vec2 position, float angularVelocity, float hair)
{
    if (!IsKitten(index))
        return;
    KittenRecord* record = GetKitten(index);
    if (record == nullptr)
        return;
    velk::CLog& log = *velk::CLog::GetSingletonPtr();
    const std::uint32_t now = Now();

    int points = 0;
    // Five points for each threshold the hair has come down to since the last report: from 1600 to
    // 1400 passes one, from 1600 to 0 passes two and gives 10. Storing lastHair afterwards keeps a
    // crossing from paying twice.
    for (float threshold : {3000.0f, 1500.0f, 0.0f})
        if (hair <= threshold && threshold < record->lastHair)
            points += 5;
    record->lastHair = hair;

    const bool byPlayer = record->lastToucher == kPlayer;
    const std::uint32_t gap = byPlayer ? kSpinGapAfterPlayer : kSpinGap;
    if (record->spinCount > 0 && MoreThan(now, record->lastSpinTime, kSpinRunTimeout)) {
        record->spinCount = 0;
        log << "kitten_spin_count: " << record->spinCount << std::endl;
    }
    // A spin is a moment of fast turning, over 10 radians per second, and not a full turn; the gap
    // limits how often a lasting one counts.
    if (std::fabs(angularVelocity) > 10.0f && MoreThan(now, record->lastSpinTime, gap)) {
        record->lastSpinTime = now;
        ++record->spinCount;
        // Each spin of a run is worth more than the last: the fourth after a player's touch gives
        // 4 * 10 = 40, or 4 * 15 = 60 if the hair passed a threshold in the same report.
        points = record->spinCount * (points + (byPlayer ? 10 : 5));
        if (record->spinCount % 5 == 0) {
            const velk::CPoint<int> at = WorldToScreen(record->position);
            int bonus = 0;
            if (byPlayer) {
                // The player's run goes on past its bonus: the fifth spin earns the master sign,
                // the tenth, fifteenth and so on the guru sign.
                bonus = AwardBonus(record->spinCount < 10 ? kBonusMasterSpinner
                                                          : kBonusGuruSpinner,
                                   at, 0);
            } else {
                bonus = AwardBonus(kBonusExpertSpinner, at, 0);
                // Without the player the run starts over, so each further five spins earn the
                // expert sign again.
                record->spinCount = 0;
            }
            record->accumulatedScore += bonus;
        }
        log << "kitten_spin_count: " << record->spinCount << std::endl;
    }

    if (points <= 0)
        return;
    AddScore(index, points);
    ShowScorePopup(WorldToScreen(position), "+" + std::to_string(points) + "\n");
    if (hair > 0.0f)
        ShowEffect(kLoseHairEffect, WorldToScreen(record->position), {0, 0}, "");
}

void CMurrakGame::OnKittenInOven(int index)
{
    ShowEffect("data/gfx/oven_burning.xml", {0, 0}, {0, 0}, "");
    PlayBurnSound();
    if (KittenRecord* record = GetKitten(index)) {
        velk::CLog& log = *velk::CLog::GetSingletonPtr();
        log << "kitten_damage_bonus: " << record->damageBonus << std::endl;
        velk::CPoint<int> popup(50, 150);
        // Each award's popup appears 25 pixels below the one before: y 150, 175, 200.
        const auto award = [&](int kind, int points) {
            const int awarded = AwardBonus(kind, popup, points);
            popup.y += 25;
            return awarded;
        };
        // The table holds no value for this kind, so the sum counts: a damage bonus of 1200 gives
        // 1700.
        int total = award(kBonusGrilled, record->damageBonus + 500);
        if (record->damageBonus > 5000)
            total += award(kBonusBashing, 0);
        const Vec2 shot = record->touchPosition - record->position;
        // 2500 is 50 squared: the kitten must be more than 50 units from where the player last
        // touched it.
        if (Dot(shot, shot) > 2500.0f)
            total += award(kBonusLongShot, 0);

        int playerTouches = 0;
        bool otherBefore = false;
        bool oneTouch = false;
        bool wallAfter = false;
        for (int toucher : record->touchers) {
            if (toucher == kPlayer) {
                ++playerTouches;
                wallAfter = false;
                // Judged anew at each player touch, so the last one decides: true when no other
                // scene body came before it. Touches 7, 7, 1 earn both this bonus and the wall
                // bounce; 7, 1, 7 earns neither, since the last touch clears wallAfter too.
                oneTouch = !otherBefore;
            } else {
                otherBefore = true;
                if (toucher == kRightLowerWall)
                    wallAfter = true;
            }
        }
        log << "murr_touch_count: " << playerTouches << std::endl;
        if (oneTouch)
            total += award(kBonusOneTouch, 0);
        if (wallAfter)
            total += award(kBonusWallBounce, 0);

        // Must come before RemoveKitten, which takes the same sum out of the pending total. With
        // 640 earned in play and 800 in bonuses, 1440 moves to the main board.
        record->accumulatedScore += total;
        mMainBoard.AddToTarget(record->accumulatedScore);
    }
    RemoveKitten(index);
}

// The kitten's points are lost: nothing goes to the main board, and RemoveKitten takes them out of
// the pending total. The flames rise at the kitten's x but at a fixed height.
void CMurrakGame::OnKittenFellToHell(int index)
{
    if (KittenRecord* record = GetKitten(index)) {
        ShowEffect("data/gfx/hellfire.xml", {WorldToScreen(record->position).x, 546}, {0, 0},
                   "");
        PlayBurnSound();
    }
    RemoveKitten(index);
}

void CMurrakGame::OpenOvenDoorEffect()
{
    // With y growing downward, this target lies 100 pixels above the one CloseOvenDoorEffect
    // returns to.
    SlideOven(mOvenSprite.Get(), {0, -100});
}

void CMurrakGame::CloseOvenDoorEffect()
{
    SlideOven(mOvenSprite.Get(), {0, 0});
}

}  // namespace murrak
