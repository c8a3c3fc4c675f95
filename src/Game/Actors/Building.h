// Houses and halls that can be blown up. A building looks ruined from half
// its energy on, explodes once when its energy is gone, and then stands as
// a smoking wreck that blocks as a solid body. One of energy 0 in the level
// is a ruin from the start.
#pragma once

#include "Game/Actors/StaticProp.h"
#include "Game/Energy.h"

class Building : public StaticProp {
public:
    static constexpr float damageThreshold = 0.7f;  // single hits at or below do nothing
    static constexpr float ruinedLook = 0.5f;       // drawn as its wreck at or below

    EnergyNormal energy;
    bool ruined = false;

    // Energy from the Energy property (0 when absent: a ruin from the start).
    Building(Game& game_, const LevelData::Object& object);

    // Ruins the building, with an explosion when asked, and leaves it smoking.
    void explode(bool withExplosion);

    // Every step: explodes the first time its energy is 0 or below.
    float think() override;
    void render() override;
    Energy* getEnergy() override { return &energy; }

private:
    void ruin();
};
