// Actor: everything that lives in a running level. A small interface with
// cheap defaults; the other game interfaces are reached through its queries.
#pragma once

#include <cstdint>

#include "Game/Linkable.h"

class Body;
class Controllable;
class CutsceneActor;
class Energy;
class MapBlockingCheck;
class Trigger;
struct MotionTracker;

// Kinds of actor, compared in memory only.
enum class ActorType : uint8_t {
    None = 0,
    Trigger = 1,
    Recruit = 2,
    RecruitImpostor = 3,
    Board = 4,
    BoardPlaybackActor = 5,
    Vehicle = 6,
    Alien = 7,
    Brain = 8,
    FurBall = 9,
    Robot = 10,
    CutscenePlaybackActor = 11,
    Raft = 12,
    River = 13,
    RiverArea = 14,
    FloatingObject = 15,
    CheckpointMark = 16,
    Teleport = 17,
    AirStrike = 18,
    Wind = 19,
    Cloud = 20,
    WeatherEffect = 21,
    Thunder = 22,
    Thunderstorm = 23,
    Rainbow = 24,
    Mark = 25,
    EnemyGenerator = 26,
    AmbientSound = 27,
    SoundScapePlaybackActor = 28,
    Script = 29,
    Mine = 30,
    Explosion = 31,
    Grenade = 32,
    Saucer = 33,
    LaserTurret = 34,
    Bulb = 35,
    Pickup = 36,
    Sheep = 37,
    Projectile = 38,
    PickupTimeReset = 39,
};

// A set of actor types, one bit each.
using ActorKinds = uint64_t;
static_assert(static_cast<unsigned>(ActorType::PickupTimeReset) < 64, "every actor type has a bit");
constexpr ActorKinds KindBit(ActorType type)
{
    return ActorKinds{1} << static_cast<unsigned>(type);
}
constexpr ActorKinds anyKind = ~ActorKinds{0};

enum class BloodColor : int32_t {
    None = 0,
    Red = 1,
    Green = 2,
    Pink = 3,
};

class Actor : public Linkable {
public:
    // Game time at or after which think is due; -1 = never. 0 at
    // construction, so a new actor thinks in the first step that sees it.
    float nextThinkTime = 0.0f;
    // Game time after which energyThink is due; -1 = never.
    float nextEnergyThinkTime = 0.0f;

    ~Actor() override = default;

    // Seconds until the next think, 0 for the next step, -1 for never.
    virtual float think() = 0;
    // Queues the actor's sprites for this frame.
    virtual void render() = 0;
    // The last act on removal: after the body left the map, before the
    // other actors are told. Not called when a whole level is cleared.
    virtual void destroy() {}
    virtual ActorType actorType() const { return ActorType::None; }
    virtual Trigger* asTrigger() { return nullptr; }
    virtual BloodColor bloodColor() const { return BloodColor::None; }
    virtual Controllable* asControllable() { return nullptr; }
    virtual CutsceneActor* asCutsceneActor() { return nullptr; }
    // Null for actors without energy; callers test for null.
    virtual Energy* getEnergy() { return nullptr; }
    // Null for actors without a place in the world.
    virtual Body* getBody() { return nullptr; }
    virtual MapBlockingCheck* getBlockingCheck() { return nullptr; }
    virtual MotionTracker* getMotionTracker() { return nullptr; }
    // Another actor is being removed; drop every pointer to it.
    virtual void actorRemoved(Actor* /*actor*/) {}
    // A second schedule after the think pass; read like think.
    virtual float energyThink() { return -1.0f; }
};
