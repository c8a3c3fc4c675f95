/*
 * Implements the single-target triggers. The constructor stores the LinkTrigger id, link resolves
 * it, and actorRemoved clears the pointer when that trigger leaves; from then on the proxy reads
 * false and the negation reads true. The switch reads its target only in think, never in eval.
 */
#include "Game/Missions/TriggerProxy.h"

#include "Game/Game.h"

TriggerProxy::TriggerProxy(Game& game_, const LevelData::Object& object)
    : TriggerBase(game_), targetId(object.i(PropertyName::LinkTrigger, 0))
{
}

void TriggerProxy::link(const std::unordered_map<int, Actor*>& ids)
{
    target = LinkedTrigger(ids, targetId);
}

void TriggerProxy::actorRemoved(Actor* actor)
{
    if (actor != nullptr && target != nullptr && actor->asTrigger() == target) {
        target = nullptr;
    }
}

bool TriggerProxy::eval()
{
    return game.evaluator.eval(target);
}

std::string TriggerProxy::text() const
{
    return LinkedText(target);
}

bool TriggerProxy::isObjective() const
{
    return LinkedIsObjective(target);
}

bool TriggerLogicalNot::eval()
{
    return !game.evaluator.eval(target);
}

TriggerSwitch::TriggerSwitch(Game& game_, const LevelData::Object& object)
    : TriggerProxy(game_, object), output(object.b(PropertyName::InitialState))
{
}

float TriggerSwitch::think()
{
    // Once toggled, returns without reading the target again.
    if (toggled || target == nullptr || !game.evaluator.eval(target)) {
        return 0.0f;
    }
    output = !output;
    toggled = true;
    return -1.0f;
}
