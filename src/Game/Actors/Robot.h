// The heavy walking robot: it patrols a route of marks at 40 units a second,
// pausing a tenth of a second at each; seeing a target within 900 it attacks
// at random moments, stomping (a sonic boom) when the target is within 150,
// otherwise now and then firing its big laser ball. Hits of 0.7 or less do
// not hurt it; it explodes when its energy is gone.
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

enum class RobotState : int32_t {
    Idle = 0,   // stands (no route, route ended, or blocked); looks for targets
    Walk = 1,   // walks to its path mark; looks for targets
    Pause = 2,  // stands 0.1 s at a mark
    Stomp = 3,
    Laser = 4,
};

class Robot : public Actor {
public:
    static constexpr float walkingSpeed = 40.0f;
    static constexpr float sightRange = 900.0f;
    static constexpr float stompRange = 150.0f;
    static constexpr float pauseLength = 0.1f;

    Game& game;
    Body body;  // a robot on a linear motion model at 40 units a second
    EnergyNormal energy{1.0f, 0.7f};
    MapBlockingCheck movementCheck;
    MapBlockingCheck sightCheck;
    std::unique_ptr<TargetFilter> targetFilter;
    std::unique_ptr<PathFindingAgent> agent;
    Vector2 previousPosition;
    Vector2 currentPosition;
    RobotState state = RobotState::Idle;
    SoundHandle voice;
    SoundSet voiceSet;  // the set the voice plays; empty for none
    RobotState resumeState = RobotState::Idle;  // after an attack
    int pathMarkId = 0;
    Mark* pathMark = nullptr;
    float lastTargetCheckTime = 0.0f;
    float targetCheckInterval = 2.0f;
    float attackStartTime = 0.0f;
    float pauseStartTime = 0.0f;
    bool attackDone = false;
    Vector2 fireOrigin;  // fixed when an attack starts
    Vector2 fireTarget;
    float facing = 0.0f;  // radians, kept while it stands
    float animationPhase = 0.0f;

    // Draws the animation phase, its only draw.
    Robot(Game& game_, const LevelData::Object& object);

    void place();
    void link(const std::unordered_map<int, Actor*>& ids) override;
    void setPathMark(Mark* mark);
    void findTarget(float now);
    void updateVoice();
    void die();

    float think() override;
    void render() override;
    ActorType actorType() const override { return ActorType::Robot; }
    Energy* getEnergy() override { return &energy; }
    Body* getBody() override { return &body; }
    MapBlockingCheck* getBlockingCheck() override { return &movementCheck; }
    void actorRemoved(Actor* actor) override;

private:
    void walk(float dt, float now);
    void pause(float dt, float now);
    void attack(float now);
};
