// Rivers: an invisible actor turns a chain of linked marks into a current
// that flows along each leg, 50 on the leg and fading to nothing 100 from
// it; rafts and floating objects add up the currents of every river. A
// river area is a box that names where a river's debris is scrapped or
// where it reappears.
//
// Sections: RIVER | RIVER AREA
#pragma once

#include <unordered_map>
#include <vector>

#include "Common/Vector2.h"
#include "Data/LevelData.h"
#include "Game/Actor.h"
#include "Game/Body.h"

struct Game;
class Mark;
class LinkedMark;
class RiverArea;

// ============================================================ RIVER

class River : public Actor {
public:
    static constexpr float reach = 100.0f;     // no current this far from every leg
    static constexpr float strength = 50.0f;   // the current on a leg

    struct Segment {
        Mark* from = nullptr;
        Mark* to = nullptr;
    };

    Body body;  // solid, no boxes, never in the map
    int firstMarkId = 0;     // LinkRiverStart; 0 = none
    int scrapAreaId = 0;     // LinkScrapArea
    int respawnAreaId = 0;   // LinkRespawnArea
    LinkedMark* firstMark = nullptr;
    RiverArea* scrapArea = nullptr;
    RiverArea* respawnArea = nullptr;
    std::vector<Segment> segments;  // consecutive marks of the course

    River(Game& game, const LevelData::Object& object);

    void link(const std::unordered_map<int, Actor*>& ids) override;
    // Builds the course once; never thinks again.
    float think() override;
    void render() override {}
    ActorType actorType() const override { return ActorType::River; }
    Energy* getEnergy() override;
    Body* getBody() override { return &body; }
    void actorRemoved(Actor* actor) override;

    // The current at p: the sum over the legs.
    Vector2 getStreamVector(Vector2 p) const;
    void buildSegments();
};

// ============================================================ RIVER AREA

class RiverArea : public Actor {
public:
    Body body;  // one box (0, 0, width, height) at the position

    RiverArea(Game& game, const LevelData::Object& object);

    float think() override { return -1.0f; }
    void render() override {}
    ActorType actorType() const override { return ActorType::RiverArea; }
    Energy* getEnergy() override;
    Body* getBody() override { return &body; }
};
