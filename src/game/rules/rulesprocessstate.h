// The rule state held once for the process, beside the rules object that
// works on it (game/rules/murrakgame.h; there is one at a time): the kittens
// left and in play, the pending points, the rule times, the kitten records,
// the bonus table and the stacking of bonus signs. CMurrakGame::Reset starts
// a game's part of it afresh; ResetRulesProcessState all of it.
#ifndef MURRAK_RULES_RULESPROCESSSTATE_H
#define MURRAK_RULES_RULESPROCESSSTATE_H

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "game/rules/gameeffects.h"
#include "game/rules/kittenrecord.h"

namespace murrak {

struct RulesProcessState
{
    int kittensLeft = 10;
    int kittensInPlay = 0;
    int pendingTotal = 0;
    std::uint32_t lastRemovalTime = 0;   // game clock
    std::uint32_t lastHitSoundTime = 0;  // game clock
    bool gameOver = false;
    // By body index; an entry may hold null.
    std::map<int, std::unique_ptr<KittenRecord>> records;
    // Points by bonus kind; 0: the points the caller gives.
    std::vector<int> bonusTable;
    // The last bonus sign shown, which a quick next one stacks under.
    SignStacking signs;
};

RulesProcessState& GetRulesProcessState();
// Back to the start-of-process values (for a fresh run in one process).
void ResetRulesProcessState();

}  // namespace murrak

#endif
