// Sections: CONSTRUCTION | THINKING | ATTACKS | VOICE AND DEATH | DRAWING
#include "Game/Actors/Robot.h"

#include <cmath>

#include "Data/Animations.h"
#include "Data/Variants.h"
#include "Game/Actors/Aiming.h"
#include "Game/Actors/EnemySupport.h"
#include "Game/Actors/Explosion.h"
#include "Game/Actors/ProjectileLaserBig.h"
#include "Game/Actors/SonicBoom.h"
#include "Game/Actors/Uniform.h"
#include "Game/Game.h"
#include "Game/GameGeometry.h"
#include "Game/Renderer.h"

// ============================================================== CONSTRUCTION

Robot::Robot(Game& game_, const LevelData::Object& object)
    : game(game_),
      body(this, BodyMaterial::Robot, std::make_unique<MotionModelLinear>(object.position, walkingSpeed)),
      movementCheck(&game_.map), sightCheck(&game_.map)
{
    // Creatures, mines and other robots are not in this list, so they do not stop its movement.
    for (const BodyMaterial material :
         {BodyMaterial::Building, BodyMaterial::LaserTurret, BodyMaterial::Vehicle, BodyMaterial::Solid,
          BodyMaterial::Barrel, BodyMaterial::Saucer, BodyMaterial::Border, BodyMaterial::DeepWater,
          BodyMaterial::ShallowWater}) {
        movementCheck.addBlockingMaterial(material);
    }
    AddEnemySightBlockers(sightCheck);
    targetFilter = MakeEnemyTargetFilter(&body, &sightCheck);
    // Stopped, so the robot stands until link or setPathMark gives it a goal.
    agent = std::make_unique<PathFindingAgentDirect>(&body, &movementCheck);
    agent->stop();
    pathMarkId = object.i(PropertyName::LinkPath, 0);
    // A random offset that render adds to the clock, so robots' walk cycles differ.
    animationPhase = Uniform();

    body.setPosition(object.position);
    const std::vector<Box>& boxes = VariantBoxes(object.variant);
    // A variant with no boxes falls back to one 40 × 40 box.
    if (boxes.empty()) {
        body.addBox(40.0f, 40.0f);
    }
    for (const Box& box : boxes) {
        body.addBox(box);
    }
    previousPosition = currentPosition = object.position;
}

void Robot::place()
{
    game.map.add(&body);
}

void Robot::link(const std::unordered_map<int, Actor*>& ids)
{
    // When no route mark is found, the state is left as it is, which is Idle after construction.
    pathMark = nullptr;
    if (Mark* mark = FindRouteMark(ids, pathMarkId)) {
        pathMark = mark;
        agent->setGoal(mark->position());
        state = RobotState::Walk;
    }
}

void Robot::setPathMark(Mark* mark)
{
    pathMark = mark;
    if (mark) {
        agent->setGoal(mark->position());
        state = RobotState::Walk;
    } else {
        // A null mark ends the route: the robot stands and only looks for targets.
        state = RobotState::Idle;
    }
}

void Robot::actorRemoved(Actor* actor)
{
    // Only the pointer is cleared; a walk in progress still reaches its goal, and then pause finds
    // no mark and turns Idle.
    if (actor == pathMark) {
        pathMark = nullptr;
    }
}

// ============================================================== THINKING

float Robot::think()
{
    const float now = game.timer.time;
    const float dt = game.timer.stepLength();
    currentPosition = body.getPosition();
    // die removes the robot from the game, so think returns at once.
    if (energy.get() <= 0.0f) {
        die();
        return 0.0f;
    }
    switch (state) {
    case RobotState::Idle:
        findTarget(now);
        break;
    case RobotState::Walk:
        walk(dt, now);
        break;
    case RobotState::Pause:
        pause(dt, now);
        break;
    case RobotState::Stomp:
    case RobotState::Laser:
        attack(now);
        break;
    }
    updateVoice();
    // currentPosition was read before this step's move, so render compares against the spot before
    // the latest move to tell whether the robot walked.
    previousPosition = currentPosition;
    return 0.0f;
}

void Robot::walk(float dt, float now)
{
    agent->move(dt);
    // Blocked leaves it standing Idle; an Idle agent means it reached the mark, which starts the
    // pause.
    switch (agent->getState()) {
    case PathFindingAgent::State::Blocked:
        state = RobotState::Idle;
        break;
    case PathFindingAgent::State::Idle:  // arrived
        pauseStartTime = now;
        state = RobotState::Pause;
        PlaySound(Sounds::RobotMotor(), body.getPosition(), 1.0f);
        break;
    default:
        break;
    }
    // Runs on every walk step, so an attack can break into a walk and later resume it.
    findTarget(now);
}

void Robot::pause(float dt, float now)
{
    if (!(now > pauseStartTime + pauseLength)) {
        return;
    }
    if (!pathMark) {
        state = RobotState::Idle;
        return;
    }
    pathMark = NextMark(pathMark);
    if (!pathMark) {
        state = RobotState::Idle;
        return;
    }
    agent->setGoal(pathMark->position());
    // One move now, so walking starts in the same step the pause ends.
    agent->move(dt);
    state = RobotState::Walk;
}

// ============================================================== ATTACKS

void Robot::findTarget(float now)
{
    // Nothing happens until targetCheckInterval has passed since the last committed check.
    if (!(now > lastTargetCheckTime + targetCheckInterval)) {
        return;
    }
    const Vector2 position = body.getPosition();
    Actor* target = Targetting::findNearestTarget(game, position, sightRange, *targetFilter);
    // With no target seen, it waits 2 s before looking again.
    if (!target) {
        targetCheckInterval = 2.0f;
        lastTargetCheckTime = now;
        return;
    }
    // A seen target starts an attack on only 3% of steps; the check time is not updated, so each
    // following step draws again.
    if (Uniform() < 0.97f) {
        return;  // looks again next step
    }
    const Vector2 targetAt = target->getBody()->getPosition();
    RobotState attackKind = RobotState::Stomp;
    float interval = 5.0f;
    // Beyond 150 units a further 30% draw is needed, so a far target starts a laser on about 0.9%
    // of steps, while a near one starts a stomp on 3%.
    if (!GameGeometry::WithinRange(position, targetAt, stompRange)) {
        if (Uniform() < 0.7f) {
            return;
        }
        attackKind = RobotState::Laser;
        interval = 2.65f;
    }
    const Vector2 aim = AccuracyAim(targetAt, 40.0f);
    // Origin and target are fixed here, so the shot goes toward where the target was when the
    // attack began.
    fireOrigin = SafeFiringOrigin::getFireOrigin(position, aim, 25.0f);
    fireTarget = SafeFiringOrigin::getFireTarget(position, aim, 25.0f);
    // Only Idle and Walk call findTarget, so the robot returns to one of these.
    resumeState = state;
    state = attackKind;
    attackStartTime = now;
    attackDone = false;
    // The next check comes 5 s after a stomp starts and 2.65 s after a laser.
    targetCheckInterval = interval;
    lastTargetCheckTime = now;
}

void Robot::attack(float now)
{
    const bool stomp = state == RobotState::Stomp;
    // A stomp fires after 1 s and ends 2.2 s after it began; a laser fires after 0.2 s and ends at
    // 1.0 s. The robot does not move in between.
    const float fireAfter = stomp ? 1.0f : 0.2f;
    const float recovery = stomp ? 1.2f : 0.8f;
    const Vector2 position = body.getPosition();
    // attackDone limits each attack to one shot.
    if (now > attackStartTime + fireAfter && !attackDone) {
        if (stomp) {
            auto boom = std::make_unique<SonicBoom>(game, position);
            boom->place();
            game.addActor(std::move(boom));
        } else {
            const float range = 450.0f + 50.0f * Uniform();
            const float speed = 500.0f + 50.0f * Uniform();
            auto ball = std::make_unique<ProjectileLaserBig>(game, this, fireOrigin, fireTarget,
                                                             ProjectileProperties{0.65f, range, speed, false});
            ball->place();
            game.addActor(std::move(ball));
            PlaySound(Sounds::Laser(), position, 1.0f);
        }
        attackDone = true;
    }
    if (now > attackStartTime + fireAfter + recovery) {
        // Going back to Walk resumes the walk toward the goal the agent still holds.
        state = resumeState;
        PlaySound(Sounds::RobotMotor(), position, 1.0f);
    }
}

// ============================================================== VOICE AND DEATH

void Robot::updateVoice()
{
    SoundSet wanted;
    if (state == RobotState::Idle) {
        wanted = Sounds::RobotIdle();
    } else if (state == RobotState::Walk) {
        wanted = Sounds::RobotWalk();
    } else {
        // Pause and attack states silence the voice.
        voice.stop();
        voiceSet = {};
    }
    if (wanted.ids != voiceSet.ids) {
        voice.stop();
        voiceSet = wanted;
    }
    // The chosen set is looped again whenever it is not playing.
    if (!voice.playing() && voiceSet.count > 0) {
        voice = PlaySoundTracked(voiceSet, body.getPosition(), 1.0f, true);
    }
    MoveSound(voice, body.getPosition(), 1.0f);
}

void Robot::die()
{
    voice.stop();
    const Vector2 position = body.getPosition();
    Explode(game, position, ExplosionTypeRobot());
    game.events.push_back(
        {GameEvent::Kind::EnemyKilled, 0, EnemyType::Robot, game.firstKill(EnemyType::Robot)});
    currentPosition = body.getPosition();
    game.map.remove(&body);
    game.removeActor(this);
}

// ============================================================== DRAWING

void Robot::render()
{
    if (energy.get() <= 0.0f) {
        return;
    }
    const Vector2 position = body.getPosition();
    const bool moving = position != previousPosition;
    const Animation* animation = &Animations::robotStand;
    float frameTime = 0.0f;
    if (moving) {
        const Vector2 d = position - previousPosition;
        // The angle is clockwise from up: a move of (0, −1) gives 0 and a move of (1, 0) gives
        // π/2. A standing robot keeps the last value.
        facing = std::atan2(d.x, -d.y);
        animation = &Animations::robotWalk;
        const float fps = animation->sequences.empty() ? 0.0f : static_cast<float>(animation->sequences[0].fps);
        frameTime = (game.timer.time + animationPhase) * fps;
    }
    renderer.drawShadowBlob(game.view, position, renderer.blobRobot, 1.0f, 1.0f, Layer::Shadows);
    renderer.drawAnimatedSprite(game.view, position, *animation, facing, frameTime, Layer::Objects, 1.0f);
}
