// The rank skill table: how well a recruit of each rank shoots, walks,
// reacts and heals.
#pragma once

#include <array>

// One row of the table. The four gun columns come twice: first for the
// recruit the player controls, then for every other recruit.
struct RankSkills {
    float controlledRange = 0.0f;           // world units
    float controlledFiringInterval = 0.0f;  // seconds between shots
    float controlledDamage = 0.0f;
    float controlledInaccuracy = 0.0f;      // scatter of the aim, world units
    float aiRange = 0.0f;
    float aiFiringInterval = 0.0f;
    float aiDamage = 0.0f;
    float aiInaccuracy = 0.0f;
    float grenadeInaccuracy = 0.0f;         // aiming error of a throw
    float aiWalkSpeed = 0.0f;               // world units per second
    float controlledWalkSpeed = 0.0f;
    float aiReactionInterval = 0.0f;        // least seconds between two reactions
    float energyRegeneration = 0.0f;
};

// Ranks 0 (private) to 6 (general).
constexpr int RecruitRankCount = 7;

// Indexed by rank; constant, so it is ready before any other initialisation.
extern const std::array<RankSkills, RecruitRankCount> recruitRankSkills;
