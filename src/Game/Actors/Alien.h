// The walking alien soldier: it follows a route of marks, looks for
// recruits, sheep and driven vehicles within 600 units, walks to a spot from
// which it sees its target, stands and fires a short laser burst, then goes
// back to its route. It dies in gibs and green blood and counts a kill.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "Common/Vector2.h"
#include "Data/LevelData.h"
#include "Game/Actor.h"
#include "Game/Body.h"
#include "Game/Energy.h"
#include "Game/MapBlockingCheck.h"
#include "Game/Missions/Sounds.h"
#include "Game/PathFindingAgent.h"
#include "Game/Targetting.h"

struct Game;
class Mark;

enum class AlienState : int32_t {
    Idle = 0,        // no route; looks for targets
    FollowPath = 1,  // walks its route; looks for targets
    Approach = 2,    // walks toward an attack spot near its target
    Shoot = 3,       // stands and fires a burst
    Dead = 4,        // died this step; removed at once
};

class Alien : public Actor {
public:
    static constexpr float sightRange = 600.0f;
    static constexpr float firstShotDelay = 0.55f;  // seconds from the start of a burst
    static constexpr float shotInterval = 0.25f;
    static constexpr float burstTail = 0.45f;       // standing after the last shot

    Game& game;
    Body body;  // a creature on a linear motion model
    EnergyNormal energy{1.3f, 0.0f};
    EnergyMonitor monitor;  // its change since the last think makes it cry out
    SoundHandle voice;
    MapBlockingCheck movementCheck;
    MapBlockingCheck sightCheck;  // every line-of-sight test of the alien
    std::unique_ptr<TargetFilter> targetFilter;
    std::unique_ptr<PathFindingAgent> agent;
    Vector2 previousPosition;  // where the body stood when the previous think began
    Vector2 currentPosition;   // where it stood when this think began
    AlienState state = AlienState::Idle;
    int pathMarkId = 0;             // LinkPath; 0 = none
    Mark* pathMark = nullptr;       // the mark it walks to
    Actor* loopMark = nullptr;      // the first mark skipped while blocked
    Actor* target = nullptr;
    Vector2 targetPosition;         // where the target stood at the last plan
    float lastReplanTime = 0.0f;    // game seconds
    float lastLookTime = 0.0f;      // game seconds; 0 = never looked
    float lookInterval = 0.0f;      // 0.4 to 0.6 s
    float walkingSpeed = 0.0f;      // 100 to 130 units per second
    float attackStartTime = -1.0f;
    int shotsInBurst = 0;           // 2 to 4
    int shotsFired = 0;
    float animationPhase = 0.0f;    // 0 to 1
    int debrisCount = 0;            // 2 to 5

    // Draws walking speed, look interval, animation phase and debris count,
    // in that order.
    Alien(Game& game_, const LevelData::Object& object);

    // Enters the body in the map's moving bodies.
    void place();
    void link(const std::unordered_map<int, Actor*>& ids) override;
    // The generator's way to give a route; sets no goal, so the first think
    // takes the mark as reached and heads for the one after it.
    void setPathMark(Mark* mark);
    // Back to the route, or idle without one.
    void startRoaming();
    void startAttack();
    void lookForEnemies();
    // A spot 50 to 120 from the target seen from `from` and seeing the
    // target; the target's position when 32 tries find none.
    Vector2 getEnemyAttackPosition(Vector2 from, Vector2 targetAt);
    Vector2 getEnemyVector() const;
    void shoot();
    void die();
    void talk();

    float think() override;
    void render() override;
    ActorType actorType() const override { return ActorType::Alien; }
    BloodColor bloodColor() const override { return BloodColor::Green; }
    Energy* getEnergy() override { return &energy; }
    Body* getBody() override { return &body; }
    MapBlockingCheck* getBlockingCheck() override { return &movementCheck; }
    void actorRemoved(Actor* actor) override;

private:
    void followPath(float dt);
    void approach(float dt, float now);
    void fireBurst(float now);
};
