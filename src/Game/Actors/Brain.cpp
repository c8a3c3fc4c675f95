// Sections: CONSTRUCTION | THINKING | STEERING | DEATH AND VOICE | DRAWING
#include "Game/Actors/Brain.h"

#include <algorithm>
#include <cmath>

#include "Data/Variants.h"
#include "Game/Actors/Aiming.h"
#include "Game/Actors/BloodStain.h"
#include "Game/Actors/Debris.h"
#include "Game/Actors/EnemySupport.h"
#include "Game/Actors/Projectile.h"
#include "Game/Actors/Uniform.h"
#include "Game/Game.h"
#include "Game/GameGeometry.h"
#include "Game/Renderer.h"
#include "Game/WaterCheck.h"

// ============================================================== CONSTRUCTION

Brain::Brain(Game& game_, const LevelData::Object& object)
    : game(game_), body(this, BodyMaterial::Creature, std::make_unique<MotionModelLinear>(object.position, 0.0f)),
      movementCheck(&game_.map), sightCheck(&game_.map)
{
    // The monitor gets the game clock and joins the energy's monitors; think clears its per-step
    // totals at the end of each step.
    monitor.timer = &game.timer;
    energy.monitors.push_back(&monitor);

    maxSpeed = 200.0f + 20.0f * Uniform();
    lookInterval = 0.2f + Uniform() / 10.0f;
    neighborInterval = 0.18f + Uniform() / 10.0f;
    // The low two bits of one random draw give 0 to 3, so 2 to 5 debris pieces.
    debrisCount = 2 + static_cast<int>(Random::xorshift128() & 3u);
    hoverPhase = 3.0f * Uniform();
    hoverAmplitude = 2.0f + 3.0f * Uniform();
    hoverFrequency = 1.5f + 4.0f * Uniform();

    body.setPosition(object.position);
    const std::vector<Box>& boxes = VariantBoxes(object.variant);
    // A variant without boxes falls back to one 30 by 30 box; otherwise its own boxes are used.
    if (boxes.empty()) {
        body.addBox(30.0f, 30.0f);
    }
    for (const Box& box : boxes) {
        body.addBox(box);
    }
    // These materials are added as blockers for movement; sight blockers are set separately on
    // sightCheck.
    for (const BodyMaterial material :
         {BodyMaterial::Building, BodyMaterial::LaserTurret, BodyMaterial::Vehicle, BodyMaterial::Solid,
          BodyMaterial::Barrel, BodyMaterial::Saucer, BodyMaterial::Border}) {
        movementCheck.addBlockingMaterial(material);
    }
    AddEnemySightBlockers(sightCheck);
    // The agent moves the body and tests it against movementCheck; stop leaves it without a goal
    // until steer sets one.
    agent = std::make_unique<PathFindingAgentSliding>(&body, &movementCheck);
    agent->stop();
    targetFilter = MakeEnemyTargetFilter(&body, &sightCheck);
    pathMarkId = object.i(PropertyName::LinkPath, 0);
    // Both positions start at the spawn point, so the first render sees no movement.
    previousPosition = currentPosition = object.position;
}

void Brain::place()
{
    game.map.add(&body);
}

void Brain::link(const std::unordered_map<int, Actor*>& ids)
{
    pathMark = nullptr;
    // A resolved route mark puts the brain on its path at once; an unresolved id leaves the state
    // unchanged.
    if (Mark* mark = FindRouteMark(ids, pathMarkId)) {
        pathMark = mark;
        state = BrainState::FollowPath;
    }
}

void Brain::setPathMark(Mark* mark)
{
    pathMark = mark;
    state = mark ? BrainState::FollowPath : BrainState::Idle;
}

// This is where a brain goes back to after an attack or a lost target: its route if it has one,
// else Idle.
BrainState Brain::resumeState() const
{
    return pathMark ? BrainState::FollowPath : BrainState::Idle;
}

void Brain::stopAttacking()
{
    state = resumeState();
}

Vector2 Brain::getEnemyVector() const
{
    return target ? target->getBody()->getPosition() - body.getPosition() : Vector2{};
}

void Brain::actorRemoved(Actor* actor)
{
    // A target lost during Approach or Spit drops the brain back to its route; in other states the
    // pointer is only cleared.
    if (actor == target) {
        target = nullptr;
        if (state == BrainState::Approach || state == BrainState::Spit) {
            state = resumeState();
        }
    }
    if (actor == pathMark) {
        pathMark = nullptr;
    }
    // Only brains are kept as neighbours, so removals of other actor types end here.
    if (actor->actorType() != ActorType::Brain) {
        return;  // no neighbour
    }
    const auto it = std::find(neighbors.begin(), neighbors.end(), actor);
    if (it != neighbors.end()) {
        neighbors.erase(it);
    }
}

// ============================================================== THINKING

float Brain::think()
{
    const float now = game.timer.time;
    currentPosition = body.getPosition();
    // A brain whose energy fell below 0 dies here. The Dead state then makes look, steer and spit
    // do nothing, and the brain is removed in this same think.
    if (energy.get() < 0.0f && state != BrainState::Dead) {
        die();
    }
    look(now);
    // A lastNeighborSearchTime of 0 means no search has run yet, so the first think always
    // searches.
    if (lastNeighborSearchTime == 0.0f || now > lastNeighborSearchTime + neighborInterval) {
        searchForNeighbors();
        lastNeighborSearchTime = now;
    }
    // The state is read once, so steer works from the state it started with. The spit check below
    // still sees a switch to Spit made by steer in the same step.
    const BrainState s = state;
    if (s == BrainState::FollowPath || s == BrainState::Approach) {
        steer(s, now);
    }
    if (state == BrainState::Spit) {
        spit(now);
    }
    if (state == BrainState::Dead) {
        game.removeActor(this);
        return 0.0f;
    }
    talk();
    previousPosition = currentPosition;
    monitor.totalChange = 0.0f;
    monitor.ignoredDamage = 0.0f;
    return 0.0f;
}

void Brain::look(float now)
{
    if (state != BrainState::Idle && state != BrainState::FollowPath) {
        return;
    }
    // The negated comparison also waits when the times are equal: with lookInterval 0.25 and a
    // last look at 1.0, the next look comes only after 1.25.
    if (!(now > lastLookTime + lookInterval)) {
        return;
    }
    // The first look only records the time; targets are searched from the second look on.
    if (lastLookTime != 0.0f) {
        target = Targetting::findNearestTarget(game, body.getPosition(), sightRange, *targetFilter);
        if (target) {
            state = BrainState::Approach;
        }
    }
    lastLookTime = now;
}

void Brain::spit(float now)
{
    // After spitLength the spit ends, going back to Approach for a living target, else to the
    // route or Idle.
    if (now > spitStartTime + spitLength) {
        state = !target || Targetting::isDead(*target) ? resumeState() : BrainState::Approach;
        return;
    }
    // The acid leaves once, spitDelay into the spit; spitFired stops later steps of the same spit
    // from firing again.
    if (now > spitStartTime + spitDelay && !spitFired) {
        shoot();
        spitFired = true;
    }
}

// ============================================================== STEERING

Vector2 Brain::getForce(Vector2 point, float standoffDistance) const
{
    // A point 100 units away with a standoff of 80 gives a pull of 20 toward it; at 50 units it
    // gives a push of 30 away.
    const Vector2 d = point - body.getPosition();
    const float length = Length(d);
    // A brain exactly on the point gets a zero force instead of a division by zero.
    if (length == 0.0f) {
        return d;
    }
    return (length - standoffDistance) * (d / length);
}

Vector2 Brain::getCombinedNeighborForce() const
{
    Vector2 sum;
    // Every neighbour's force is summed unweighted: neighbours nearer than neighborSpacing push
    // and farther ones pull.
    for (const Brain* neighbor : neighbors) {
        sum = sum + getForce(neighbor->body.getPosition(), neighborSpacing);
    }
    return sum;
}

void Brain::searchForNeighbors()
{
    neighbors.clear();
    // Other brains' bodies only, told apart before any geometry.
    const auto otherBrain = [this](const Body& other) {
        return &other != &body && other.owner && other.owner->actorType() == ActorType::Brain;
    };
    for (Body* other : game.map.getInRadius(body.getPosition(), neighborRadius, otherBrain)) {
        auto* brain = dynamic_cast<Brain*>(other->owner);
        // Only brains still above 0 energy count, so dying brains neither push nor affect the spit
        // chance.
        if (brain && brain->energy.get() > 0.0f) {
            neighbors.push_back(brain);
        }
    }
}

float Brain::spitChancePerStep() const
{
    if (neighbors.empty()) {
        return spitChance;
    }
    // With 4 to 7 neighbours quarter is 1 and the base chance holds; with 8 it is 2, giving 0.046.
    const int quarter = static_cast<int>(neighbors.size()) / 4;
    // One to three neighbours make no whole quarter: such a brain always
    // fires, so the chance is above every draw rather than a division by 0.
    return quarter == 0 ? 2.0f : spitChance / static_cast<float>(quarter);
}

void Brain::steer(BrainState s, float now)
{
    const bool approaching = s == BrainState::Approach;
    Vector2 goal;
    if (approaching) {
        if (!target) {
            state = resumeState();
            return;
        }
        goal = target->getBody()->getPosition();
        if (Targetting::isDead(*target) || IsSwimmingRecruit(target)) {
            state = resumeState();  // this step still steers as an approach
        }
    } else {
        if (!pathMark) {
            state = BrainState::Idle;
            return;
        }
        goal = pathMark->position();
    }

    // The force is recomputed at most once per neighborInterval and reused in between. forceValid
    // is false only before the first steer.
    if (!forceValid || now > lastForceTime + neighborInterval) {
        force = getForce(goal, approaching ? standoff : 0.0f) + getCombinedNeighborForce();
        forceValid = true;
        lastForceTime = now;
    }
    const Vector2 position = body.getPosition();
    const Vector2 aim = position + force;
    // Speed is the force's length, capped at maxSpeed: a force of 150 moves at 150 and one of 500
    // moves at maxSpeed. At 10 or less the brain does not move this step.
    const float speed = std::min(Length(aim - position), maxSpeed);
    if (speed > 10.0f) {
        body.motion->setSpeed(speed);
        agent->setGoal(aim);
        agent->move(game.timer.stepLength());
    }

    // Within spitRange of its target the brain may start a spit. Within markReach of a mark it
    // moves on to the next mark, or goes Idle at the route's end.
    if (!GameGeometry::WithinRange(body.getPosition(), goal, approaching ? spitRange : markReach)) {
        return;
    }
    if (approaching) {
        if (Uniform() < spitChancePerStep()) {
            spitStartTime = now;
            spitFired = false;
            state = BrainState::Spit;
        }
    } else {
        pathMark = NextMark(pathMark);
        if (!pathMark) {
            state = BrainState::Idle;
        }
    }
}

void Brain::shoot()
{
    if (!target) {
        return;
    }
    const Vector2 position = body.getPosition();
    const Vector2 aim = AccuracyAim(target->getBody()->getPosition(), 25.0f);
    auto acid = std::make_unique<ProjectileAcid>(game, this, SafeFiringOrigin::getFireOrigin(position, aim, 30.0f),
                                                 SafeFiringOrigin::getFireTarget(position, aim, 30.0f),
                                                 ProjectileProperties{0.15f, 160.0f, 400.0f, false});
    acid->place();
    game.addActor(std::move(acid));
}

// ============================================================== DEATH AND VOICE

void Brain::die()
{
    voice.stop();
    const Vector2 position = body.getPosition();
    // A blow that drove energy below -1 plays the big gib sound; otherwise the low one plays.
    PlaySound(energy.get() < -1.0f ? Sounds::GibBig() : Sounds::GibsLow(), position, 1.0f);
    // A stain is left only when the ground within 30 units is dry.
    if (WaterCheck::inRadius(game.map, position, 30.0f) == WaterCheck::Result::Dry) {
        game.addActor(std::make_unique<BloodStain>(game, position, Variant::BloodPink3));
    }
    SpawnDebris(game, position, DebrisTypeBrain, debrisCount);
    game.events.push_back(
        {GameEvent::Kind::EnemyKilled, 0, EnemyType::Brain, game.firstKill(EnemyType::Brain)});
    // The body leaves the map before the state turns Dead, so map searches by other actors no
    // longer return it.
    currentPosition = body.getPosition();
    game.map.remove(&body);
    state = BrainState::Dead;
}

void Brain::talk()
{
    if (voice.playing() || state == BrainState::Spit || state == BrainState::Dead) {
        return;
    }
    // The draw's modulus grows by 90 for each neighbour: 90 alone, 270 with two neighbours.
    const int n = 90 * (static_cast<int>(neighbors.size()) + 1);
    if (DrawModulo(n) == 0) {
        voice = PlaySoundTracked(Sounds::BrainVoice(), body.getPosition(), 1.0f, false);
    }
}

// ============================================================== DRAWING

void Brain::render()
{
    if (state == BrainState::Dead) {
        return;
    }
    const float now = game.timer.time;
    const Vector2 position = body.getPosition();
    const bool moving = position != previousPosition;
    // While spitting in place the brain faces its target; otherwise it faces its movement since
    // the last step.
    const Vector2 facing = state == BrainState::Spit && !moving && target
                               ? target->getBody()->getPosition() - position
                               : position - previousPosition;
    // The angle is 0 when facing negative y and π/2 when facing positive x.
    const float angle = std::atan2(facing.x, -facing.y);
    const float hover = hoverAmplitude * std::sin(hoverFrequency * now + hoverPhase);
    // pulse is 1 at the moment of damage and falls to 0 over 0.18 s, shrinking the scale by up to
    // 12%: 0.09 s after a hit, pulse 0.5 gives a scale of 0.282.
    const float pulse = std::max(0.0f, 1.0f - (now - monitor.lastDamageTime) / 0.18f);
    const float scale = 0.3f * (1.0f - 0.12f * pulse);
    renderer.drawShadowBlob(game.view, position, renderer.blobBrain, 1.0f, 1.0f, Layer::Shadows);
    // Hovering moves only the drawn brain, not its shadow or its body.
    renderer.drawBrain(game.view, {position.x, position.y + hover}, angle, scale);
}
