/*
 * Implements the run-over goal. link resolves the vehicle and the start trigger, and actorRemoved
 * forgets either one when it leaves. eval latches the vehicle's hit count at the first evaluation
 * where the start condition holds, then measures later counts against that number.
 */
#include "Game/Missions/TriggerRunOverCount.h"

#include "Game/Actors/MissionSubjects.h"
#include "Game/Game.h"

TriggerRunOverCount::TriggerRunOverCount(Game& game_, const LevelData::Object& object)
    : TriggerBase(game_),
      vehicleId(object.i(PropertyName::LinkVehicle, 0)),
      startTriggerId(object.i(PropertyName::LinkTrigger, 0)),
      objectiveText(object.s(PropertyName::ObjectiveText)),
      objectiveFlag(object.b(PropertyName::IsObjective)),
      requiredCount(object.i(PropertyName::RunOverCount, 0))
{
}

void TriggerRunOverCount::link(const std::unordered_map<int, Actor*>& ids)
{
    vehicle = LinkedActor(ids, vehicleId);
    startTrigger = LinkedTrigger(ids, startTriggerId);
}

void TriggerRunOverCount::actorRemoved(Actor* actor)
{
    if (actor == nullptr) {
        return;
    }
    if (actor == vehicle) {
        vehicle = nullptr;
    }
    if (startTrigger != nullptr && actor->asTrigger() == startTrigger) {
        startTrigger = nullptr;
    }
}

bool TriggerRunOverCount::eval()
{
    // Read before the met check, so the start trigger is still evaluated at every evaluation, even
    // after the goal is met.
    const bool go = startTrigger == nullptr || game.evaluator.eval(startTrigger);
    if (met) {
        return true;
    }
    const RunOverRecord* record = SubjectOf<RunOverRecord>(vehicle, ActorType::Vehicle);
    // A vehicle that is missing, removed or of another kind gives no record, and the goal stays
    // unmet.
    if (record == nullptr) {
        return false;
    }
    if (!started) {
        if (!go) {
            return false;
        }
        started = true;
        hitsAtStart = record->runOverHitCount();
    }
    // Example: 3 hits at the start with RunOverCount 5 is met once the record reports 8.
    met = record->runOverHitCount() - hitsAtStart >= requiredCount;
    return met;
}
