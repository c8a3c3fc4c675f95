// Small worlds built in code for the world tests: actors with a body and an
// energy, and a map with walls, barrels and water laid out by hand.
#pragma once

#include <memory>
#include <vector>

#include "Game/Actor.h"
#include "Game/Body.h"
#include "Game/Energy.h"
#include "Game/Map.h"
#include "Game/MapBlockingCheck.h"
#include "Game/MotionModel.h"

// An actor of any type with one body (linear motion) and a finite energy.
class TestActor : public Actor {
public:
    Body body;
    EnergyNormal energy{1.0f, 0.0f};
    ActorType type = ActorType::None;
    int thinks = 0;

    explicit TestActor(ActorType type_ = ActorType::None, BodyMaterial material = BodyMaterial::Solid,
                       Vector2 position = {}, float speed = 0.0f)
        : body(this, material, std::make_unique<MotionModelLinear>(position, speed)), type(type_)
    {
    }

    float think() override
    {
        ++thinks;
        return 0.0f;
    }
    void render() override {}
    ActorType actorType() const override { return type; }
    Energy* getEnergy() override { return &energy; }
    Body* getBody() override { return &body; }
};

// A map and the actors whose bodies it indexes; the actors live as long as
// the world, so every body outlives its registration.
struct World {
    Map map;
    std::vector<std::unique_ptr<TestActor>> actors;

    // A static body of one box in world coordinates (its position is the
    // box's top-left corner).
    Body& addStatic(Box box, BodyMaterial material = BodyMaterial::Solid)
    {
        Body& body = make(material, {box.x, box.y});
        body.addBox(0.0f, 0.0f, box.w, box.h);
        map.addStatic(&body);
        return body;
    }

    // A moving body with a centred w x h box.
    Body& addDynamic(Vector2 position, float w, float h, BodyMaterial material, float speed = 0.0f)
    {
        Body& body = make(material, position, speed);
        body.addBox(w, h);
        map.add(&body);
        return body;
    }

    Body& make(BodyMaterial material, Vector2 position, float speed = 0.0f)
    {
        actors.push_back(std::make_unique<TestActor>(ActorType::None, material, position, speed));
        return actors.back()->body;
    }

    MapBlockingCheck check(std::initializer_list<BodyMaterial> materials)
    {
        MapBlockingCheck result(&map);
        for (BodyMaterial material : materials) {
            result.addBlockingMaterial(material);
        }
        return result;
    }
};
