// The hidden land mine: set off by a unit coming near or by any damage, it
// blows up a moment later with a grenade's blast and leaves a scorch mark.
// It is never drawn; the mine detector finds it.
#pragma once

#include "Data/LevelData.h"
#include "Game/Actor.h"
#include "Game/Body.h"
#include "Game/Energy.h"

struct Game;

class Mine : public Actor {
public:
    static constexpr float size = 20.0f;  // the side of its one box, centred
    static constexpr float smudgeScale = 0.45f;  // of its scorch mark
    static constexpr float smudgeOpacity = 0.3f;

    Game& game;
    Body body;
    // Every hit counts; hits add up until the energy is gone, which sets
    // the mine off.
    EnergyNormal energy{1.0f, 0.0f};
    float triggerRadius = 0.0f;       // 24 to 30, measured to the units' boxes
    float fuseDelay = 0.0f;           // 0.1 to 0.225 s
    float triggerTime = 0.0f;         // 0 while armed, then the time it was set off

    Mine(Game& game_, const LevelData::Object& object);

    // Enters the body in the map's moving bodies.
    void place();

    Vector2 position() const { return body.getPosition(); }
    bool armed() const { return triggerTime == 0.0f; }

    float think() override;
    void render() override {}
    ActorType actorType() const override { return ActorType::Mine; }
    Energy* getEnergy() override { return &energy; }
    Body* getBody() override { return &body; }

private:
    // Whether a recruit, vehicle, enemy or sheep is within the radius.
    bool unitNear() const;
    void explode();
};
