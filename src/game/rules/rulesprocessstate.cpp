// The rule state of the process and its one reset.
#include "game/rules/rulesprocessstate.h"

namespace murrak {

RulesProcessState& GetRulesProcessState()
{
    static RulesProcessState state;
    return state;
}

void ResetRulesProcessState()
{
    GetRulesProcessState() = RulesProcessState();
}

}  // namespace murrak
