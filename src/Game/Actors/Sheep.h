// The sheep the player protects and herds. It ambles along a route of linked
// marks; an enemy, a shot or an explosion close by makes it bleat and run
// from the danger, and while it runs recruits, vehicles and grenades close
// by push it on too. A running sheep that comes within 200 of its pen runs
// into it and stays. Five seconds without danger calm it down.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "Common/Vector2.h"
#include "Data/LevelData.h"
#include "Game/Actor.h"
#include "Game/Actors/MissionSubjects.h"
#include "Game/Body.h"
#include "Game/Energy.h"
#include "Game/MapBlockingCheck.h"
#include "Game/Missions/Sounds.h"
#include "Game/PathFindingAgent.h"

struct Game;

enum class SheepState : int32_t {
    Route = 0,  // walks its route at 20
    ToPen = 1,  // runs into its pen at 40 by path search
    InPen = 2,  // arrived; stays
    Flee = 3,   // runs from danger at 50
    Wait = 4,   // stands: no route, route ended, or the pen run failed
    Dead = 5,   // removed in the next step
};

class Sheep : public Actor, public PenStatus {
public:
    static constexpr float dangerRadius = 65.0f;
    static constexpr float penRadius = 200.0f;
    static constexpr float checkInterval = 0.2f;  // seconds between danger checks
    static constexpr float calmTime = 5.0f;       // without danger before it calms down
    static constexpr float repathInterval = 0.6f; // a stuck run retries its goal at most this often
    static constexpr float routeSpeed = 20.0f;
    static constexpr float penSpeed = 40.0f;
    static constexpr float fleeSpeed = 50.0f;

    Game& game;
    Body body;
    EnergyNormal energy{1.0f, 0.0f};
    MapBlockingCheck check;  // movement and the line of sight to the route
    std::unique_ptr<PathFindingAgent> agent;
    Vector2 previousPosition;
    Vector2 currentPosition;
    SoundHandle bleat;
    SoundHandle bell;
    int routeId = 0;  // LinkPath
    int penId = 0;    // LinkPen
    Actor* route = nullptr;  // the mark it walks to
    Actor* pen = nullptr;
    bool fearless = false;
    SheepState state = SheepState::Wait;
    Vector2 fleeVector;
    float lastDangerTime = 0.0f;
    float lastCheckTime = 0.0f;
    float lastRepathTime = 0.0f;
    float animationPhase = 0.0f;
    int debrisCount = 3;

    Sheep(Game& game_, const LevelData::Object& object);

    // Enters the body in the map's moving bodies.
    void place();

    Vector2 position() const { return body.getPosition(); }
    // Enemies, shots and explosions always; recruits, vehicles and grenades
    // only while it runs.
    bool isActorDangerous(const Actor& actor) const;
    void checkDanger(float now);
    void runAway();
    void park();
    void playBaah();
    void playBell();
    void playRandomSound();
    void die();

    void link(const std::unordered_map<int, Actor*>& ids) override;
    float think() override;
    void render() override;
    ActorType actorType() const override { return ActorType::Sheep; }
    BloodColor bloodColor() const override { return BloodColor::Red; }
    Energy* getEnergy() override { return &energy; }
    Body* getBody() override { return &body; }
    MapBlockingCheck* getBlockingCheck() override { return &check; }
    void actorRemoved(Actor* actor) override;

    bool isInPen() const override { return state == SheepState::InPen; }

private:
    // A fresh sliding agent, stopped.
    void resetAgent();
    void walkRoute(float dt);
    void runToPen(float dt);
    void flee(float now, float dt);
};
