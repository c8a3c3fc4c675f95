// A car the squad can board and the player can drive (a tank is a car with
// a turret, Tank.h). Recruits board by touching it after asking to; the
// first one in hands control to the vehicle. The direction keys give a
// wished direction: the vehicle turns toward it at a speed-dependent rate,
// reverses when the wish points backwards, brakes before changing gear and
// coasts when no key is held. It runs over creatures at speed, raises dust,
// crashes with a camera shake, unloads one passenger at a time, sinks in
// deep water and explodes, with its passengers, when its energy runs out.
//
// Sections: CONSTRUCTION | COMMANDS | THINKING | BOARDING AND LEAVING |
// DRIVING | DAMAGE | DRAWING AND SOUND
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "Common/Vector2.h"
#include "Data/Animations.h"
#include "Data/LevelData.h"
#include "Game/Actor.h"
#include "Game/Actors/Explosion.h"
#include "Game/Actors/MissionSubjects.h"
#include "Game/Actors/VehicleState.h"
#include "Game/Actors/WaterState.h"
#include "Game/Body.h"
#include "Game/Controllable.h"
#include "Game/Energy.h"
#include "Game/MapBlockingCheck.h"
#include "Game/Missions/Sounds.h"
#include "Game/MotionModel.h"
#include "Game/MotionTracker.h"
#include "Game/PathFindingAgent.h"

struct Game;
class Raft;
class Recruit;

// The tuning of one kind of vehicle; speeds in units per second, times in
// game seconds.
struct VehicleParameters {
    float enterRadius = 0.0f;       // recruits board within this circle
    float exitDistance = 0.0f;      // of the exit spot from the vehicle
    float exitWalkDistance = 0.0f;  // a leaving passenger walks this far out
    float exitSpacing = 0.0f;       // sideways between leaving passengers
    float maxSpeed = 0.0f;          // forward
    float acceleration = 0.0f;      // speed gained per move of the motion model
    float reverseFactor = 0.0f;     // top speed in reverse, of maxSpeed
    float turnDivisor = 0.0f;       // turn rate = speed / (4 x this); 0: full rate always
    float maxTurnRate = 0.0f;       // radians per second
    float exitInterval = 0.0f;      // between two passengers leaving
    float stoppedDistance = 0.0f;   // most movement in a step that counts as standing
    float dustSpeed = 0.0f;
    float dustInterval = 0.0f;
    float runOverSpeed = 0.0f;      // faster than this it drives through creatures
    float runOverRadius = 0.0f;
    float runOverDamage = 0.0f;     // per step, to each creature under it
    float energy = 0.0f;
    float crashSpeed = 0.0f;        // hitting something faster is a crash
};

VehicleParameters CarParameters();
VehicleParameters TankParameters();

class Vehicle : public Actor, public Controllable, public RunOverRecord {
public:
    static constexpr float brakingSpeed = 25.0f;   // faster than this a gear change brakes first
    static constexpr float coastSeconds = 1.2f;    // from top speed to standing, coasting
    static constexpr float brakeSeconds = 0.5f;    // from top speed to standing, braking
    static constexpr float goalDistance = 300.0f;  // the agent heads this far along the heading
    static constexpr float sinkBubbles = 30.0f;
    // A time long past: what has never happened is always due.
    static constexpr float never = -std::numeric_limits<float>::infinity();

    Game& game;
    Body body;  // of the variant's boxes on an accelerating motion model
    EnergyNormal energy;
    MapBlockingCheck blockingCheck;
    MotionTracker motionTracker;
    std::unique_ptr<PathFindingAgent> pathAgent;  // direct
    VehicleParameters parameters;
    SoundSet engineStartSet;
    SoundSet engineLoopSet;
    SoundSet engineStopSet;
    SoundHandle engineLoopSound;
    SoundHandle startSound;  // the engine start, or the low-battery sound
    bool engineStarted = false;  // the start sound plays at the first boarding only
    const Animation* animation = nullptr;
    ExplosionType explosionType;
    bool tankShadow = false;
    VehicleState state = VehicleState::Empty;
    WaterState waterState;
    std::vector<Recruit*> passengers;  // in boarding order; hidden while aboard
    // Recruits that left and still touch the enter circle: they board again
    // only once they have stepped out of it.
    std::vector<Recruit*> exited;
    float speed = 0.0f;         // measured in the last drive step
    Vector2 wishedDirection;    // a unit vector; (0, 0) while coasting
    int gear = 1;               // 1 forward, -1 reverse
    bool braking = false;
    bool batteryEmpty = false;
    // Game time of the last passenger out; the first of an unloading goes
    // at once.
    float lastExitTime = never;
    float lastDustTime = 0.0f;
    int32_t runOverCount = 0;   // creatures hit by running over, one per hit and step
    Raft* ridingRaft = nullptr;
    float facing = 0.0f;        // radians, clockwise from up; pi (down) at the start

    // ============================================================ CONSTRUCTION
    // A car: the orange one or the white one by the object's variant.
    Vehicle(Game& game_, const LevelData::Object& object);
    Vehicle(Game& game_, const LevelData::Object& object, VehicleParameters parameters_, const Animation* animation_,
            const ExplosionType& explosionType_, bool tankShadow_);

    // Enters the body in the map's moving bodies.
    void place();
    // Stops its sounds and lets its passengers out where it stands.
    void destroy() override;
    void actorRemoved(Actor* actor) override;

    ActorType actorType() const override { return ActorType::Vehicle; }
    Controllable* asControllable() override { return this; }
    Energy* getEnergy() override { return &energy; }
    Body* getBody() override { return &body; }
    MapBlockingCheck* getBlockingCheck() override { return &blockingCheck; }
    MotionTracker* getMotionTracker() override { return &motionTracker; }
    int32_t runOverHitCount() const override { return runOverCount; }

    // ============================================================ COMMANDS
    // The walk orders of the player controls become wished directions.
    void goTo(Vector2 p) override;
    void coast() override;
    void aimAt(Vector2) override {}
    void startShooting() override {}
    void stopShooting() override {}
    bool isShooting() const override { return false; }
    void throwGrenade() override {}
    // Waiting or driving: the controlled vehicle is left, another one taken.
    bool onClick() override;
    std::vector<Controllable*> getControlGroup() override;
    // Halts; standing, it starts letting its passengers out.
    void leaveVehicle() override;
    bool isControlled() const override;
    void startControlling() override {}
    void stopControlling() override {}
    // Offered to the passengers in boarding order.
    bool carry(Pickup* pickup) override;

    // 0.3 in deep water, 0.7 in shallow water, else 1.
    float getOpacity() const;
    // Stops wishing, braking and driving; forward gear.
    void halt();
    float turnRate() const;
    // Loses maxSpeed over `seconds`; true while still moving.
    bool slowDown(float seconds, float dt);
    // Some box of the recruit, where it stands, touches the enter circle.
    bool inEnterRange(const Recruit& recruit) const;

    // ============================================================ THINKING
    float think() override;
    void updateRaft();
    void pickUpPassengers(float now);
    void passengerEnter(Recruit* recruit);
    void passengerExit();
    void move();
    // Turns toward the wished direction and chooses the gear.
    void steer(float dt);
    void whirlDust(float now);
    void runOver();
    void explode();

    // ============================================================ DRAWING AND SOUND
    void render() override;
    void updateEngineSound();

private:
    void leaveRaft();
};
