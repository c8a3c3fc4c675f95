/*
 * Implements the single-watch conditions, each re-read at every evaluation. The energy and pickup
 * triggers hold actor pointers that link resolves and actorRemoved clears. The pickup trigger also
 * stores whether its pickup had been collected when it left, so that answer outlives the actor.
 * The enter trigger asks the map for bodies touching its box, and the money trigger compares the
 * game's money.
 */
#include "Game/Missions/TriggerWatches.h"

#include "Game/Actors/MissionSubjects.h"
#include "Game/Body.h"
#include "Game/Energy.h"
#include "Game/Game.h"

// ============================================================== ENERGY

TriggerEnergy::TriggerEnergy(Game& game_, const LevelData::Object& object)
    : TriggerBase(game_),
      watchedId(object.i(PropertyName::LinkWatchedActor, 0)),
      objectiveFlag(object.b(PropertyName::IsObjective)),
      objectiveText(object.s(PropertyName::ObjectiveText))
{
}

// An id that does not resolve leaves watched null, so the trigger reads false.
void TriggerEnergy::link(const std::unordered_map<int, Actor*>& ids)
{
    watched = LinkedActor(ids, watchedId);
}

void TriggerEnergy::actorRemoved(Actor* actor)
{
    if (actor == watched) {
        watched = nullptr;
    }
}

bool TriggerEnergy::eval()
{
    return watched != nullptr && IsLiving(*watched);
}

// ============================================================== ENTER

TriggerEnter::TriggerEnter(Game& game_, const LevelData::Object& object)
    : TriggerBase(game_),
      box{object.f(PropertyName::PositionX, 0.0f), object.f(PropertyName::PositionY, 0.0f),
          object.f(PropertyName::Width, 0.0f), object.f(PropertyName::Height, 0.0f)},
      objectiveFlag(object.b(PropertyName::IsObjective)),
      objectiveText(object.s(PropertyName::ObjectiveText))
{
}

bool TriggerEnter::eval()
{
    // Returns at the first qualifying body; a body without an owner is skipped.
    for (const Body* body : game.map.getTouchingBox({box.x, box.y}, box.w, box.h)) {
        Actor* owner = body->owner;
        if (owner == nullptr) {
            continue;
        }
        switch (owner->actorType()) {
        case ActorType::Recruit:
        case ActorType::Vehicle:
            if (IsLiving(*owner)) {
                return true;
            }
            break;
        // Impostors count whether or not they are living.
        case ActorType::RecruitImpostor:
            return true;
        default:
            break;
        }
    }
    return false;
}

// ============================================================== MONEY

TriggerMoney::TriggerMoney(Game& game_, const LevelData::Object& object)
    : TriggerBase(game_),
      objectiveFlag(object.b(PropertyName::IsObjective)),
      objectiveText(object.s(PropertyName::ObjectiveText)),
      amount(object.i(PropertyName::Amount, 0))
{
}

bool TriggerMoney::reached() const
{
    // Inclusive: money equal to the amount already holds.
    return game.money >= amount;
}

// ============================================================== PICKUP

namespace {

// Whether the actor is a pickup that has been taken.
bool Collected(Actor* actor)
{
    const CollectableRecord* pickup = SubjectOf<CollectableRecord>(actor, ActorType::Pickup);
    // Only a pickup yields a record, so an actor of any other kind never reads as collected; a
    // collection time of -1 reads as not taken.
    return pickup != nullptr && pickup->timeCollected() != -1.0f;
}

} // namespace

TriggerPickup::TriggerPickup(Game& game_, const LevelData::Object& object)
    : TriggerBase(game_),
      linkedPickupId(object.i(PropertyName::LinkPickup, 0)),
      objectiveFlag(object.b(PropertyName::IsObjective))
{
}

void TriggerPickup::link(const std::unordered_map<int, Actor*>& ids)
{
    linkedPickup = LinkedActor(ids, linkedPickupId);
}

void TriggerPickup::actorRemoved(Actor* actor)
{
    if (actor == nullptr || actor != linkedPickup) {
        return;
    }
    // The answer is stored only for a pickup; for another kind it stays as it was.
    if (actor->actorType() == ActorType::Pickup) {
        collectedWhenRemoved = Collected(actor);
    }
    linkedPickup = nullptr;
}

bool TriggerPickup::eval()
{
    // After removal the stored answer stands; a link that never resolved reads false.
    return linkedPickup != nullptr ? Collected(linkedPickup) : collectedWhenRemoved;
}
