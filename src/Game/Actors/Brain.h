// The flying brain that swarms: brains keep apart by a simple force model,
// drift along a route of marks or toward a target, hover 80 units from it
// and spit acid. They cross water.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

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

enum class BrainState : int32_t {
    Idle = 0,        // no route, no target
    FollowPath = 1,
    Approach = 2,    // steering at the target
    Spit = 3,        // hovering while one acid shot is made
    Dead = 4,
};

class Brain : public Actor {
public:
    static constexpr float sightRange = 600.0f;
    static constexpr float standoff = 80.0f;        // hovers this far from its target
    static constexpr float neighborSpacing = 50.0f;  // brains push apart inside it
    static constexpr float neighborRadius = 40.0f;
    static constexpr float spitRange = 130.0f;
    static constexpr float markReach = 30.0f;
    static constexpr float spitChance = 0.092f;     // per step, alone or in a crowd of 4 to 7
    static constexpr float spitDelay = 0.85f;       // seconds into the spit
    static constexpr float spitLength = 2.5f;

    Game& game;
    Body body;  // a creature on a linear motion model
    EnergyNormal energy{0.85f, 0.0f};
    EnergyMonitor monitor;  // its last damage time drives the hit pulse
    SoundHandle voice;
    MapBlockingCheck movementCheck;
    MapBlockingCheck sightCheck;
    std::unique_ptr<TargetFilter> targetFilter;
    std::unique_ptr<PathFindingAgent> agent;
    Vector2 previousPosition;
    Vector2 currentPosition;
    BrainState state = BrainState::Idle;
    int pathMarkId = 0;
    Mark* pathMark = nullptr;
    Actor* target = nullptr;
    std::vector<Brain*> neighbors;  // living brains near it
    Vector2 force;
    bool forceValid = false;
    float maxSpeed = 0.0f;          // 200 to 220 units per second
    float lookInterval = 0.0f;      // 0.2 to 0.3 s
    float neighborInterval = 0.0f;  // 0.18 to 0.28 s; also the force's
    float lastLookTime = 0.0f;
    float lastNeighborSearchTime = 0.0f;
    float lastForceTime = 0.0f;
    float spitStartTime = -1.0f;
    bool spitFired = false;
    int debrisCount = 0;            // 2 to 5
    float hoverPhase = 0.0f;
    float hoverAmplitude = 0.0f;
    float hoverFrequency = 0.0f;

    // Draws maximum speed, look interval, neighbour interval, debris count,
    // hover phase, amplitude and frequency, in that order.
    Brain(Game& game_, const LevelData::Object& object);

    void place();
    void link(const std::unordered_map<int, Actor*>& ids) override;
    void setPathMark(Mark* mark);
    void stopAttacking();
    Vector2 getEnemyVector() const;
    // A pull toward the point that turns into a push inside the standoff.
    Vector2 getForce(Vector2 point, float standoffDistance) const;
    Vector2 getCombinedNeighborForce() const;
    void searchForNeighbors();
    // The chance to open fire in one step at the spitting range.
    float spitChancePerStep() const;
    void shoot();
    void die();
    void talk();

    float think() override;
    void render() override;
    ActorType actorType() const override { return ActorType::Brain; }
    BloodColor bloodColor() const override { return BloodColor::Pink; }
    Energy* getEnergy() override { return &energy; }
    Body* getBody() override { return &body; }
    MapBlockingCheck* getBlockingCheck() override { return &movementCheck; }
    void actorRemoved(Actor* actor) override;

private:
    BrainState resumeState() const;
    void look(float now);
    void steer(BrainState s, float now);
    void spit(float now);
};
