// A raft: drifts with the summed stream of every river of the level, keeps
// its momentum, is kicked back by the guns fired from it and carries its
// passengers (recruits and vehicles standing on it) along. Land and
// obstacles stop it; it slides along them.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "Common/Vector2.h"
#include "Data/LevelData.h"
#include "Game/Actor.h"
#include "Game/Body.h"
#include "Game/MapBlockingCheck.h"
#include "Game/MotionTracker.h"
#include "Game/PathFindingAgent.h"

struct Game;
class River;

class Raft : public Actor {
public:
    static constexpr float maxSpeed = 75.0f;
    static constexpr float slowdown = 1.008f;       // the speed is divided by it every step
    static constexpr float streamShare = 0.125f;    // of the stream per second, and of each recoil
    static constexpr float goalDistance = 1000.0f;  // the agent heads this far along the velocity

    Game& game;
    Body body;  // a 95 x 85 box on a linear motion model
    MapBlockingCheck blockingCheck;
    MotionTracker motionTracker;
    std::unique_ptr<PathFindingAgent> pathAgent;  // sliding; stopped at the start
    std::vector<Actor*> passengers;               // each at most once
    std::vector<Vector2> recoils;                 // pushed by passengers since the last step
    std::vector<River*> rivers;                   // every river of the level

    Raft(Game& game_, const LevelData::Object& object);

    // Enters the body in the map's moving bodies.
    void place();

    void addPassenger(Actor* actor);
    void removePassenger(Actor* actor);
    void pushRecoil(Vector2 recoil) { recoils.push_back(recoil); }

    void link(const std::unordered_map<int, Actor*>& ids) override;
    float think() override;
    void render() override;
    ActorType actorType() const override { return ActorType::Raft; }
    Energy* getEnergy() override;
    Body* getBody() override { return &body; }
    void actorRemoved(Actor* actor) override;

private:
    void carryPassengers(Vector2 delta);
};

// A passenger's ride as the water under it changes: it leaves the raft it
// rode and boards the one it stands on now, when the two differ.
void SwitchRaft(Raft*& riding, Raft* standingOn, Actor* passenger);
// The passenger leaves the raft it rode, if any.
void LeaveRaft(Raft*& riding, Actor* passenger);
