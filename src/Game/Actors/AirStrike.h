// A flight of planes, once its trigger holds, crossing the map from left to
// right: one plane for every 200-unit band of the map that holds one of its
// target marks. The planes are only shadows on the ground; as the sweep
// line passes a target mark a bomb is left there, which explodes 3 s later.
// The strike leaves once the sweep is past the right edge.
#pragma once

#include <array>
#include <unordered_map>
#include <vector>

#include "Common/Vector2.h"
#include "Data/LevelData.h"
#include "Game/Actor.h"
#include "Game/Body.h"

struct Game;
class Mark;

class AirStrike : public Actor {
public:
    static constexpr float bandHeight = 200.0f;   // one plane per band with targets
    static constexpr float sweepSpeed = 200.0f;   // units per second
    static constexpr float sweepLead = 250.0f;    // the sweep starts this far left of the map

    // One plane's shadow.
    struct Plane {
        float row = 0.0f;          // its y
        float shadowScale = 0.0f;  // 2 to 3
        float speedFactor = 0.0f;  // of the sweep
        float x = 0.0f;
    };

    // The keys of the target ids, in order.
    static const std::array<PropertyName, 10> targetNames;

    Game& game;
    int triggerId = 0;  // LinkTrigger
    Trigger* trigger = nullptr;
    std::vector<int> targetIds;      // until link
    std::vector<Mark*> targets;      // the marks not yet bombed
    std::vector<Plane> planes;
    float startTime = 0.0f;          // 0 = not started; a debug key sets it
    bool finished = false;

    AirStrike(Game& game_, const LevelData::Object& object);

    // Where the sweep line is now.
    float sweepX() const;

    void link(const std::unordered_map<int, Actor*>& ids) override;
    float think() override;
    void render() override;
    ActorType actorType() const override { return ActorType::AirStrike; }
    Energy* getEnergy() override;
    void actorRemoved(Actor* actor) override;

private:
    void makePlanes();
};

// A bomb dropped on a target mark; it explodes 3 s after it was dropped.
class FallingBomb : public Actor {
public:
    static constexpr float fallTime = 3.0f;  // seconds

    Game& game;
    Body body;  // not in the map
    float dropTime = 0.0f;

    FallingBomb(Game& game_, Vector2 position);

    Vector2 position() const { return body.getPosition(); }

    float think() override;
    void render() override {}
    ActorType actorType() const override { return ActorType::Projectile; }
    Energy* getEnergy() override;
    Body* getBody() override { return &body; }
};
