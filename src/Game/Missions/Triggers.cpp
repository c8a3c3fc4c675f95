/*
 * Turns a level object of a trigger kind into its trigger actor. CreateTrigger filters by the
 * range of kinds, then MakeTrigger picks the class from the kind. Each constructor reads its
 * properties from the object at once. The counting triggers, except sheep-alive, take only the
 * game, since their texts are fixed. The object's kind is stored on the trigger after it is built.
 */
#include "Game/Missions/Triggers.h"

#include "Game/Missions/TriggerBase.h"
#include "Game/Missions/TriggerCheckpoints.h"
#include "Game/Missions/TriggerCounts.h"
#include "Game/Missions/TriggerDelay.h"
#include "Game/Missions/TriggerLogical.h"
#include "Game/Missions/TriggerProxy.h"
#include "Game/Missions/TriggerRunOverCount.h"
#include "Game/Missions/TriggerTimeLimit.h"
#include "Game/Missions/TriggerWatches.h"

namespace {

// The trigger of one kind, made from the object's properties.
std::unique_ptr<TriggerBase> MakeTrigger(Game& game, const LevelData::Object& object)
{
    // A kind inside the trigger range with no case here falls to default, and CreateTrigger then
    // returns null as well.
    switch (object.type) {
    case Class::TriggerCheckpoints:
        return std::make_unique<TriggerCheckpoints>(game, object);
    case Class::TriggerDelay:
        return std::make_unique<TriggerDelay>(game, object);
    case Class::TriggerDelayRandom:
        return std::make_unique<TriggerDelayRandom>(game, object);
    case Class::TriggerDestroyEnemyGenerators:
        return std::make_unique<TriggerDestroyEnemyGenerators>(game);
    case Class::TriggerEnergy:
        return std::make_unique<TriggerEnergy>(game, object);
    case Class::TriggerEnter:
        return std::make_unique<TriggerEnter>(game, object);
    case Class::TriggerKillAllEnemy:
        return std::make_unique<TriggerKillAllEnemy>(game);
    case Class::TriggerLogicalAnd:
        return std::make_unique<TriggerLogicalAnd>(game, object);
    case Class::TriggerLogicalNot:
        return std::make_unique<TriggerLogicalNot>(game, object);
    case Class::TriggerLogicalOr:
        return std::make_unique<TriggerLogicalOr>(game, object);
    case Class::TriggerLose:
        return std::make_unique<TriggerLose>(game, object);
    case Class::TriggerMoney:
        return std::make_unique<TriggerMoney>(game, object);
    case Class::TriggerPickup:
        return std::make_unique<TriggerPickup>(game, object);
    case Class::TriggerRemoveMines:
        return std::make_unique<TriggerRemoveMines>(game);
    case Class::TriggerRunOverCount:
        return std::make_unique<TriggerRunOverCount>(game, object);
    case Class::TriggerSheepAlive:
        // The one counting kind that is given the object, which holds its minimum.
        return std::make_unique<TriggerSheepAlive>(game, object);
    case Class::TriggerSheepInPen:
        return std::make_unique<TriggerSheepInPen>(game);
    case Class::TriggerStayAlive:
        return std::make_unique<TriggerStayAlive>(game);
    case Class::TriggerSwitch:
        return std::make_unique<TriggerSwitch>(game, object);
    case Class::TriggerTimeLimit:
        return std::make_unique<TriggerTimeLimit>(game, object);
    case Class::TriggerWin:
        return std::make_unique<TriggerWin>(game, object);
    default:
        return nullptr;
    }
}

} // namespace

std::unique_ptr<Actor> CreateTrigger(Game& game, const LevelData::Object& object)
{
    // Checked first, so kinds outside the trigger range never reach the switch.
    if (!IsTriggerClass(object.type)) {
        return nullptr;
    }
    std::unique_ptr<TriggerBase> trigger = MakeTrigger(game, object);
    if (trigger) {
        // Set only when a trigger was made; a null result is passed on unchanged.
        trigger->objectClass = object.type;
    }
    // The unique_ptr to the derived trigger converts to the Actor pointer that the caller then
    // owns.
    return trigger;
}
