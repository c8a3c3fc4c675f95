// The landed alien saucer: a fixed store of energy that only heavy hits
// harm; emptied, it explodes once, counts a kill and leaves a burning
// wreck. The golden saucer's blast harms nobody.
#pragma once

#include "Data/LevelData.h"
#include "Game/Actor.h"
#include "Game/Actors/MissionSubjects.h"
#include "Game/Body.h"
#include "Game/Energy.h"

struct Game;

class Saucer : public Actor, public SaucerKind {
public:
    static constexpr float damageThreshold = 0.7f;  // hits up to this are ignored

    Game& game;
    Body body;
    EnergyNormal energy{1.0f, 0.0f};
    bool golden = false;
    bool exploded = false;

    Saucer(Game& game_, const LevelData::Object& object);

    // Files the body in the map's static index.
    void place();
    // The kill, the blast, the wreck and its smoke; the saucer leaves.
    void explode();

    Vector2 position() const { return body.getPosition(); }

    float think() override;
    void render() override;
    ActorType actorType() const override { return ActorType::Saucer; }
    Energy* getEnergy() override { return &energy; }
    Body* getBody() override { return &body; }

    bool isGolden() const override { return golden; }
};
