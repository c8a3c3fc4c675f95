/*
 * Fills the rank skill table with one row of thirteen numbers per rank, in the field order of
 * RankSkills.
 */
#include "Data/Ranks.h"

constinit const std::array<RankSkills, RecruitRankCount> recruitRankSkills = {{
    // range, interval, damage, inaccuracy (controlled); the same (AI);
    // grenade inaccuracy; walk speed (AI, controlled); reaction; regeneration
    {160.0f, 0.15f, 0.22f, 25.0f, 160.0f, 0.25f, 0.22f, 35.0f, 50.0f, 170.0f, 190.0f, 0.4f, 0.1f},
    {164.0f, 0.14f, 0.24f, 25.0f, 164.0f, 0.24f, 0.24f, 35.0f, 45.0f, 175.0f, 192.0f, 0.36f, 0.11f},
    {168.0f, 0.13f, 0.26f, 20.0f, 168.0f, 0.23f, 0.26f, 30.0f, 40.0f, 180.0f, 194.0f, 0.32f, 0.12f},
    {172.0f, 0.12f, 0.28f, 15.0f, 172.0f, 0.22f, 0.28f, 25.0f, 30.0f, 185.0f, 196.0f, 0.28f, 0.13f},
    {176.0f, 0.11f, 0.3f, 10.0f, 176.0f, 0.21f, 0.3f, 20.0f, 20.0f, 190.0f, 198.0f, 0.26f, 0.14f},
    {180.0f, 0.1f, 0.32f, 5.0f, 180.0f, 0.2f, 0.32f, 15.0f, 10.0f, 195.0f, 200.0f, 0.24f, 0.15f},
    {184.0f, 0.09f, 0.34f, 2.0f, 184.0f, 0.19f, 0.34f, 12.0f, 5.0f, 200.0f, 200.0f, 0.22f, 0.16f},
}};
