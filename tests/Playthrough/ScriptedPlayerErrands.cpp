// ScriptedPlayer's errands: the money a level asks for is picked up, note
// by note, nearest first, dots left to collect are walked over, and sheep
// the level wants penned are herded in.
#include "Game/Actors/Mark.h"
#include "Game/Actors/Pickup.h"
#include "Game/Actors/Recruit.h"
#include "Game/Body.h"
#include "Game/Game.h"
#include "Game/Missions/TriggerCheckpoints.h"
#include "Game/Missions/TriggerCounts.h"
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

bool PensWanted()
{
    for (const auto& actor : game.actors)
        if (dynamic_cast<const TriggerSheepInPen*>(actor.get()) != nullptr) return true;
    return false;
}

// The dot to walk over next: the chain's next one, or the nearest left.
Actor* NextDot(Vector2 position)
{
    bool counting = false;
    for (const auto& actor : game.actors) {
        const auto* trigger = dynamic_cast<const TriggerCheckpoints*>(actor.get());
        if (trigger == nullptr) continue;
        if (trigger->mode == 0 && trigger->current != nullptr) return trigger->current;
        counting = counting || trigger->mode == 1;
    }
    if (!counting) return nullptr;
    Actor* nearest = nullptr;
    float best = 0.0f;
    for (const auto& actor : game.actors) {
        auto* dot = dynamic_cast<CheckpointMark*>(actor.get());
        if (dot == nullptr || dot->waiting || dot->reached) continue;
        const float distance = Length(dot->getBody()->getPosition() - position);
        if (nearest == nullptr || distance < best) {
            best = distance;
            nearest = dot;
        }
    }
    return nearest;
}

Actor* NearestMoney(Vector2 position)
{
    if (!MoneyWanted()) return nullptr;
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
    return nearest;
}

} // namespace

bool ScriptedPlayer::runErrand(Recruit& unit)
{
    // While the hunt backs off to heal, the errands wait for it.
    if (recovering) return false;
    const Vector2 position = unit.getBody()->getPosition();
    Actor* errand = NearestMoney(position);
    if (errand == nullptr) errand = NextDot(position);
    if (errand == nullptr) return PensWanted() && herd(unit);
    if (!walkTo(unit, errand->getBody()->getPosition(), 2.0f)) stopWalking();
    return true;
}
