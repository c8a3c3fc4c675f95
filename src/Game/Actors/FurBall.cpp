// Sections: CONSTRUCTION | THINKING | MOVING | SQUASHING AND DEATH | DRAWING
#include "Game/Actors/FurBall.h"

#include <cmath>

#include "Common/Random.h"
#include "Game/Actors/EnemySupport.h"
#include "Game/Actors/Explosion.h"
#include "Game/Actors/Uniform.h"
#include "Game/Game.h"
#include "Game/Renderer.h"

namespace {

// One tuft from three draws: a point of the sphere's radius in the
// direction of the draws' offsets from the middle.
PointBall::Point MakeTuft(float radius)
{
    // All three draws are taken in this order for each tuft, which fixes the sequence the
    // constructor consumes from the generators.
    const float a = Uniform();
    const float b = Uniform();
    const float c = static_cast<float>(Random::xorshift128()) / 4294967295.0f;
    const float x = a - 0.5f;
    const float y = b - 0.5f;
    const float z = c - 0.5f;
    float length = std::sqrt(x * x + y * y + z * z);
    // A zero offset would divide by zero; with length 1 it stays a zero point instead.
    if (length == 0.0f) {
        length = 1.0f;
    }
    return {radius * x / length, radius * y / length, radius * z / length};
}

} // namespace

// ============================================================== CONSTRUCTION

FurBall::FurBall(Game& game_, const LevelData::Object& object)
    : game(game_),
      body(this, BodyMaterial::Creature,
           std::make_unique<MotionModelAccelerating>(
               object.position, 70.0f, 1.8f, std::make_unique<GoalSwitchSliding>(&game_.timer.time, 216.0f, 50.0f))),
      check(&game_.map)
{
    // These casts hold because the body's motion model and its goal switch are the ones built just
    // above.
    motion = static_cast<MotionModelAccelerating*>(body.motion.get());
    goalSwitch = static_cast<GoalSwitchSliding*>(motion->goalSwitch.get());
    body.addBox(-70.0f, -80.0f, 140.0f, 160.0f);
    body.setPosition(object.position);
    for (const BodyMaterial material :
         {BodyMaterial::Building, BodyMaterial::LaserTurret, BodyMaterial::Vehicle, BodyMaterial::Solid,
          BodyMaterial::Barrel, BodyMaterial::Saucer, BodyMaterial::Border}) {
        check.addBlockingMaterial(material);
    }
    // Both positions start equal, so the first step sees no movement, neither for the rolling
    // sound nor for squashing.
    previousStartPosition = startPosition = object.position;
    targetFilter = MakeEnemyTargetFilter(&body, &check);
    agent = std::make_unique<PathFindingAgentSliding>(&body, &check);
    // Stopped so that it does not roll until link or a target gives it a goal.
    agent->stop();
    for (int i = 0; i < tuftCount; ++i) {
        tufts.points.push_back(MakeTuft(radius));
    }
    pathMarkId = object.i(PropertyName::LinkPath, 0);
}

void FurBall::place()
{
    game.map.add(&body);
}

void FurBall::link(const std::unordered_map<int, Actor*>& ids)
{
    pathMark = nullptr;
    const auto it = ids.find(pathMarkId);
    // A missing id, or an actor AsRouteMark does not accept, leaves the ball Idle with no route.
    setPathMark(it == ids.end() ? nullptr : AsRouteMark(it->second));
}

void FurBall::setPathMark(Mark* mark)
{
    pathMark = mark;
    if (mark) {
        agent->setGoal(mark->position());
        setState(FurBallState::FollowPath);
    } else {
        setState(FurBallState::Idle);
    }
}

void FurBall::setState(FurBallState value)
{
    if (value != state) {
        // Setting the same state again keeps the old time, so the 3 s attack limit counts from
        // entering Attack.
        stateTime = game.timer.time;
    }
    state = value;
}

void FurBall::actorRemoved(Actor* actor)
{
    if (actor == target) {
        target = nullptr;
    }
    if (actor == pathMark) {
        pathMark = nullptr;
    }
}

// ============================================================== THINKING

float FurBall::think()
{
    // The goal switch ticks and the death check runs before any moving. A dead ball stops its
    // rolling sound, pops and skips the rest of the step.
    startPosition = body.getPosition();
    goalSwitch->tick();
    if (energy.get() <= 0.0f) {
        rolling.stop();
        die();
        return 0.0f;
    }
    // The rolling sound plays only while the ball has moved more than 1 unit since the previous
    // step's start.
    if (Length(startPosition - previousStartPosition) > 1.0f) {
        if (!rolling.playing()) {
            rolling = PlaySoundTracked(Sounds::FurBallRolling(), startPosition, 1.0f, true);
        }
    } else {
        rolling.stop();
    }
    MoveSound(rolling, startPosition, 1.0f);

    switch (state) {
    case FurBallState::Idle:
        if (!findEnemy()) {
            move();
        }
        break;
    case FurBallState::FollowPath:
        if (!findEnemy()) {
            followPath();
        }
        break;
    case FurBallState::Approach:
        // Approach and Search look for a target and still move in the same step. Idle and
        // FollowPath move only when none is found.
        findEnemy();
        approachAttack();
        break;
    case FurBallState::Search:
        findEnemy();
        move();
        break;
    case FurBallState::Attack:
        // Attack does not look for new targets. After 3 s it drops to Search, which looks again
        // from the next step on.
        if (game.timer.time - stateTime > attackLength) {
            state = FurBallState::Search;
            stateTime = game.timer.time;
        } else {
            attack();
        }
        break;
    }
    squash();
    // The tufts turn by the offset from the previous step's start; that start is updated only
    // after rotating.
    rotate(body.getPosition() - previousStartPosition);
    previousStartPosition = startPosition;
    return 0.0f;
}

// ============================================================== MOVING

bool FurBall::findEnemy()
{
    // Runs every call, so the nearest target within 800 that passes the filter can replace the
    // current one. The goal is the target's position at this moment.
    target = Targetting::findNearestTarget(game, body.getPosition(), sightRange, *targetFilter);
    if (!target) {
        return false;
    }
    agent->setGoal(target->getBody()->getPosition());
    setState(FurBallState::Attack);
    return true;
}

void FurBall::move()
{
    agent->move(game.timer.stepLength());
    if (agent->getState() != PathFindingAgent::State::Blocked) {
        return;
    }
    // A blocked route ends the path walk. A blocked chase falls back to Search, and the other
    // states keep going.
    if (state == FurBallState::FollowPath) {
        setState(FurBallState::Idle);
    } else if (state == FurBallState::Attack) {
        setState(FurBallState::Search);
    }
}

void FurBall::followPath()
{
    motion->setMaxSpeed(70.0f);
    move();
    // Only on arrival (agent Idle) does the walk move on to the next mark; the end of the route
    // leaves the ball Idle.
    if (agent->getState() != PathFindingAgent::State::Idle) {
        return;
    }
    if (pathMark) {
        pathMark = NextMark(pathMark);
    }
    if (pathMark) {
        agent->setGoal(pathMark->position());
    } else {
        setState(FurBallState::Idle);
    }
}

void FurBall::approachAttack()
{
    motion->setMaxSpeed(90.0f);
    move();
    if (agent->getState() == PathFindingAgent::State::Idle) {
        setState(FurBallState::Search);
    }
}

void FurBall::attack()
{
    motion->setMaxSpeed(120.0f);
    move();
    // The goal is checked only once the ball arrives at its last aimed point. A missing or dead
    // target, or a blocked line of sight, sends it to Search. Otherwise it aims again at the
    // target's current position.
    if (agent->getState() != PathFindingAgent::State::Idle) {
        return;
    }
    const Energy* targetEnergy = target ? target->getEnergy() : nullptr;
    if (!target || (targetEnergy && targetEnergy->get() <= 0.0f) ||
        check.isLineBlocked(body.getPosition(), target->getBody()->getPosition())) {
        setState(FurBallState::Search);
    } else {
        agent->setGoal(target->getBody()->getPosition());
    }
}

// ============================================================== SQUASHING AND DEATH

void FurBall::squash()
{
    const Vector2 position = body.getPosition();
    // It squashes only when the ball has moved more than 0.2 from the previous step's start, so a
    // ball at rest hurts nothing.
    if (Length(position - previousStartPosition) <= 0.2f) {
        return;
    }
    // Every body within 55 whose owner is one of the listed kinds takes 3 per step; other kinds,
    // and bodies with no owner, are skipped.
    for (Body* other : game.map.getInRadius(position, squashRadius)) {
        Actor* owner = other->owner;
        if (!owner || owner == this) {
            continue;
        }
        switch (owner->actorType()) {
        case ActorType::Recruit:
        case ActorType::Vehicle:
        case ActorType::Alien:
        case ActorType::Brain:
        case ActorType::Sheep:
            if (Energy* e = owner->getEnergy()) {
                e->damage(squashDamage);
            }
            break;
        default:
            break;
        }
    }
}

void FurBall::die()
{
    startPosition = body.getPosition();
    // The kill event is queued before the explosion and before the ball leaves the map and the
    // game.
    game.events.push_back(
        {GameEvent::Kind::EnemyKilled, 0, EnemyType::FurBall, game.firstKill(EnemyType::FurBall)});
    Explode(game, startPosition, ExplosionTypeFurBall());
    game.map.remove(&body);
    game.removeActor(this);
}

// ============================================================== DRAWING

void FurBall::render()
{
    const Vector2 position = body.getPosition();
    for (const PointBall::Point& p : tufts.points) {
        // The tufts are made with z from -15 to 15. Example z = 15: scale 1.125, depth 30 and
        // frame 3. With z = 7 the frame is round(1.4) = 1, and any z at or below 0 uses frame 0.
        const float scale = 1.0f + p.z / 120.0f;
        const int depth = static_cast<int>(std::lroundf(p.z + 15.0f));
        const int frame = p.z > 0.0f ? static_cast<int>(std::lroundf(3.0f * p.z / 15.0f)) : 0;
        // Each tuft is shifted 15 units up and left of its x and y.
        renderer.drawFurBallTuft(game.view, position + Vector2{p.x - 15.0f, p.y - 15.0f}, frame, scale, depth);
    }
}
