/*
 * Runs the two scripted goal actors. Each links its start trigger from the level's id map, polls
 * it in think until it holds, then strikes once and removes itself. Both report the shared
 * infinite energy object as their energy. Both clear pointers to removed actors in actorRemoved,
 * so a later think never follows a trigger or saucer that has left.
 */
#include "Game/Missions/Scripts.h"

#include "Game/Actors/MissionSubjects.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/Missions/TriggerBase.h"

namespace {

// Drops the trigger when the removed actor is it.
void ForgetTrigger(Trigger*& trigger, Actor* removed)
{
    // The removed actor is compared through its trigger view. A null removed actor, or a trigger
    // already cleared, leaves the pointer as it is.
    if (removed != nullptr && trigger != nullptr && removed->asTrigger() == trigger) {
        trigger = nullptr;
    }
}

void Hit(Actor& actor, float amount)
{
    // Actors without energy are passed over, so a hit never follows a null energy.
    if (Energy* energy = actor.getEnergy()) {
        energy->damage(amount);
    }
}

} // namespace

// ============================================================== GOLDEN SAUCER

DestroyGoldenSaucer::DestroyGoldenSaucer(Game& game_, const LevelData::Object& object)
    : game(game_), startTriggerId(object.i(PropertyName::LinkTrigger, 0))
{
}

void DestroyGoldenSaucer::link(const std::unordered_map<int, Actor*>& ids)
{
    startTrigger = LinkedTrigger(ids, startTriggerId);
    saucer = nullptr;
    // An unordered_map has no fixed order, so which golden saucer is chosen when a level has
    // several is not fixed either.
    for (const auto& [id, actor] : ids) {
        const SaucerKind* kind = SubjectOf<SaucerKind>(actor, ActorType::Saucer);
        if (kind != nullptr && kind->isGolden()) {
            saucer = actor;
            return;
        }
    }
}

float DestroyGoldenSaucer::think()
{
    if (saucer == nullptr || startTrigger == nullptr) {
        return -1.0f;
    }
    if (!game.evaluator.eval(startTrigger)) {
        return 0.2f;
    }
    // The saucer takes 30 damage once; removing this actor right after keeps the strike from
    // repeating.
    Hit(*saucer, 30.0f);
    game.removeActor(this);
    return -1.0f;
}

Energy* DestroyGoldenSaucer::getEnergy()
{
    return &EnergyInfinite::instance();
}

void DestroyGoldenSaucer::actorRemoved(Actor* actor)
{
    if (actor == saucer) {
        saucer = nullptr;
    }
    ForgetTrigger(startTrigger, actor);
}

// ============================================================== ALL ENEMIES

KillAllEnemy::KillAllEnemy(Game& game_, const LevelData::Object& object)
    : game(game_), startTriggerId(object.i(PropertyName::LinkTrigger, 0))
{
}

void KillAllEnemy::link(const std::unordered_map<int, Actor*>& ids)
{
    startTrigger = LinkedTrigger(ids, startTriggerId);
}

float KillAllEnemy::think()
{
    if (startTrigger == nullptr) {
        return -1.0f;
    }
    if (!game.evaluator.eval(startTrigger)) {
        return 1.0f;
    }
    // By index: a hit enemy may add actors (effects, wrecks) to the list.
    for (size_t i = 0; i < game.actors.size(); ++i) {
        Actor& actor = *game.actors[i];
        // Only these four types count as enemies; every other actor, scripts included, takes no
        // damage.
        switch (actor.actorType()) {
        case ActorType::Alien:
        case ActorType::Brain:
        case ActorType::FurBall:
        case ActorType::Robot:
            Hit(actor, 3.0f);
            break;
        default:
            break;
        }
    }
    // Removal comes after the loop, so it cannot disturb the indexes being walked.
    game.removeActor(this);
    return -1.0f;
}

Energy* KillAllEnemy::getEnergy()
{
    return &EnergyInfinite::instance();
}

void KillAllEnemy::actorRemoved(Actor* actor)
{
    ForgetTrigger(startTrigger, actor);
}
