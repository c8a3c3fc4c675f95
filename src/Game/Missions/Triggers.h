// The trigger factory: the trigger actor of a level object.
#pragma once

#include <memory>

#include "Data/LevelData.h"
#include "Game/Actor.h"

struct Game;

// Whether a level-object kind is one of the trigger kinds (54 to 74).
constexpr bool IsTriggerClass(Class type)
{
    return type >= Class::TriggerCheckpoints && type <= Class::TriggerWin;
}

// The trigger actor for an object of a trigger kind, owned by the caller,
// with the object's kind stored as its triggerClass; null for every other
// kind. Properties are read at once; links are resolved by link later.
std::unique_ptr<Actor> CreateTrigger(Game& game, const LevelData::Object& object);
