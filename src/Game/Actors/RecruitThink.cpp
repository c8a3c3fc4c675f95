// Sections: STEP | AI | SQUADS | DEATH
#include <cmath>
#include <memory>

#include "Game/Actors/BloodStain.h"
#include "Game/Actors/Recruit.h"
#include "Game/Actors/Tombstone.h"
#include "Game/Actors/Uniform.h"
#include "Game/Game.h"
#include "Game/GameGeometry.h"
#include "Game/WaterCheck.h"

namespace {

constexpr float BleedingEnergy = 0.65f;   // at or below it a walking recruit bleeds
constexpr float BleedingBase = 0.003f;    // chance per step at BleedingEnergy
constexpr float BleedingRise = 0.037f;    // more at energy 0
constexpr float SwimBubbles = 15.0f;      // puff radius while swimming
constexpr float DrownBubbles = 20.0f;     // what a drowned recruit leaves

} // namespace

// ============================================================== STEP

bool Recruit::movedByItself() const
{
    // Movement carried by a raft is subtracted out, so riding alone does not count as walking.
    const Vector2 expected = motionTracker.previous + motionTracker.carried;
    const Vector2 p = body.getPosition();
    return p.x != expected.x || p.y != expected.y;
}

float Recruit::walkSpeed() const
{
    const RankSkills& skills = Skills(identity.rank);
    const float speed = controlled ? skills.controlledWalkSpeed : skills.aiWalkSpeed;
    if (waterState.deep) {
        // Deep water cuts the speed to a quarter and shallow water to half. For example, a speed
        // of 100 becomes 25 in deep water and 50 in shallow.
        return speed * 0.25f;
    }
    return waterState.shallow ? speed * 0.5f : speed;
}

float Recruit::think()
{
    // A hidden recruit is frozen: no energy, AI, movement or sound updates happen.
    if (hidden) {
        return 0.0f;
    }
    const float now = game.timer.time;
    const float dt = game.timer.stepLength();

    if (energy.get() <= 0.0f) {
        // On the first think without energy, die runs and sets deathTime. Removal waits until
        // removalDelay seconds have passed.
        if (deathTime == 0.0f) {
            die();
        } else if (now - deathTime > removalDelay) {
            const Vector2 p = body.getPosition();
            game.removeActor(this);
            // The position was saved before removal, and it decides the remains: bubbles in deep
            // water, a tombstone on dry ground.
            switch (WaterCheck::inRadius(game.map, p, waterRadius)) {
            case WaterCheck::Result::Deep:
                game.fx.bubbles(now, p, DrownBubbles);
                break;
            case WaterCheck::Result::Dry:
                game.addActor(std::make_unique<Tombstone>(game, p));
                break;
            default:
                break;  // shallow water or a raft keeps nothing
            }
        }
        // Even while dead, the monitor is reset every step.
        energyMonitor.totalChange = 0.0f;
        energyMonitor.ignoredDamage = 0.0f;
        return 0.0f;
    }

    // Regains strength by its rank; the energy's own clock decides when.
    energy.regeneration = Skills(identity.rank).energyRegeneration;
    energy.think(game.timer);

    // The water state has to be fresh before the step sound, the deep-water shooting stop and
    // walkSpeed read it.
    waterState.update(game.map, body.getPosition(), now);
    updateStepSounds();
    if (waterState.deep) {
        stopShooting();
    }
    // A controlled recruit runs no AI; the player controller's commands drive it.
    if (!controlled) {
        updateAI();
    }

    motionTracker.current = body.getPosition();
    // The speed is set anew on every step, because rank, water and control can all change it.
    body.motion->setSpeed(walkSpeed());
    pathAgent->move(dt);

    gun.update();

    // The first puff comes as soon as the recruit swims, because lastBubbles is 0. After that,
    // puffs come every bubbleInterval seconds.
    if (waterState.deep && (lastBubbles == 0.0f || now > lastBubbles + bubbleInterval)) {
        game.fx.bubbles(now, body.getPosition(), SwimBubbles);
        lastBubbles = now;
    }
    updateRaft();
    mineDetector.update(game, body.getPosition());

    // The icon's animation time only advances while the recruit walks.
    if (carriedItem != Variant::None && movedByItself()) {
        carryTime += dt;
    }
    if (shouldBleed()) {
        game.addActor(std::make_unique<BloodStain>(game, body.getPosition(), Variant::BloodRed1));
    }
    // Previous takes the position from before this step's move, so updateFacing just below sees
    // only this step's movement.
    motionTracker.previous = motionTracker.current;
    motionTracker.carried = {0.0f, 0.0f};
    updateFacing();

    energyMonitor.totalChange = 0.0f;
    energyMonitor.ignoredDamage = 0.0f;
    return 0.0f;
}

void Recruit::updateStepSounds()
{
    // The sound stops when the level is complete, when the recruit stands still, or in deep water.
    // A sound that is still playing just follows the body.
    if (game.state == GameState::Completed || !movedByItself() || waterState.deep) {
        stepSound.stop();
        return;
    }
    if (stepSound.playing()) {
        MoveSound(stepSound, body.getPosition(), 1.0f);
        return;
    }
    // The sound is chosen as wading or walking when it starts, and it is not switched while
    // playing.
    stepSound = PlaySoundTracked(waterState.shallow ? Sounds::Wade() : Sounds::Walk(), body.getPosition(), 1.0f,
                                 false);
}

bool Recruit::shouldBleed()
{
    const Vector2 p = body.getPosition();
    const Vector2 before = motionTracker.previous;
    const float e = energy.get();
    // Bleeding needs dry ground with no water within waterRadius, movement since the previous
    // position, and energy at or below BleedingEnergy.
    if (waterState.inWater || waterState.onRaft || (p.x == before.x && p.y == before.y) || e > BleedingEnergy ||
        WaterCheck::inRadius(game.map, p, waterRadius) != WaterCheck::Result::Dry) {
        return false;
    }
    // For example, energy 0.325 gives 0.5 * 0.037 + 0.003 = 0.0215 per step, and energy 0 gives
    // 0.04.
    const float chance = (BleedingEnergy - e) / BleedingEnergy * BleedingRise + BleedingBase;
    return chance > Uniform();
}

void Recruit::updateFacing()
{
    const Vector2 p = body.getPosition();
    const Vector2 moved = p - motionTracker.previous;
    const bool standing = moved.x == 0.0f && moved.y == 0.0f;
    // While firing, or while standing still with a look set, the recruit faces the aim point. A
    // zero offset leaves the facing as it was.
    if (gun.shooting || (standing && looking)) {
        const Vector2 d = gun.aimPoint - p;
        if (d.x != 0.0f || d.y != 0.0f) {
            facing = std::atan2(d.x, -d.y);
        }
    } else if (!standing) {
        facing = std::atan2(moved.x, -moved.y);
        looking = false;
    }
}

// ============================================================== AI

void Recruit::updateAI()
{
    const bool leaderAlive = leader && leader->energy.get() > 0.0f;
    // The leader's colour is copied on every think, not only when a decision is made, so a split
    // or regroup spreads along the chain quickly.
    if (leaderAlive) {
        teamColor = leader->teamColor;
    }
    const float now = game.timer.time;
    // Decisions are throttled by rank. For example, after a decision at 5.0 with an interval of
    // 0.3, the next comes once the time passes 5.3.
    if (!(aiDecisionTime == 0.0f || now > aiDecisionTime + Skills(identity.rank).aiReactionInterval)) {
        return;
    }
    aiDecisionTime = now;

    switch (mode) {
    case Mode::Follow:
        if (leaderAlive) {
            followLeader();
            if (closeToLeader()) {
                shootWithLeader();
            } else {
                // When far from the leader, it still aims at the nearest target but holds its fire
                // while it catches up.
                shootIndependently();
                stopShooting();
            }
        } else {
            // A dead or missing leader makes this recruit independent with a fresh colour.
            leader = nullptr;
            teamColor = game.teamList.getUnusedColor(this, TeamColor::None);
            mode = Mode::Independent;
        }
        break;
    case Mode::GoTo:
        switch (pathAgent->getState()) {
        // A blocked GoTo gives up and becomes independent. Arriving returns the recruit to Follow
        // if it still has a leader.
        case PathFindingAgent::State::Blocked:
            mode = Mode::Independent;
            break;
        case PathFindingAgent::State::Idle:
            mode = leader ? Mode::Follow : Mode::Independent;
            break;
        default:
            break;
        }
        break;
    case Mode::Independent:
        shootIndependently();
        findNewLeader();
        break;
    }
}

void Recruit::shootIndependently()
{
    Actor* target = Targetting::findNearestTarget(game, body.getPosition(), targetRadius, targetFilter);
    // A target without a body cannot be aimed at, so the recruit holds its fire.
    if (target && target->getBody()) {
        aimAt(target->getBody()->getPosition());
        startShooting();
    } else {
        stopShooting();
    }
}

// ============================================================== SQUADS

void Recruit::followLeader()
{
    const Vector2 l = leader->body.getPosition();
    if (leader->hidden) {
        // A hidden leader is walked to exactly, with no gap kept.
        pathAgent->setGoal(l);
        return;
    }
    const Vector2 p = body.getPosition();
    const float d = Length(l - p);
    if (d > followSlack) {
        // For example, at a distance of 100 (more than 80) the goal is 0.6 of the way there, which
        // is 40 short of the leader. Within 80, no new goal is set.
        pathAgent->setGoal(p + (l - p) * ((d - followGap) / d));
    }
}

bool Recruit::closeToLeader() const
{
    return GameGeometry::WithinRange(body.getPosition(), leader->body.getPosition(), closeToLeaderRange);
}

void Recruit::shootWithLeader()
{
    aimAt(leader->gun.aimPoint);
    if (leader->isShooting()) {
        startShooting();
    } else {
        stopShooting();
    }
}

void Recruit::findNewLeader()
{
    // Leader and colour are cleared first, so when nothing qualifies the recruit stays independent
    // under a fresh colour.
    leader = nullptr;
    teamColor = game.teamList.getUnusedColor(this, TeamColor::None);
    const Vector2 p = body.getPosition();
    // Avoidance lasts only while the avoided recruit is within avoidRadius.
    if (avoidedRecruit && !GameGeometry::WithinRange(p, avoidedRecruit->body.getPosition(), avoidRadius)) {
        avoidedRecruit = nullptr;
    }

    for (Body* other : game.map.getInRadius(p, joinRadius)) {
        Actor* owner = other->owner;
        if (!owner || owner == this || owner->actorType() != ActorType::Recruit) {
            continue;
        }
        auto* r = dynamic_cast<Recruit*>(owner);
        if (!r || (avoidedRecruit && r->teamColor == avoidedRecruit->teamColor) || r->energy.get() < 0.0f) {
            continue;
        }
        // Following r would close a loop when this recruit leads r's chain.
        const auto isThis = [this](const Recruit& x) { return &x == this; };
        if (game.teamList.findInLeaderChain(r, isThis)) {
            continue;
        }
        // It joins at the end of r's chain, so a squad stays one line with each member following
        // the one ahead.
        Recruit* tail = game.teamList.getLastInTeam(r);
        leader = tail;
        teamColor = tail->teamColor;
        mode = Mode::Follow;
        avoidedRecruit = nullptr;
        return;
    }
}

// ============================================================== DEATH

void Recruit::die()
{
    const float now = game.timer.time;
    stopShooting();
    stepSound.stop();
    // Whatever is carried is dropped as a pickup.
    drop(Variant::None, true);
    motionTracker.current = body.getPosition();
    if (WaterCheck::inRadius(game.map, body.getPosition(), waterRadius) == WaterCheck::Result::Dry) {
        game.addActor(std::make_unique<BloodStain>(game, body.getPosition(), Variant::BloodRed1));
    }
    // A nonzero deathTime is what render uses to blink the body and what think uses to time the
    // removal.
    deathTime = now;
    identity.dead = true;
    // Leaving the team list at death keeps the dead recruit out of groups, leader lookups and
    // colour handling.
    game.teamList.removeRecruit(this);
}
