/*
 * A sheep walks a route of linked marks and flees from nearby dangers; if a flight brings it near
 * its pen, it runs in and stays. While the sheep is alive, think checks for danger at intervals in
 * the Route, Flee and Wait states, draws rare sounds, and then moves according to its state. A
 * sliding agent serves the route and the flight; the pen run swaps in a smart agent that is given
 * the map. Dying takes two thinks: die drops the body and sets Dead, and the next think removes
 * the actor.
 */
#include "Game/Actors/Sheep.h"

#include <cmath>
#include <vector>

#include "Common/Random.h"
#include "Data/Animations.h"
#include "Data/Variants.h"
#include "Game/Actors/BloodStain.h"
#include "Game/Actors/Debris.h"
#include "Game/Actors/Mark.h"
#include "Game/Actors/Uniform.h"
#include "Game/Game.h"
#include "Game/GameGeometry.h"
#include "Game/MotionModel.h"
#include "Game/Renderer.h"
#include "Game/WaterCheck.h"

namespace {

constexpr float boxWidth = 37.0f;
constexpr float boxHeight = 36.0f;
constexpr float waterNearBlood = 20.0f;  // no stain this close to water

// Creatures and mines are not listed, so other sheep do not block its movement.
constexpr BodyMaterial movementMaterials[] = {
    BodyMaterial::Building, BodyMaterial::LaserTurret, BodyMaterial::Vehicle,
    BodyMaterial::Solid, BodyMaterial::Barrel, BodyMaterial::Saucer,
    BodyMaterial::Border, BodyMaterial::ShallowWater, BodyMaterial::DeepWater,
};

Actor* MarkOf(const std::unordered_map<int, Actor*>& ids, int id)
{
    const auto found = ids.find(id);
    // A missing id, a null entry or an actor that is not a mark all give null.
    if (found == ids.end() || found->second == nullptr || found->second->actorType() != ActorType::Mark) {
        return nullptr;
    }
    return found->second;
}

// One in a thousand.
bool RareDraw()
{
    return Random::xorshift128() % 1000u == 3u;
}

} // namespace

Sheep::Sheep(Game& game_, const LevelData::Object& object)
    : game(game_),
      body(this, BodyMaterial::Creature, std::make_unique<MotionModelLinear>(object.position, 0.0f)),
      check(&game_.map),
      previousPosition(object.position),
      currentPosition(object.position),
      routeId(object.i(PropertyName::LinkPath, 0)),
      penId(object.i(PropertyName::LinkPen, 0)),
      fearless(object.b(PropertyName::Fearless))
{
    const std::vector<Box>& boxes = VariantBoxes(object.variant);
    if (boxes.empty()) {
        body.addBox(boxWidth, boxHeight);
    }
    for (const Box& box : boxes) {
        body.addBox(box);
    }
    for (const BodyMaterial material : movementMaterials) {
        check.addBlockingMaterial(material);
    }
    resetAgent();
    animationPhase = Uniform();
    // 3 or 4 debris pieces, chosen by the lowest random bit.
    debrisCount = 3 + static_cast<int>(Random::xorshift128() & 1u);
}

void Sheep::place()
{
    game.map.add(&body);
}

void Sheep::resetAgent()
{
    agent = std::make_unique<PathFindingAgentSliding>(&body, &check);
    agent->stop();
}

void Sheep::link(const std::unordered_map<int, Actor*>& ids)
{
    state = SheepState::Wait;
    route = MarkOf(ids, routeId);
    pen = MarkOf(ids, penId);
    if (route != nullptr) {
        state = SheepState::Route;
        agent->setGoal(PositionOf(route));
    }
}

bool Sheep::isActorDangerous(const Actor& actor) const
{
    switch (actor.actorType()) {
    case ActorType::Alien:
    case ActorType::Brain:
    case ActorType::Robot:
    case ActorType::Explosion:
    case ActorType::Projectile:
        return true;
    case ActorType::Recruit:
    case ActorType::Vehicle:
    case ActorType::Grenade:
        // Recruits, vehicles and grenades only keep an existing flight going, renewing
        // lastDangerTime and fleeVector; they never start one.
        return state == SheepState::Flee;
    default:
        return false;
    }
}

void Sheep::runAway()
{
    // With the sheep at (0, 0) and one danger at (10, 0), fleeVector is (−10, 0) and the goal is
    // 10 units left. Two dangers at (10, 0) and (−10, 0) cancel out, so the goal is the sheep's
    // own spot.
    agent->setGoal(position() + fleeVector);
}

void Sheep::park()
{
    if (pen == nullptr) {
        return;
    }
    agent = std::make_unique<PathFindingAgentSmart>(&body, &game.map, &check);
    agent->setGoal(PositionOf(pen));
    state = SheepState::ToPen;
}

void Sheep::playBaah()
{
    if (!bleat.playing()) {
        bleat = PlaySoundTracked(Sounds::Sheep(), position(), 1.0f, false);
    }
}

void Sheep::playBell()
{
    if (!bell.playing()) {
        bell = PlaySoundTracked(Sounds::SheepBell(), position(), 1.0f, false);
    }
}

void Sheep::checkDanger(float now)
{
    const SheepState entry = state;
    const Vector2 own = position();
    std::vector<Vector2> dangers;
    for (Body* other : game.map.getInRadius(own, dangerRadius)) {
        if (other->owner != nullptr && isActorDangerous(*other->owner)) {
            dangers.push_back(other->getPosition());
        }
    }

    if (!dangers.empty()) {
        lastDangerTime = now;
        // Rebuilt from scratch on each check as the sum of offsets from every danger to the sheep.
        fleeVector = {};
        for (const Vector2 danger : dangers) {
            fleeVector += own - danger;
        }
        // Only a new flight bleats and resets the agent. During a flight the vector is updated,
        // but runAway is called again only when flee finds the sheep stuck.
        if (entry != SheepState::Flee) {
            playBaah();
            state = SheepState::Flee;
            resetAgent();
            runAway();
        }
    } else if (state == SheepState::Flee && now > lastDangerTime + calmTime) {
        // Calm comes calmTime after the last danger. The route resumes only if the line to its
        // mark is unblocked; otherwise the sheep waits.
        if (route != nullptr && !check.isLineBlocked(own, PositionOf(route))) {
            state = SheepState::Route;
            agent->setGoal(PositionOf(route));
        } else {
            state = SheepState::Wait;
        }
    }

    // Coming within penRadius of the pen while fleeing turns the flight into the pen run.
    if (state == SheepState::Flee && pen != nullptr && GameGeometry::WithinRange(own, PositionOf(pen), penRadius)) {
        park();
    }
    lastCheckTime = now;
}

void Sheep::playRandomSound()
{
    // One draw for the bell, skipped in the pen; if that fails, a second draw for a bleat.
    if (RareDraw() && state != SheepState::InPen) {
        playBell();
        return;
    }
    if (RareDraw()) {
        playBaah();
    }
}

void Sheep::die()
{
    bleat.stop();
    bell.stop();
    // The overkill picks the sound: energy ending at −1.5 gives GibBig, at −0.5 GibsLow.
    PlaySound(energy.get() < -1.0f ? Sounds::GibBig() : Sounds::GibsLow(), position(), 1.0f);
    if (WaterCheck::inRadius(game.map, position(), waterNearBlood) == WaterCheck::Result::Dry) {
        game.addActor(std::make_unique<BloodStain>(game, position(), Variant::BloodRed3));
    }
    SpawnDebris(game, position(), DebrisTypeSheep, debrisCount);
    currentPosition = position();
    game.map.remove(&body);
    // The actor stays for one more think, which sees Dead and removes it.
    state = SheepState::Dead;
}

void Sheep::walkRoute(float dt)
{
    // Set on every step, because each state moves at its own speed.
    body.motion->setSpeed(routeSpeed);
    agent->move(dt);
    if (agent->getState() != PathFindingAgent::State::Idle) {
        return;  // walking on, or blocked: it stands on its route
    }
    // A plain Mark has no next, so the route ends there and the sheep waits.
    const auto* linked = dynamic_cast<const LinkedMark*>(route);
    route = linked != nullptr ? linked->next : nullptr;
    if (route == nullptr) {
        state = SheepState::Wait;
        return;
    }
    agent->setGoal(PositionOf(route));
    agent->move(dt);
}

void Sheep::runToPen(float dt)
{
    body.motion->setSpeed(penSpeed);
    agent->move(dt);
    const PathFindingAgent::State s = agent->getState();
    // Blocked on the way, it goes back to a sliding agent and Wait. Danger is not checked in
    // ToPen, so nothing else ends this run.
    if (s == PathFindingAgent::State::Blocked) {
        resetAgent();
        state = SheepState::Wait;
    } else if (s == PathFindingAgent::State::Idle) {
        state = SheepState::InPen;
    }
}

void Sheep::flee(float now, float dt)
{
    body.motion->setSpeed(fleeSpeed);
    agent->move(dt);
    const PathFindingAgent::State s = agent->getState();
    // Stuck means arrived, blocked, or unmoved since the last think. It then repaths along the
    // current fleeVector at most once per repathInterval.
    const bool stuck = s == PathFindingAgent::State::Idle || s == PathFindingAgent::State::Blocked ||
                       position() == previousPosition;
    if (stuck && now > lastRepathTime + repathInterval) {
        runAway();
        lastRepathTime = now;
        agent->move(dt);
    }
}

float Sheep::think()
{
    const float now = game.timer.time;
    const float dt = game.timer.stepLength();
    currentPosition = position();

    if (energy.get() > 0.0f) {
        const bool checks =
            state == SheepState::Route || state == SheepState::Flee || state == SheepState::Wait;
        // A lastCheckTime of 0 means no check has run yet, so the first think checks at once.
        if (!fearless && checks && (lastCheckTime == 0.0f || now > lastCheckTime + checkInterval)) {
            checkDanger(now);
        }
        playRandomSound();
        switch (state) {
        case SheepState::Route:
            walkRoute(dt);
            break;
        case SheepState::ToPen:
            runToPen(dt);
            break;
        case SheepState::Flee:
            flee(now, dt);
            break;
        default:
            break;
        }
    } else if (state == SheepState::Dead) {
        // die already ran on an earlier think, so the actor now goes.
        game.removeActor(this);
    } else {
        die();
    }

    previousPosition = currentPosition;
    return 0.0f;
}

void Sheep::render()
{
    if (state == SheepState::Dead) {
        return;
    }
    const Vector2 p = position();
    const Vector2 moved = p - previousPosition;
    const bool moving = moved.x != 0.0f || moved.y != 0.0f;
    const Animation& animation = moving ? Animations::sheepWalk : Animations::sheepStand;
    // A standing sheep faces 0 (up) instead of keeping its last heading.
    const float angle = moving ? std::atan2(moved.x, -moved.y) : 0.0f;
    const float fps = animation.sequences.empty() ? 0.0f : static_cast<float>(animation.sequences[0].fps);
    const float time = (game.timer.time + animationPhase) * fps;
    renderer.drawShadowBlob(game.view, p, renderer.blobSheep, 1.0f, 1.0f, Layer::Shadows);
    renderer.drawAnimatedSprite(game.view, p, animation, angle, time, Layer::Objects, 1.0f);
}

void Sheep::actorRemoved(Actor* actor)
{
    if (actor == nullptr) {
        return;
    }
    if (actor == route) {
        route = nullptr;
    }
    if (actor == pen) {
        pen = nullptr;
    }
}
