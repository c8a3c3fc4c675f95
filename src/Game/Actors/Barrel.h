// A barrel that explodes like a grenade once its energy falls below 0 (at
// exactly 0 it holds), leaving a scorch mark; it looks every 0.2 s.
#pragma once

#include "Game/Actors/StaticProp.h"
#include "Game/Energy.h"

class Barrel : public StaticProp {
public:
    static constexpr float thinkInterval = 0.2f;  // game seconds
    static constexpr float smudgeScale = 0.75f;   // of its scorch mark
    static constexpr float smudgeOpacity = 0.75f;

    EnergyNormal energy{1.0f, 0.0f};
    bool exploded = false;

    Barrel(Game& game_, const LevelData::Object& object);

    float think() override;
    Energy* getEnergy() override { return &energy; }
};
