// A piece of flotsam: drifts at the speed of the summed current of every
// river, without inertia. In a river's scrap area it is gone, or, when
// persistent and the river names a respawn area, it reappears at a random
// point of that area, so that a river can carry an endless stream of it.
#pragma once

#include <unordered_map>
#include <vector>

#include "Common/Vector2.h"
#include "Data/LevelData.h"
#include "Data/Variants.h"
#include "Game/Actor.h"
#include "Game/Body.h"
#include "Game/MotionTracker.h"

struct Game;
class River;

class FloatingObject : public Actor {
public:
    static constexpr float alpha = 0.8f;

    Game& game;
    Body body;  // the variant's boxes on a static motion model
    MotionTracker motionTracker;
    Variant variant;
    float scale = 1.0f;  // 1 to 3, drawn at construction
    bool persistent = false;
    std::vector<River*> rivers;  // every river of the level

    FloatingObject(Game& game_, const LevelData::Object& object);

    // Enters the body in the map's moving bodies.
    void place();

    void link(const std::unordered_map<int, Actor*>& ids) override;
    float think() override;
    void render() override;
    ActorType actorType() const override { return ActorType::FloatingObject; }
    Energy* getEnergy() override;
    Body* getBody() override { return &body; }
    MotionTracker* getMotionTracker() override { return &motionTracker; }
    void actorRemoved(Actor* actor) override;

    // Scraps or moves the object when it is in a river's scrap area; true
    // when one was.
    bool checkScrapAreas(Vector2 p);
};
