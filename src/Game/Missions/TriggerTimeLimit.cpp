/*
 * Implements the countdown. think waits until the start trigger holds, or starts at once without
 * one, and records the start time. It then recomputes the remaining seconds every step and removes
 * the trigger once they reach 0.
 */
#include "Game/Missions/TriggerTimeLimit.h"

#include "Game/Game.h"

TriggerTimeLimit::TriggerTimeLimit(Game& game_, const LevelData::Object& object)
    : TriggerBase(game_),
      startTriggerId(object.i(PropertyName::LinkTrigger, 0)),
      duration(object.f(PropertyName::TimeLimit, 0.0f)),
      objectiveText(object.s(PropertyName::ObjectiveText)),
      objectiveFlag(object.b(PropertyName::IsObjective))
{
}

void TriggerTimeLimit::link(const std::unordered_map<int, Actor*>& ids)
{
    startTrigger = LinkedTrigger(ids, startTriggerId);
}

void TriggerTimeLimit::actorRemoved(Actor* actor)
{
    if (actor != nullptr && startTrigger != nullptr && actor->asTrigger() == startTrigger) {
        startTrigger = nullptr;
    }
}

float TriggerTimeLimit::think()
{
    const float t = game.timer.time;
    if (!started) {
        if (startTrigger != nullptr && !game.evaluator.eval(startTrigger)) {
            return 0.0f;
        }
        started = true;
        startTime = t;
    }
    remaining = duration - (t - startTime);
    // Clamped so that eval's exact comparison with 0 holds once time has passed the end; for
    // example, 10 s started at 5.0 gives 0 at 15.2 instead of -0.2.
    if (remaining < 0.0f) {
        remaining = 0.0f;
    }
    if (remaining == 0.0f) {
        game.removeActor(this);
    }
    return 0.0f;
}
