// A rolling ball of fur, 15 units in radius: it rolls after recruits, sheep
// and driven vehicles and crushes everything soft it rolls over, aliens and
// brains included. Only a single hit of more than 0.7 hurts it; it pops when
// its energy reaches 0. Drawn as ten tufts on a sphere that roll with it.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "Common/Vector2.h"
#include "Data/LevelData.h"
#include "Game/Actor.h"
#include "Game/Actors/ProjectileLaserBig.h"
#include "Game/Body.h"
#include "Game/Energy.h"
#include "Game/GoalSwitch.h"
#include "Game/MapBlockingCheck.h"
#include "Game/Missions/Sounds.h"
#include "Game/MotionModel.h"
#include "Game/PathFindingAgent.h"
#include "Game/Targetting.h"

struct Game;
class Mark;

enum class FurBallState : int32_t {
    Idle = 0,        // no route; looks for a target every step
    FollowPath = 1,  // rolls along its route at 70
    Approach = 2,    // rolls at the target at 90 until it arrives
    Search = 3,      // rolls on to its last goal, looking for a target
    Attack = 4,      // chases its target at 120 for up to 3 s
};

class FurBall : public Actor {
public:
    static constexpr float radius = 15.0f;
    static constexpr float sightRange = 800.0f;
    static constexpr float attackLength = 3.0f;   // seconds before it searches again
    static constexpr float squashRadius = 55.0f;
    static constexpr float squashDamage = 3.0f;   // per step
    static constexpr int tuftCount = 10;

    SoundHandle rolling;
    Game& game;
    Body body;  // a creature on an accelerating motion model with a sliding goal
    EnergyNormal energy{1.0f, 0.7f};
    MapBlockingCheck check;  // for moving and for the line of sight
    Vector2 previousStartPosition;
    Vector2 startPosition;
    std::unique_ptr<TargetFilter> targetFilter;
    std::unique_ptr<PathFindingAgent> agent;
    GoalSwitchSliding* goalSwitch = nullptr;    // inside the body's motion model
    MotionModelAccelerating* motion = nullptr;  // the body's
    FurBallState state = FurBallState::Idle;
    float stateTime = 0.0f;  // game time of the last change of state
    int pathMarkId = 0;
    Mark* pathMark = nullptr;
    Actor* target = nullptr;
    PointBall tufts{0, radius};  // ten points on the sphere around the centre

    // Draws three values for each tuft, in order.
    FurBall(Game& game_, const LevelData::Object& object);

    void place();
    void link(const std::unordered_map<int, Actor*>& ids) override;
    void setPathMark(Mark* mark);
    // Changes the state; the state time only when the value changes.
    void setState(FurBallState value);
    bool findEnemy();
    void move();
    void followPath();
    void approachAttack();
    void attack();
    void squash();
    void rotate(Vector2 d) { tufts.rotate(d); }
    void die();

    float think() override;
    void render() override;
    ActorType actorType() const override { return ActorType::FurBall; }
    BloodColor bloodColor() const override { return BloodColor::Pink; }
    Energy* getEnergy() override { return &energy; }
    Body* getBody() override { return &body; }
    MapBlockingCheck* getBlockingCheck() override { return &check; }
    void actorRemoved(Actor* actor) override;
};
