/*
 * Pins the recruit rank table recruitRankSkills: the row's exact size, the values of the lowest
 * and highest rows, and how the AI columns relate to the controlled ones and each rank to the rank
 * below.
 */
#include <gtest/gtest.h>

#include "Data/Ranks.h"

namespace {

// RankSkills must be exactly 13 floats with no padding, so any change to its field count stops
// compilation here.
static_assert(sizeof(RankSkills) == 13 * sizeof(float));

TEST(CatalogRanks, PrivateAndGeneralRowsHoldTheirTellingValues)
{
    // Row 0 is read as the private and row 6 as the general.
    const RankSkills& privateRow = recruitRankSkills[0];
    EXPECT_EQ(privateRow.controlledRange, 160.0f);
    EXPECT_EQ(privateRow.controlledFiringInterval, 0.15f);
    EXPECT_EQ(privateRow.aiFiringInterval, 0.25f);
    EXPECT_EQ(privateRow.aiInaccuracy, 35.0f);
    EXPECT_EQ(privateRow.grenadeInaccuracy, 50.0f);
    EXPECT_EQ(privateRow.aiReactionInterval, 0.4f);
    EXPECT_EQ(privateRow.energyRegeneration, 0.1f);

    const RankSkills& general = recruitRankSkills[6];
    EXPECT_EQ(general.controlledInaccuracy, 2.0f);
    EXPECT_EQ(general.grenadeInaccuracy, 5.0f);
    EXPECT_EQ(general.aiWalkSpeed, 200.0f);
    EXPECT_EQ(general.controlledWalkSpeed, 200.0f);
    EXPECT_EQ(general.aiRange, 184.0f);
    EXPECT_EQ(general.controlledDamage, 0.34f);
    EXPECT_EQ(general.energyRegeneration, 0.16f);
}

// Each promotion helps or keeps every skill; the AI shoots as far and as
// hard as the controlled recruit, but 0.1 s slower and less accurately.
TEST(CatalogRanks, HigherRanksAreNeverWorse)
{
    for (int rank = 0; rank < RecruitRankCount; ++rank) {
        SCOPED_TRACE(testing::Message() << "rank " << rank);
        const RankSkills& row = recruitRankSkills[static_cast<size_t>(rank)];
        EXPECT_EQ(row.aiRange, row.controlledRange);
        EXPECT_EQ(row.aiDamage, row.controlledDamage);
        // The tolerance is needed because a float difference such as 0.25 - 0.15 is not exactly
        // 0.1.
        EXPECT_NEAR(row.aiFiringInterval - row.controlledFiringInterval, 0.1f, 1e-6f);
        EXPECT_GT(row.aiInaccuracy, row.controlledInaccuracy);
        EXPECT_GE(row.controlledWalkSpeed, row.aiWalkSpeed);
        // Rank 0 has no row below it, so it only gets the within-row checks.
        if (rank == 0) continue;
        const RankSkills& below = recruitRankSkills[static_cast<size_t>(rank - 1)];
        // Range grows by exactly 4 per rank, e.g. 160 at rank 0 gives 160 + 4 * 6 = 184 at rank 6,
        // matching the general's aiRange.
        EXPECT_EQ(row.controlledRange, below.controlledRange + 4.0f);
        EXPECT_LT(row.controlledFiringInterval, below.controlledFiringInterval);
        EXPECT_GT(row.controlledDamage, below.controlledDamage);
        EXPECT_LE(row.controlledInaccuracy, below.controlledInaccuracy);
        EXPECT_LE(row.aiInaccuracy, below.aiInaccuracy);
        EXPECT_LT(row.grenadeInaccuracy, below.grenadeInaccuracy);
        EXPECT_GT(row.aiWalkSpeed, below.aiWalkSpeed);
        EXPECT_GE(row.controlledWalkSpeed, below.controlledWalkSpeed);
        EXPECT_LT(row.aiReactionInterval, below.aiReactionInterval);
        EXPECT_GT(row.energyRegeneration, below.energyRegeneration);
    }
}

}  // namespace
