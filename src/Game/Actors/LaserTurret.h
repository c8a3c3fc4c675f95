// A post that spans laser fences to up to four other posts. Each fence is
// sixteen glowing beads sliding along the line between the posts, and it
// burns every recruit, vehicle and sheep on that line, 2.0 a step. A post
// whose energy is gone explodes, its fences and those leading to it drop,
// and its ruin stays as a smoking obstacle.
#pragma once

#include <array>
#include <unordered_map>
#include <vector>

#include "Common/Vector2.h"
#include "Data/LevelData.h"
#include "Game/Actor.h"
#include "Game/Body.h"
#include "Game/Energy.h"
#include "Game/Missions/Sounds.h"

struct Game;

class LaserTurret : public Actor {
public:
    static constexpr int slots = 4;
    static constexpr int beads = 16;               // per fence
    static constexpr float damagePerStep = 2.0f;
    static constexpr float damageThreshold = 0.7f;
    static constexpr float jitterTime = 0.2f;       // beads jump about after a burn

    // One bead: it swings between the posts along its own sine.
    struct Point {
        Vector2 origin;
        Vector2 direction;  // unit length
        float length = 0.0f;
        float phase = 0.0f;
        Vector2 position;   // where it is drawn

        void reset(Vector2 from, Vector2 to);
        void update(float t);
    };

    // One fence.
    struct Connection {
        Vector2 from;
        Vector2 to;
        std::vector<Point> points;
        float lastHitTime = 0.0f;  // 0 for never

        void reset(Vector2 from_, Vector2 to_, int count);
        // Moves the beads and burns what stands on the line.
        void update(Game& game);
        void render(Game& game) const;
    };

    Game& game;
    Body body;
    EnergyNormal energy{1.0f, 0.0f};
    bool exploded = false;
    std::array<int, slots> connectionIds{};
    std::array<LaserTurret*, slots> connected{};
    std::array<bool, slots> active{};
    std::array<Connection, slots> connections{};
    SoundHandle hum;

    LaserTurret(Game& game_, const LevelData::Object& object);

    // Files the body in the map's static index.
    void place();
    void updateConnections();
    void destroyConnections();
    void explode();

    Vector2 position() const { return body.getPosition(); }
    bool anyActive() const;

    void link(const std::unordered_map<int, Actor*>& ids) override;
    float think() override;
    void render() override;
    ActorType actorType() const override { return ActorType::LaserTurret; }
    Energy* getEnergy() override { return &energy; }
    Body* getBody() override { return &body; }
    void actorRemoved(Actor* actor) override;
};
