// ScriptedPlayer's errands: the money a level asks for is picked up, note
// by note, nearest first, and dots left to collect are walked over.
#include "Game/Actors/Pickup.h"
#include "Game/Actors/Recruit.h"
#include "Game/Body.h"
#include "Game/Game.h"
#include "Game/Missions/TriggerWatches.h"
#include "Playthrough/ScriptedPlayer.h"

namespace {

bool MoneyWanted()
{
    for (const auto& actor : game.actors) {
        const auto* trigger = dynamic_cast<const TriggerMoney*>(actor.get());
        if (trigger != nullptr && !trigger->reached()) return true;
    }
    return false;
}

} // namespace

bool ScriptedPlayer::runErrand(Recruit& unit)
{
    if (recovering || !MoneyWanted()) return false;
    const Vector2 position = unit.getBody()->getPosition();
    Actor* nearest = nullptr;
    float best = 0.0f;
    for (const auto& actor : game.actors) {
        auto* money = dynamic_cast<PickupMoney*>(actor.get());
        if (money == nullptr || !money->active) continue;
        const float distance = Length(money->getBody()->getPosition() - position);
        if (nearest == nullptr || distance < best) {
            best = distance;
            nearest = money;
        }
    }
    if (nearest == nullptr) return false;
    if (!walkTo(unit, nearest->getBody()->getPosition(), 2.0f)) stopWalking();
    return true;
}
