// Sections: CONSTRUCTION | THINKING | FIGHTING | DEATH AND VOICE | DRAWING
#include "Game/Actors/Alien.h"

#include <cmath>
#include <numbers>

#include "Data/Animations.h"
#include "Data/Variants.h"
#include "Game/Actors/Aiming.h"
#include "Game/Actors/BloodStain.h"
#include "Game/Actors/Debris.h"
#include "Game/Actors/EnemySupport.h"
#include "Game/Actors/Projectile.h"
#include "Game/Actors/Uniform.h"
#include "Game/Game.h"
#include "Game/Renderer.h"
#include "Game/WaterCheck.h"

// ============================================================== CONSTRUCTION

Alien::Alien(Game& game_, const LevelData::Object& object)
    : game(game_), body(this, BodyMaterial::Creature, std::make_unique<MotionModelLinear>(object.position, 0.0f)),
      movementCheck(&game_.map), sightCheck(&game_.map)
{
    // The monitor reads the game timer and is registered with the energy, so damage taken between
    // thinks builds up in totalChange; talk reads it and think resets it.
    monitor.timer = &game.timer;
    energy.monitors.push_back(&monitor);

    // These draws run in a fixed order, so reordering them shifts every later random value.
    walkingSpeed = 100.0f + 30.0f * Uniform();
    lookInterval = 0.4f + Uniform() / 5.0f;
    animationPhase = Uniform();
    // The two low bits of one xorshift draw add 0 to 3, giving 2 to 5 debris pieces.
    debrisCount = 2 + static_cast<int>(Random::xorshift128() & 3u);

    body.motion->setSpeed(walkingSpeed);
    body.setPosition(object.position);
    const std::vector<Box>& boxes = VariantBoxes(object.variant);
    // A variant without boxes falls back to a single 30 by 30 box.
    if (boxes.empty()) {
        body.addBox(30.0f, 30.0f);
    }
    for (const Box& box : boxes) {
        body.addBox(box);
    }
    for (const BodyMaterial material :
         {BodyMaterial::Building, BodyMaterial::LaserTurret, BodyMaterial::Vehicle, BodyMaterial::Solid,
          BodyMaterial::Barrel, BodyMaterial::Saucer, BodyMaterial::Border, BodyMaterial::DeepWater,
          BodyMaterial::ShallowWater}) {
        movementCheck.addBlockingMaterial(material);
    }
    AddEnemySightBlockers(sightCheck);
    agent = std::make_unique<PathFindingAgentSliding>(&body, &movementCheck);
    // The agent starts stopped, so an alien without a route stays Idle until it sees a target.
    agent->stop();
    targetFilter = MakeEnemyTargetFilter(&body, &sightCheck);
    pathMarkId = object.i(PropertyName::LinkPath, 0);
    previousPosition = currentPosition = object.position;
}

void Alien::place()
{
    game.map.add(&body);
}

void Alien::link(const std::unordered_map<int, Actor*>& ids)
{
    pathMark = nullptr;
    // A route mark found at link starts FollowPath with that mark as the agent's goal.
    if (Mark* mark = FindRouteMark(ids, pathMarkId)) {
        pathMark = mark;
        state = AlienState::FollowPath;
        agent->setGoal(mark->position());
    }
}

void Alien::setPathMark(Mark* mark)
{
    pathMark = mark;
    state = mark ? AlienState::FollowPath : AlienState::Idle;
}

void Alien::startRoaming()
{
    // With a route, walking resumes toward the current path mark.
    if (pathMark) {
        state = AlienState::FollowPath;
        agent->setGoal(pathMark->position());
    } else {
        state = AlienState::Idle;
    }
}

Vector2 Alien::getEnemyVector() const
{
    return target ? target->getBody()->getPosition() - body.getPosition() : Vector2{};
}

void Alien::actorRemoved(Actor* actor)
{
    // Losing the target mid-approach or mid-burst sends the alien back to its route; in the other
    // states it keeps its state.
    if (actor == target) {
        target = nullptr;
        if (state == AlienState::Approach || state == AlienState::Shoot) {
            startRoaming();
        }
    }
    if (actor == pathMark) {
        pathMark = nullptr;
    }
    if (actor == loopMark) {
        loopMark = nullptr;
    }
}

// ============================================================== THINKING

float Alien::think()
{
    currentPosition = body.getPosition();
    // Energy below 0 kills it once; die sets Dead, so the Dead case in the switch below removes
    // the actor in this same step.
    if (energy.get() < 0.0f && state != AlienState::Dead) {
        die();
    }
    const float dt = game.timer.stepLength();
    const float now = game.timer.time;
    switch (state) {
    case AlienState::Idle:
        lookForEnemies();
        break;
    case AlienState::FollowPath:
        followPath(dt);
        break;
    case AlienState::Approach:
        approach(dt, now);
        break;
    case AlienState::Shoot:
        fireBurst(now);
        break;
    case AlienState::Dead:
        game.removeActor(this);
        // Returns before talk and the monitor reset, since the actor is already being removed.
        return 0.0f;
    }
    talk();
    // previousPosition trails by one think; approach and render compare against it to tell walking
    // from standing.
    previousPosition = currentPosition;
    // The monitor is zeroed after talk has read it, so each think sees only the damage taken since
    // the previous one.
    monitor.totalChange = 0.0f;
    monitor.ignoredDamage = 0.0f;
    return 0.0f;
}

void Alien::followPath(float dt)
{
    // If the route mark is lost (for example, removed), the alien falls back to Idle and looks for
    // targets in the same step.
    if (!pathMark) {
        state = AlienState::Idle;
        lookForEnemies();
        return;
    }
    agent->move(dt);
    // next is read before the switch; on arrival the route advances to it, and at the route's end
    // the alien turns Idle.
    Mark* next = NextMark(pathMark);
    switch (agent->getState()) {
    case PathFindingAgent::State::Idle:  // arrived
        pathMark = next;
        if (next) {
            agent->setGoal(next->position());
        } else {
            state = AlienState::Idle;
        }
        break;
    case PathFindingAgent::State::Blocked:
        // Skip ahead mark by mark; once the skipping comes round to the
        // first skipped mark (or the route ends) the alien gives up.
        if (next == loopMark) {
            state = AlienState::Idle;
        } else {
            if (!loopMark) {
                loopMark = next;
            }
            pathMark = next;
        }
        break;
    default:
        // Any other agent state means the alien is making progress, so the record of skipped marks
        // is cleared.
        loopMark = nullptr;
        break;
    }
    lookForEnemies();
}

void Alien::approach(float dt, float now)
{
    // A missing or dead target ends the approach.
    if (!target || Targetting::isDead(*target)) {
        startRoaming();
        return;
    }
    agent->move(dt);
    const Vector2 position = body.getPosition();
    const Vector2 targetAt = target->getBody()->getPosition();
    switch (agent->getState()) {
    case PathFindingAgent::State::Idle:  // at the attack spot
        // At the attack spot it fires if the line to the target is clear; otherwise it walks back
        // toward where the target was last planned, or gives up if already within 10 units of that
        // point.
        if (!sightCheck.isLineBlocked(position, targetAt)) {
            startAttack();
            return;
        }
        if (Length(position - targetPosition) < 10.0f) {
            startRoaming();
        } else {
            agent->setGoal(targetPosition);
        }
        break;
    case PathFindingAgent::State::Blocked:
        startRoaming();
        break;
    default:
        break;
    }
    // The replanning below runs at most once a second after lastReplanTime.
    if (!(now > lastReplanTime + 1.0f)) {
        return;
    }
    if (!sightCheck.isLineBlocked(position, targetAt)) {
        const float d = Length(targetAt - position);
        // Standing means the body has not moved since the previous think.
        const bool standing = position == previousPosition;
        // Example: with the target seen 100 away while standing, the burst starts; at 250 it picks
        // a new spot only if standing or if the target has moved over 50 from its planned
        // position; between 120 and 200 it replans only when standing.
        if (d < 120.0f && standing) {
            startAttack();
            return;
        }
        if (d > 200.0f) {
            if (standing || Length(targetAt - targetPosition) > 50.0f) {
                agent->setGoal(getEnemyAttackPosition(position, targetAt));
            }
        } else if (standing) {
            agent->setGoal(getEnemyAttackPosition(position, targetAt));
        }
        targetPosition = targetAt;
    }
    // A swimming recruit target aborts the approach.
    if (IsSwimmingRecruit(target)) {
        startRoaming();
    }
    lastReplanTime = now;
}

void Alien::fireBurst(float now)
{
    if (!target) {
        startRoaming();
        return;
    }
    // Example: a 3-shot burst fires after 0.55, 0.80 and 1.05 s and ends at 1.05 + 0.45 = 1.5 s.
    const float t0 = attackStartTime + firstShotDelay;
    if (now > t0 + shotInterval * static_cast<float>(shotsInBurst - 1) + burstTail) {
        startRoaming();
        return;
    }
    // At most one shot per think, so a long step delays later shots instead of firing them
    // together.
    if (shotsFired < shotsInBurst && now > t0 + shotInterval * static_cast<float>(shotsFired)) {
        shoot();
        ++shotsFired;
    }
}

// ============================================================== FIGHTING

void Alien::lookForEnemies()
{
    const float now = game.timer.time;
    // Looks are throttled to one per lookInterval.
    if (!(now > lastLookTime + lookInterval)) {
        return;
    }
    if (lastLookTime == 0.0f) {
        lastLookTime = now;  // the first due look only starts the clock
        return;
    }
    const Vector2 position = body.getPosition();
    // Each look replaces the target, even with null; only a found target changes the state.
    target = Targetting::findNearestTarget(game, position, sightRange, *targetFilter);
    if (target) {
        state = AlienState::Approach;
        const Vector2 targetAt = target->getBody()->getPosition();
        agent->setGoal(getEnemyAttackPosition(position, targetAt));
        targetPosition = targetAt;
        lastReplanTime = now;
    }
    lastLookTime = now;
}

Vector2 Alien::getEnemyAttackPosition(Vector2 from, Vector2 targetAt)
{
    for (int i = 0; i < 32; ++i) {
        const float r = 50.0f + 70.0f * Uniform();
        const float a = 2.0f * std::numbers::pi_v<float> * Uniform();
        const Vector2 p = targetAt + Vector2{r * std::sin(a), r * std::cos(a)};
        if (!sightCheck.isLineBlocked(from, p) && !sightCheck.isLineBlocked(p, targetAt)) {
            return p;
        }
    }
    // Falling back to the target's own position makes the agent walk straight at it.
    return targetAt;
}

void Alien::startAttack()
{
    attackStartTime = game.timer.time;
    state = AlienState::Shoot;
    // DrawModulo(3) adds 0 to 2, giving 2 to 4 shots per burst.
    shotsInBurst = 2 + DrawModulo(3);
    shotsFired = 0;
}

void Alien::shoot()
{
    if (!target) {
        return;
    }
    const Vector2 position = body.getPosition();
    // The aim is scattered in a 30-unit square around the target; the origin and target are pushed
    // 30 units out, so the laser starts clear of the alien and still flies forward when the aim
    // point is nearer than that.
    const Vector2 aim = AccuracyAim(target->getBody()->getPosition(), 30.0f);
    auto laser = std::make_unique<ProjectileLaser>(
        game, this, SafeFiringOrigin::getFireOrigin(position, aim, 30.0f),
        SafeFiringOrigin::getFireTarget(position, aim, 30.0f), ProjectileProperties{0.1f, 230.0f, 400.0f, false});
    laser->holeType = BulletHoleType::Laser;
    laser->place();
    game.addActor(std::move(laser));
    PlaySound(Sounds::Laser(), position, 1.0f);
}

// ============================================================== DEATH AND VOICE

void Alien::die()
{
    voice.stop();
    const Vector2 position = body.getPosition();
    // Energy below -1 picks the bigger gib sound.
    PlaySound(energy.get() < -1.0f ? Sounds::GibBig() : Sounds::GibsLow(), position, 1.0f);
    // A blood stain is left only where no water lies within 30 units.
    if (WaterCheck::inRadius(game.map, position, 30.0f) == WaterCheck::Result::Dry) {
        game.addActor(std::make_unique<BloodStain>(game, position, Variant::BloodGreen3));
    }
    SpawnDebris(game, position, DebrisTypeAlien, debrisCount);
    game.events.push_back(
        {GameEvent::Kind::EnemyKilled, 0, EnemyType::Alien, game.firstKill(EnemyType::Alien)});
    currentPosition = body.getPosition();
    // Only the body leaves the map here; the actor itself is removed in the Dead case of the same
    // think.
    game.map.remove(&body);
    state = AlienState::Dead;
}

void Alien::talk()
{
    // Only one voice plays at a time; nothing new starts while the last one is still playing.
    if (voice.playing()) {
        return;
    }
    const Vector2 position = body.getPosition();
    // Damage since the previous think gives a hurt cry when Uniform() is below 0.4 and suppresses
    // the idle voice for this step.
    if (monitor.totalChange < 0.0f) {
        if (Uniform() < 0.4f) {
            voice = PlaySoundTracked(Sounds::AlienVoiceHurt(), position, 1.0f, false);
        }
        return;
    }
    if ((state == AlienState::Idle || state == AlienState::FollowPath || state == AlienState::Approach) &&
        DrawModulo(1000) == 0) {
        voice = PlaySoundTracked(Sounds::AlienVoiceIdle(), position, 1.0f, false);
    }
}

// ============================================================== DRAWING

void Alien::render()
{
    if (state == AlienState::Dead) {
        return;
    }
    const Vector2 position = body.getPosition();
    // Moving is judged against the previous think's position, so both the animation and the facing
    // follow the last step.
    const bool moving = position != previousPosition;
    const Animation& animation = moving ? Animations::alienWalk : Animations::alienStand;
    // While standing and shooting it faces its target; otherwise it faces along its last step,
    // which is (0,0) when it stands still.
    const Vector2 facing = state == AlienState::Shoot && !moving && target
                               ? target->getBody()->getPosition() - position
                               : position - previousPosition;
    // atan2(x, -y) gives 0 for a facing of (0,-1), so an angle of 0 points toward negative y.
    const float angle = std::atan2(facing.x, -facing.y);
    const float fps = animation.sequences.empty() ? 0.0f : static_cast<float>(animation.sequences[0].fps);
    renderer.drawShadowBlob(game.view, position, renderer.blobAlien, 1.0f, 1.0f, Layer::Shadows);
    // animationPhase offsets the clock for each alien, so aliens do not animate in step.
    renderer.drawAnimatedSprite(game.view, position, animation, angle, (game.timer.time + animationPhase) * fps,
                                Layer::Objects, 1.0f);
}
