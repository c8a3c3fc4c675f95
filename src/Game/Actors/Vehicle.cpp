// Sections: PARAMETERS | CONSTRUCTION | COMMANDS | THINKING |
// BOARDING AND LEAVING | DRIVING | DAMAGE | DRAWING AND SOUND
#include "Game/Actors/Vehicle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Game/Actors/ExplosionSmudge.h"
#include "Game/Actors/Raft.h"
#include "Game/Actors/Recruit.h"
#include "Game/Game.h"
#include "Game/GameGeometry.h"
#include "Game/GoalSwitch.h"
#include "Game/Renderer.h"

namespace {

// Diagonal also serves as the gear threshold in steer and as the 45-degree turn of the exit side
// vector in passengerExit.
constexpr float Diagonal = 0.70710677f;  // cos and sin of 45 degrees
// These three values are the camera shake that move requests on a crash, passed as amplitude,
// frequency and duration.
constexpr float ShakeAmplitude = 0.2f;
constexpr float ShakeFrequency = 300.0f;
constexpr float ShakeDuration = 0.2f;
// How long the boarding hint from pickUpPassengers stays on screen.
constexpr float HintSeconds = 4.0f;

bool Contains(const std::vector<Recruit*>& list, const Recruit* recruit)
{
    // Linear search by pointer, used on the passenger list, the exited list and the candidate
    // list.
    return std::find(list.begin(), list.end(), recruit) != list.end();
}

} // namespace

// ============================================================== PARAMETERS

VehicleParameters CarParameters()
{
    // Aggregate initialisation in VehicleParameters field order. For the car: enterRadius 35,
    // maxSpeed 400, reverseFactor 0.4 (160 in reverse), turnDivisor 25, maxTurnRate 2.5,
    // runOverSpeed 350, energy 2 and crashSpeed 100.
    return {35.0f, 45.0f, 55.0f, 20.0f, 400.0f, 3.6f, 0.4f, 25.0f, 2.5f,
            2.0f,  0.1f,  350.0f, 0.25f, 350.0f, 25.0f, 3.0f, 2.0f, 100.0f};
}

VehicleParameters TankParameters()
{
    // Against the car, the tank has maxSpeed 250, acceleration 2.4 and reverse 0.5 (125 units per
    // second). Its turnDivisor is 0, so turnRate always gives the full 1.6. It also has
    // runOverSpeed 100 and energy 8.
    return {35.0f, 45.0f, 50.0f, 20.0f, 250.0f, 2.4f, 0.5f, 0.0f, 1.6f,
            2.0f,  0.1f,  350.0f, 0.25f, 100.0f, 25.0f, 3.0f, 8.0f, 100.0f};
}

// ============================================================== CONSTRUCTION

Vehicle::Vehicle(Game& game_, const LevelData::Object& object)
    : Vehicle(game_, object, CarParameters(),
              object.variant == Variant::OrangeCar ? &Animations::car01 : &Animations::car02, ExplosionTypeCar(), false)
{
}

// The body moves on an accelerating motion model capped at maxSpeed. The direct path agent, made
// after blockingCheck is filled, drives it toward the goal that move sets each step. facing starts
// at pi, pointing down.
Vehicle::Vehicle(Game& game_, const LevelData::Object& object, VehicleParameters parameters_,
                 const Animation* animation_, const ExplosionType& explosionType_, bool tankShadow_)
    : game(game_),
      body(this, BodyMaterial::Vehicle,
           std::make_unique<MotionModelAccelerating>(object.position, parameters_.maxSpeed, parameters_.acceleration,
                                                     std::make_unique<GoalSwitchImmediate>())),
      energy(parameters_.energy, 0.0f), blockingCheck(&game_.map), parameters(parameters_),
      engineStartSet(Sounds::CarEngineStart()), engineLoopSet(Sounds::CarEngineLoop()),
      engineStopSet(Sounds::CarEngineStop()), animation(animation_), explosionType(explosionType_),
      tankShadow(tankShadow_), batteryEmpty(object.b(PropertyName::BatteryEmpty)), facing(std::numbers::pi_v<float>)
{
    // The collision boxes come from the level object's variant.
    for (const Box& box : VariantBoxes(object.variant)) {
        body.addBox(box);
    }
    // Only static blockers are added here; move adds Recruit, Creature and Robot on each drive
    // step.
    for (const BodyMaterial material : {BodyMaterial::Solid, BodyMaterial::Barrel, BodyMaterial::Building,
                                        BodyMaterial::LaserTurret, BodyMaterial::Saucer, BodyMaterial::Border}) {
        blockingCheck.addBlockingMaterial(material);
    }
    // previous and current both start at the spawn point, so the first standing test in
    // leaveVehicle sees no movement.
    motionTracker = {&body, object.position, object.position, {0.0f, 0.0f}};
    pathAgent = std::make_unique<PathFindingAgentDirect>(&body, &blockingCheck);
    // Stopped at once so the vehicle stays put until it is driven.
    pathAgent->stop();
}

void Vehicle::place()
{
    // The body is added here rather than in the constructor; sinking in think and explode remove
    // it again.
    game.map.add(&body);
}

// The passengers still listed are alive: actorRemoved drops every one that
// leaves the game. A level being cleared deletes its actors without
// destroy, and the destructor touches no passenger, so a vehicle never
// reaches a recruit that is already gone.
void Vehicle::destroy()
{
    // Both handles are stopped: the engine loop, and the start or low-battery sound.
    engineLoopSound.stop();
    startSound.stop();
    for (Recruit* passenger : passengers) {
        passenger->show();
    }
    passengers.clear();
}

void Vehicle::actorRemoved(Actor* actor)
{
    // Every reference to the removed actor is dropped: the raft being ridden, the raft the water
    // state last saw, and the recruit in both lists.
    if (actor == ridingRaft) {
        ridingRaft = nullptr;
    }
    if (actor == waterState.raft) {
        waterState.raft = nullptr;
        // onRaft is cleared with the pointer so the two stay consistent until the next water
        // update.
        waterState.onRaft = false;
    }
    // Recruits are compared as Actor pointers, so the derived-to-base conversion is applied before
    // the comparison.
    const auto same = [actor](const Recruit* recruit) { return static_cast<const Actor*>(recruit) == actor; };
    std::erase_if(passengers, same);
    std::erase_if(exited, same);
}

// ============================================================== COMMANDS

void Vehicle::goTo(Vector2 p)
{
    // Only the direction to the target counts, not its distance. A target at the vehicle's own
    // position gives (0, 0), which move treats as coasting.
    const Vector2 d = p - body.getPosition();
    const float length = Length(d);
    wishedDirection = length > 0.0f ? d / length : d;
}

void Vehicle::coast()
{
    // A zero wish makes move coast down over coastSeconds.
    wishedDirection = {0.0f, 0.0f};
}

bool Vehicle::onClick()
{
    // Empty, Unloading and LowBattery vehicles ignore clicks and return false.
    if (state != VehicleState::Waiting && state != VehicleState::Driving) {
        return false;
    }
    if (isControlled()) {
        // A click on the controlled vehicle acts like the leave command.
        leaveVehicle();
    } else {
        game.playerController.setPlayer(this);
    }
    return true;
}

std::vector<Controllable*> Vehicle::getControlGroup()
{
    // The vehicle is its own control group of one.
    return {this};
}

void Vehicle::leaveVehicle()
{
    if (!isControlled()) {
        return;
    }
    // Halting comes first and zeroes the wish and speed, so a moving vehicle stops driving even
    // when unloading cannot start yet.
    halt();
    // Standing means moving less than stoppedDistance (0.1 for both kinds) since the last think. A
    // moving vehicle keeps player control, and leaving must be asked again once it has stopped.
    const bool standing = GameGeometry::Distance(motionTracker.previous, body.getPosition()) < parameters.stoppedDistance;
    if ((state == VehicleState::Waiting || state == VehicleState::Driving) && standing) {
        state = VehicleState::Unloading;
        // never makes the first passenger leave on the next think, since now - never exceeds any
        // exitInterval.
        lastExitTime = never;
        engineLoopSound.stop();
        startSound.stop();
        const Vector2 p = body.getPosition();
        PlaySound(engineStopSet, p, 1.0f);
        PlaySound(Sounds::CarDoorShut(), p, 1.0f);
    }
}

bool Vehicle::isControlled() const
{
    // Compared as Controllable pointers against the controller's current player.
    return game.playerController.player == static_cast<const Controllable*>(this);
}

bool Vehicle::carry(Pickup* pickup)
{
    if (!isControlled()) {
        return false;
    }
    // The first passenger that accepts the pickup gets it, in boarding order.
    for (Recruit* passenger : passengers) {
        if (passenger->carry(pickup)) {
            return true;
        }
    }
    return false;
}

float Vehicle::getOpacity() const
{
    if (waterState.deep) {
        return 0.3f;
    }
    return waterState.shallow ? 0.7f : 1.0f;
}

void Vehicle::halt()
{
    wishedDirection = {0.0f, 0.0f};
    // Back to forward gear with braking off, so the next steer starts from a clean state.
    gear = 1;
    braking = false;
    speed = 0.0f;
    // Restores the top speed that slowDown lowered.
    body.motion->setMaxSpeed(parameters.maxSpeed);
    // The agent's goal becomes the current spot, so it stops moving.
    pathAgent->setGoal(body.getPosition());
}

float Vehicle::turnRate() const
{
    // A zero or negative divisor gives the full rate at any speed, as for the tank.
    if (parameters.turnDivisor <= 0.0f) {
        return parameters.maxTurnRate;
    }
    // A slow vehicle turns slowly: the car at speed 50 gets 50/100 = 0.5 rad/s and reaches the 2.5
    // cap from speed 250 on.
    return std::min(speed / (4.0f * parameters.turnDivisor), parameters.maxTurnRate);
}

bool Vehicle::slowDown(float seconds, float dt)
{
    // The cap drops from the current motion speed by maxSpeed/seconds per second. The coasting car
    // loses 400/1.2 ≈ 333 units per second, so it stands about 1.2 s after top speed; braking
    // loses 800 per second.
    const float slower = std::max(0.0f, body.motion->getSpeed() - dt * parameters.maxSpeed / seconds);
    body.motion->setMaxSpeed(slower);
    // Returns false once the cap reaches 0; move then halts.
    return slower > 0.0f;
}

bool Vehicle::inEnterRange(const Recruit& recruit) const
{
    const Vector2 centre = body.getPosition();
    const Vector2 at = recruit.body.getPosition();
    // Box coordinates are offsets from the recruit's position, so each box is moved there before
    // the circle test.
    for (const Box& box : recruit.body.boxes) {
        if (GameGeometry::CircleIntersectingBox(centre.x, centre.y, parameters.enterRadius,
                                                {at.x + box.x, at.y + box.y, box.w, box.h})) {
            return true;
        }
    }
    return false;
}

// ============================================================== THINKING

float Vehicle::think()
{
    // Order matters here. The current position comes first, then water and raft state from it,
    // then the state machine, then explosion and running over. The tracker rolls forward last, so
    // move and leaveVehicle measure against this step's start.
    const float now = game.timer.time;
    motionTracker.current = body.getPosition();
    waterState.update(game.map, motionTracker.current, now);
    updateRaft();

    // Deep water forces unloading once. Setting lastExitTime to now makes the first passenger wait
    // exitInterval (2 s) while bubbles rise.
    if (waterState.deep && state != VehicleState::Unloading) {
        state = VehicleState::Unloading;
        game.fx.bubbles(now, body.getPosition(), sinkBubbles);
        lastExitTime = now;
    }

    switch (state) {
    case VehicleState::Empty:
    case VehicleState::Waiting:
        pickUpPassengers(now);
        break;
    case VehicleState::Driving:
        move();
        break;
    case VehicleState::Unloading:
        // One passenger leaves per exitInterval. passengerExit may find no room and leave the list
        // unchanged.
        if (now - lastExitTime > parameters.exitInterval) {
            passengerExit();
        }
        if (passengers.empty()) {
            // A sunk vehicle removes itself once it is empty; one out of deep water just becomes
            // Empty again.
            if (waterState.deep) {
                game.fx.bubbles(now, body.getPosition(), sinkBubbles);
                game.map.remove(&body);
                game.removeActor(this);
                return -1.0f;
            }
            state = VehicleState::Empty;
        }
        break;
    case VehicleState::LowBattery:
        // LowBattery lasts as long as the low-battery sound; when it ends, the passengers get out.
        if (!startSound.playing()) {
            state = VehicleState::Unloading;
        }
        break;
    }

    // The vehicle explodes once its energy is below zero, checked after the state step has run.
    if (energy.get() < 0.0f) {
        explode();
        return -1.0f;
    }
    // speed is set only in move and zeroed by halt, so outside Driving it keeps its last value.
    runOver();
    // Rolled forward for the next step's standing and distance measures; carried is cleared on
    // every step.
    motionTracker.previous = motionTracker.current;
    motionTracker.carried = {0.0f, 0.0f};
    return 0.0f;
}

void Vehicle::updateRaft()
{
    // Only a raft body whose owner really is a Raft is passed on; any other owner gives null.
    Raft* standingOn = waterState.onRaft ? dynamic_cast<Raft*>(waterState.raft) : nullptr;
    SwitchRaft(ridingRaft, standingOn, this);
}

void Vehicle::leaveRaft()
{
    LeaveRaft(ridingRaft, this);
}

// ============================================================== BOARDING AND LEAVING

void Vehicle::pickUpPassengers(float now)
{
    // Candidates are the team's recruits that are neither aboard nor hidden.
    std::vector<Recruit*> outside;
    for (Recruit* recruit : game.teamList.recruits) {
        if (!Contains(passengers, recruit) && !recruit->isHidden()) {
            outside.push_back(recruit);
        }
    }
    // Exited recruits that have stepped out of the circle may board again. Those still inside stay
    // listed and are skipped below.
    std::erase_if(exited, [this](const Recruit* recruit) { return !inEnterRange(*recruit); });

    for (Recruit* recruit : outside) {
        if (Contains(exited, recruit) || !inEnterRange(*recruit)) {
            continue;
        }
        // The hint shows once per game, the first time the player's recruit comes within range.
        if (recruit->isControlled() && !game.vehicleHintShown) {
            game.vehicleHintShown = true;
            game.showHint("Press E to get in or out.", HintSeconds);
        }
        // A follower boards only if its leader is already aboard. A leader later in the team list
        // makes the follower wait a step.
        if (recruit->leader) {
            if (Contains(passengers, recruit->leader)) {
                passengerEnter(recruit);
            }
        } else if (recruit->wantsToBoard(now)) {
            passengerEnter(recruit);
            recruit->boardingRequestTime = -1.0f;
        }
    }

    if (passengers.empty()) {
        return;
    }
    // The vehicle waits while any follower of a passenger is still outside, so the squad leaves
    // together.
    const bool squadOutside = std::any_of(outside.begin(), outside.end(), [this](const Recruit* recruit) {
        return !Contains(passengers, recruit) && recruit->leader && Contains(passengers, recruit->leader);
    });
    if (squadOutside) {
        state = VehicleState::Waiting;
    } else if (batteryEmpty) {
        state = VehicleState::LowBattery;
        startSound = PlaySoundTracked(Sounds::CarLowBattery(), body.getPosition(), 1.0f, false);
    } else {
        state = VehicleState::Driving;
    }
}

void Vehicle::passengerEnter(Recruit* recruit)
{
    // On the first boarding the vehicle takes player control and halts.
    if (passengers.empty()) {
        game.playerController.setPlayer(this);
        halt();
    }
    // A passenger carrying a portable battery drops it into the vehicle, clearing batteryEmpty
    // before the engine check below.
    if (batteryEmpty && recruit->carrying(Variant::PickupPortableBattery)) {
        recruit->drop(Variant::PickupPortableBattery, false);
        batteryEmpty = false;
    }
    recruit->hide();
    passengers.push_back(recruit);
    const Vector2 p = body.getPosition();
    PlaySound(Sounds::CarDoorShut(), p, 1.0f);
    // The engine start sound plays once in the vehicle's life, at the first boarding with a
    // charged battery.
    if (!batteryEmpty && !engineStarted) {
        startSound = PlaySoundTracked(engineStartSet, p, 1.0f, false);
        engineStarted = true;
    }
}

void Vehicle::passengerExit()
{
    // Passengers leave first in, first out.
    Recruit* recruit = passengers.front();
    const Vector2 p = body.getPosition();
    // The exit spot is searched with the recruit's own body and blocking check, exitDistance away
    // (45 for the car).
    const ExitPosition exit = FindExitPosition(p, parameters.exitDistance, recruit->body, recruit->blockingCheck);
    if (!exit.found) {
        return;  // no room around the vehicle: try again next step
    }
    passengers.erase(passengers.begin());
    const float aboard = static_cast<float>(passengers.size());
    const Vector2 d = exit.direction;
    // side is d turned by 45 degrees, so d (1, 0) gives (0.707, 0.707).
    const Vector2 side = {Diagonal * d.x - Diagonal * d.y, Diagonal * d.x + Diagonal * d.y};

    recruit->show();
    recruit->mode = Recruit::Mode::GoTo;
    recruit->body.setPosition(exit.position);
    // Each leaver walks out along d and is spread sideways by the count still aboard. With one
    // left aboard the car's leaver heads for p + 55·d + 19·side; the last heads for p + 55·d -
    // side.
    recruit->goTo(p + d * parameters.exitWalkDistance + side * (aboard * parameters.exitSpacing - 1.0f));
    // Only the first leaver gets control. After setPlayer the vehicle is no longer controlled, so
    // later leavers do not take it.
    if (isControlled()) {
        game.playerController.setPlayer(recruit);
    }
    // Listed as exited so it cannot board again until it leaves the enter circle.
    exited.push_back(recruit);
    lastExitTime = game.timer.time;
}

// ============================================================== DRIVING

void Vehicle::steer(float dt)
{
    const Vector2 w = wishedDirection;
    // f is the heading: facing 0 gives (0, -1) and facing pi gives (0, 1).
    const Vector2 f = {std::sin(facing), -std::cos(facing)};
    // The gear stays forward unless the wish is more than 135 degrees from the heading; a wish
    // straight behind gives a dot of -1 and reverse.
    const int g = Dot(w, f) >= -Diagonal ? 1 : -1;
    // Changing gear above brakingSpeed (25) brakes first, without turning; the gear changes on a
    // later step once speed has dropped.
    braking = g != gear && speed > brakingSpeed;
    if (braking) {
        return;
    }
    gear = g;
    // In reverse the vehicle turns its rear toward the wish.
    const Vector2 h = f * static_cast<float>(g);
    const float limit = turnRate() * dt;
    // The signed angle from h to w, taken as atan2 of cross and dot, lies in -pi..pi.
    const float a = std::atan2(h.x * w.y - h.y * w.x, h.x * w.x + h.y * w.y);
    // The turn is clamped to turnRate·dt, and remainder keeps facing within -pi..pi.
    facing = std::remainder(facing + std::clamp(a, -limit, limit), 2.0f * std::numbers::pi_v<float>);
}

void Vehicle::move()
{
    const float dt = game.timer.stepLength();
    const float now = game.timer.time;
    // An exact zero comes only from coast, halt or goTo on the spot.
    const bool coasting = wishedDirection.x == 0.0f && wishedDirection.y == 0.0f;

    bool halted = false;
    if (coasting) {
        // Coasting lowers the cap over coastSeconds. At zero the vehicle halts and gets no new
        // goal this step.
        if (!slowDown(coastSeconds, dt)) {
            halt();
            halted = true;
        }
    } else {
        steer(dt);
        if (braking) {
            // While braking, the cap falls over brakeSeconds and the goal stays ahead in the old
            // gear.
            slowDown(brakeSeconds, dt);
        } else {
            // The car's reverse cap is 0.4 · 400 = 160.
            body.motion->setMaxSpeed(gear > 0 ? parameters.maxSpeed : parameters.reverseFactor * parameters.maxSpeed);
        }
    }
    if (!halted) {
        const Vector2 heading = {std::sin(facing), -std::cos(facing)};
        // The goal is a point goalDistance (300) along the heading, behind the vehicle in reverse
        // gear.
        pathAgent->setGoal(body.getPosition() + heading * (static_cast<float>(gear) * goalDistance));
    }
    pathAgent->move(dt);

    // The speed of this step's drive, from where the think began.
    const Vector2 p = body.getPosition();
    // current was set at the start of think, so this measures only this step's drive.
    const float measured = GameGeometry::Distance(motionTracker.current, p) / dt;
    // The crash test uses the speed from the previous step, before measured replaces it. A blocked
    // agent above crashSpeed (100) shakes the camera and plays the crash sound.
    if (pathAgent->getState() == PathFindingAgent::State::Blocked && speed > parameters.crashSpeed) {
        game.shakeRequest = {true, ShakeAmplitude, ShakeFrequency, ShakeDuration};
        PlaySound(Sounds::CarCrash(), p, 1.0f);
    }
    speed = measured;

    // Recruits always stop it; creatures and robots only while it is slow.
    blockingCheck.addBlockingMaterial(BodyMaterial::Recruit);
    // Above runOverSpeed, creatures and robots no longer block, so the vehicle drives through them
    // and runOver damages them.
    if (speed < parameters.runOverSpeed) {
        blockingCheck.addBlockingMaterial(BodyMaterial::Creature);
        blockingCheck.addBlockingMaterial(BodyMaterial::Robot);
    } else {
        blockingCheck.removeBlockingMaterial(BodyMaterial::Creature);
        blockingCheck.removeBlockingMaterial(BodyMaterial::Robot);
    }

    whirlDust(now);
    // Hidden passengers ride along at the vehicle's position, so they exit or die from where it
    // stands.
    for (Recruit* passenger : passengers) {
        passenger->body.setPosition(p);
    }
}

void Vehicle::whirlDust(float now)
{
    // Dust rises only above dustSpeed, out of water, and at most once per dustInterval.
    if (speed <= parameters.dustSpeed || waterState.inWater || now <= lastDustTime + parameters.dustInterval) {
        return;
    }
    const Vector2 p = motionTracker.previous;
    // The ground material is read at the step's start point; off the tilemap it is Material::None.
    const Material material = game.tilemap.inside(p) ? game.tilemap.getMaterial(p) : Material::None;
    game.fx.step(now, p, material);
    lastDustTime = now;
}

// ============================================================== DAMAGE

void Vehicle::runOver()
{
    // Running over needs strictly more than runOverSpeed: 350 for the car, 100 for the tank.
    if (speed <= parameters.runOverSpeed) {
        return;
    }
    // Every owned body in runOverRadius whose owner is one of these kinds takes runOverDamage each
    // step. The count rises once per damaged body.
    for (Body* other : game.map.getInRadius(body.getPosition(), parameters.runOverRadius)) {
        Actor* owner = other->owner;
        if (owner == nullptr) {
            continue;
        }
        switch (owner->actorType()) {
        case ActorType::Recruit:
        case ActorType::Alien:
        case ActorType::Brain:
        case ActorType::FurBall:
        case ActorType::Robot:
        case ActorType::Sheep:
            if (Energy* hit = owner->getEnergy()) {
                hit->damage(parameters.runOverDamage);
                ++runOverCount;
            }
            break;
        default:
            break;
        }
    }
}

void Vehicle::explode()
{
    const Vector2 p = body.getPosition();
    Explode(game, p, explosionType);
    ExplosionSmudge::create(game, p, 1.0f, 1.0f);
    // Passengers are handled only when the vehicle is not Empty. Each is shown at the wreck with
    // energy -1.
    if (state != VehicleState::Empty) {
        // The passengers die with the vehicle.
        for (Recruit* passenger : passengers) {
            passenger->body.setPosition(p);
            passenger->goTo(p);
            passenger->show();
            passenger->energy.set(-1.0f);
        }
        passengers.clear();
    }
    // Body and actor are removed last, after the passengers are out.
    game.map.remove(&body);
    game.removeActor(this);
}

// ============================================================== DRAWING AND SOUND

void Vehicle::render()
{
    const Vector2 p = body.getPosition();
    // The tank or car shadow is chosen by the flag set at construction.
    renderer.drawShadowBlob(game.view, p, tankShadow ? renderer.blobTank : renderer.blobVehicle, 1.0f, 1.0f,
                            Layer::Shadows);
    // facing rotates the sprite, and the opacity fades it in water.
    renderer.drawAnimatedSprite(game.view, p, *animation, facing, 0.0f, Layer::Objects, getOpacity());
    // The engine sound is updated from render, so it follows the drawn position.
    updateEngineSound();
}

void Vehicle::updateEngineSound()
{
    const Vector2 p = body.getPosition();
    // The engine is off with an empty battery, or while empty or unloading; then the loop stops.
    const bool engineOff = batteryEmpty || state == VehicleState::Empty || state == VehicleState::Unloading;
    if (engineOff) {
        engineLoopSound.stop();
    } else if (!startSound.playing() && !engineLoopSound.playing()) {
        engineLoopSound = PlaySoundTracked(engineLoopSet, p, 1.0f, true);
    }
    // Both handles follow the vehicle on every frame.
    MoveSound(engineLoopSound, p, 1.0f);
    MoveSound(startSound, p, 1.0f);
}
