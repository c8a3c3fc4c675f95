// Targetting: the nearest acceptable target around a point, through filters.
// Enemies target the squad (recruits, sheep, driven vehicles); recruits
// target the enemies. The visible filters also need a clear line of sight.
//
// The enemy filters read a recruit's `waterState.deep` flag and a vehicle's
// `state` (VehicleState); they are written once for any recruit and vehicle
// types with those members, and TargetFilterEnemy and
// TargetFilterEnemyVisible are the game's.
#pragma once

#include "Common/Vector2.h"
#include "Game/Actor.h"
#include "Game/Body.h"
#include "Game/Energy.h"
#include "Game/MapBlockingCheck.h"
#include "Game/Actors/VehicleState.h"

class Recruit;
class Vehicle;
struct Game;

class TargetFilter {
public:
    virtual ~TargetFilter() = default;
    virtual bool acceptTarget(Actor& actor) const = 0;
    // False only for an actor that acceptTarget would refuse too, found
    // cheaply, before any geometry: a target search passes over such actors
    // at once.
    virtual bool couldAccept(Actor&) const { return true; }
    // The types of actor acceptTarget may take (KindBit): a target search
    // never reads a body whose owner is of another.
    virtual ActorKinds kinds() const { return anyKind; }
};

namespace Targetting {

// The energy exists and is below 0.
bool isDead(Actor& actor);
// The straight line between the two bodies' positions is free for the check.
bool canSee(const Body& from, const Body& to, const MapBlockingCheck& check);

// The nearest actor within the radius whose body the map finds there and
// the filter accepts; ties keep the first the map returned. Null for none.
Actor* findNearestTarget(Game& game, Vector2 centre, float radius, const TargetFilter& filter);

} // namespace Targetting

// A living recruit, sheep, or a vehicle that is driven or unloading.
// The kinds the enemy filters take.
constexpr ActorKinds squadKinds = KindBit(ActorType::Recruit) | KindBit(ActorType::Sheep) | KindBit(ActorType::Vehicle);

template <typename RecruitType, typename VehicleType>
class TargetFilterEnemyOf : public TargetFilter {
public:
    ActorKinds kinds() const override { return squadKinds; }

    bool acceptTarget(Actor& actor) const override
    {
        // The kind first: most actors a search meets are of no kind it takes.
        switch (actor.actorType()) {
        case ActorType::Recruit:
        case ActorType::Sheep:
            return !Targetting::isDead(actor);
        case ActorType::Vehicle:
            return static_cast<const VehicleType&>(actor).state >= VehicleState::Driving && !Targetting::isDead(actor);
        default:
            return false;
        }
    }
};

// As the enemy filter, but not a recruit in deep water, and only in sight.
template <typename RecruitType, typename VehicleType>
class TargetFilterEnemyVisibleOf : public TargetFilter {
public:
    const Body* body = nullptr;               // the searcher's; not owned
    const MapBlockingCheck* check = nullptr;  // its sight check; not owned

    TargetFilterEnemyVisibleOf(const Body* body_, const MapBlockingCheck* check_) : body(body_), check(check_) {}

    ActorKinds kinds() const override { return squadKinds; }

    bool couldAccept(Actor& actor) const override
    {
        return TargetFilterEnemyOf<RecruitType, VehicleType>().acceptTarget(actor);
    }

    bool acceptTarget(Actor& actor) const override
    {
        if (!couldAccept(actor)) {
            return false;
        }
        if (actor.actorType() == ActorType::Recruit && static_cast<const RecruitType&>(actor).waterState.deep) {
            return false;
        }
        const Body* target = actor.getBody();
        return target && body && check && Targetting::canSee(*body, *target, *check);
    }
};

using TargetFilterEnemy = TargetFilterEnemyOf<Recruit, Vehicle>;
using TargetFilterEnemyVisible = TargetFilterEnemyVisibleOf<Recruit, Vehicle>;

// A living alien, brain, fur ball or robot in sight.
class TargetFilterRecruit : public TargetFilter {
public:
    const Body* body = nullptr;               // the searcher's; not owned
    const MapBlockingCheck* check = nullptr;  // not owned

    TargetFilterRecruit(const Body* body_, const MapBlockingCheck* check_) : body(body_), check(check_) {}

    ActorKinds kinds() const override;

    bool couldAccept(Actor& actor) const override;
    bool acceptTarget(Actor& actor) const override;
};
