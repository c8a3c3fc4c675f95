#include "Game/Missions/Triggers.h"

#include "Game/Missions/TriggerBase.h"

namespace {

// The trigger of one kind, made from the object's properties.
std::unique_ptr<TriggerBase> MakeTrigger(Game& /*game*/, const LevelData::Object& object)
{
    switch (object.type) {
    // The composite and timing kinds (proxies, logic, delays, switch, time
    // limit) and the condition kinds join this switch as they are built.
    // Until then an object of those kinds makes no trigger, and a level
    // that uses them is neither won nor lost by its triggers.
    default:
        return nullptr;
    }
}

} // namespace

std::unique_ptr<Actor> CreateTrigger(Game& game, const LevelData::Object& object)
{
    if (!IsTriggerClass(object.type)) {
        return nullptr;
    }
    std::unique_ptr<TriggerBase> trigger = MakeTrigger(game, object);
    if (trigger) {
        trigger->objectClass = object.type;
    }
    return trigger;
}
