#include <gtest/gtest.h>

#include "Game/Game.h"

// The speed factor that scales real seconds into fixed steps defaults to the
// single-precision 1.35 widened to double, not the double nearest 1.35.
TEST(GameSpeed, DefaultSpeedIsTheWidenedFloat)
{
    const Game fresh;
    EXPECT_EQ(fresh.speed, static_cast<double>(1.35f));
    EXPECT_NE(fresh.speed, 1.35);
}
