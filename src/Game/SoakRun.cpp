/*
 * Drives the game's controlled unit on a fixed schedule for the given number of steps. Each step
 * first lets the player controls update the controller. Then, when a unit is controlled, the step
 * number modulo the intervals below picks which helpers act on it. Finally the game advances one
 * step. The grenade helper shares the game's freeGrenades flag and raises it only around its
 * single throw.
 */
#include "Game/SoakRun.h"

#include "Common/Random.h"
#include "Game/Actor.h"
#include "Game/Actors/Raft.h"
#include "Game/Body.h"
#include "Game/Controllable.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/PlayerControls.h"

namespace {

constexpr int grenadeEvery = 120;
constexpr int vehicleEvery = 8;
constexpr int walkEvery = 180;
constexpr int splitEvery = 900;
constexpr int damageEvery = 600;
// Damage steps before this one spare a unit that is a vehicle. With damage every 600 steps and
// 3600 steps in a run, a vehicle is hurt only at 2400 and 3000.
constexpr int damageVehiclesFrom = 2400;
constexpr float grenadeReach = 300.0f;
constexpr float damage = 10.0f;
constexpr Vector2 vehicleGoal = {200.0f, 200.0f};
constexpr Vector2 raftAimOffset = {400.0f, 0.0f};

Actor* FirstOfType(Game& game, ActorType type)
{
    for (const auto& actor : game.actors)
        if (actor->actorType() == type) return actor.get();
    return nullptr;
}

Vector2 PositionOf(Actor& actor)
{
    Body* body = actor.getBody();
    // A body-less actor or unit counts as standing at the zero vector.
    return body ? body->getPosition() : Vector2{};
}

Vector2 PositionOf(Controllable& unit)
{
    Body* body = unit.getBody();
    return body ? body->getPosition() : Vector2{};
}

// The nearest living alien within grenade reach of the unit: aim, then a
// throw that does not use up the level's grenades.
void ThrowAtNearestAlien(Game& game, Controllable& unit)
{
    const Vector2 from = PositionOf(unit);
    Actor* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (const auto& actor : game.actors) {
        if (actor->actorType() != ActorType::Alien) continue;
        const Energy* energy = actor->getEnergy();
        if (!energy || energy->get() <= 0.0f) continue;
        const float distance = Length(PositionOf(*actor) - from);
        if (!nearest || distance < nearestDistance) {
            nearest = actor.get();
            nearestDistance = distance;
        }
    }
    // Only aliens with energy above zero are candidates. A nearest alien at exactly 300 units or
    // farther is out of reach, and nothing happens.
    if (!nearest || nearestDistance >= grenadeReach) return;
    unit.aimAt(PositionOf(*nearest));
    // The flag is raised just for this throwGrenade call and lowered straight after it.
    game.freeGrenades = true;
    unit.throwGrenade();
    game.freeGrenades = false;
}

// Into the first vehicle (or, inside it, off to a corner shooting), onto the
// first raft, else to the first teleport. False when the level has none of
// them.
bool UseVehicles(Game& game, Controllable& unit)
{
    Actor* vehicle = FirstOfType(game, ActorType::Vehicle);
    if (vehicle) {
        if (vehicle->asControllable() == &unit) {
            unit.goTo(vehicleGoal);
            unit.aimAt(vehicleGoal);
            unit.startShooting();
        } else {
            unit.goTo(PositionOf(*vehicle));
            unit.requestBoarding();
        }
    }
    Actor* raft = FirstOfType(game, ActorType::Raft);
    if (raft) {
        // An empty raft is walked to; one with passengers is shot from instead.
        if (static_cast<Raft*>(raft)->passengers.empty()) {
            unit.goTo(PositionOf(*raft));
        } else {
            // Shooting from a raft kicks it along.
            unit.aimAt(PositionOf(*raft) + raftAimOffset);
            unit.startShooting();
        }
    }
    // A teleport is sought only when the level has neither a vehicle nor a raft.
    if (vehicle || raft) return true;
    if (Actor* teleport = FirstOfType(game, ActorType::Teleport)) {
        unit.goTo(PositionOf(*teleport));
        return true;
    }
    return false;
}

void WalkSomewhere(Game& game, Controllable& unit)
{
    // Dividing each draw by 4294967295 maps a draw of 0 to the map's near edge and 4294967295 to
    // its far edge, on each axis separately.
    const float u = static_cast<float>(static_cast<double>(Random::xorshift128()) / 4294967295.0);
    const float v = static_cast<float>(static_cast<double>(Random::xorshift128()) / 4294967295.0);
    unit.goTo({game.map.size.x * u, game.map.size.y * v});
}

bool IsVehicle(Game& game, Controllable& unit)
{
    for (const auto& actor : game.actors)
        if (actor->asControllable() == &unit) return actor->actorType() == ActorType::Vehicle;
    return false;
}

void SplitAndHurt(Game& game, Controllable& unit, int step)
{
    if (step % splitEvery == 0) unit.splitSquad();
    if (step % damageEvery == 0 && (step >= damageVehiclesFrom || !IsVehicle(game, unit))) {
        if (Energy* energy = unit.getEnergy()) energy->damage(damage);
    }
}

} // namespace

void RunSoak(Game& game, PlayerControls& controls, int steps)
{
    for (int step = 0; step < steps; ++step) {
        controls.updateController(game, game.playerController);
        if (Controllable* unit = game.playerController.player) {
            // Steps count from 0, so step 0 skips the grenade, split and damage helpers. Step 180
            // is no vehicle step (180 % 8 is 4), so the unit walks there. At 360 it walks only
            // when UseVehicles found nothing.
            if (step > 0 && step % grenadeEvery == 0) ThrowAtNearestAlien(game, *unit);
            const bool rode = step % vehicleEvery == 0 && UseVehicles(game, *unit);
            if (step % walkEvery == 0 && !rode) WalkSomewhere(game, *unit);
            if (step > 0) SplitAndHurt(game, *unit, step);
        }
        game.updateStep();
    }
}
