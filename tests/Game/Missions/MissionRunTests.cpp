// A whole mission decided by its own trigger tree: level 3 ("Meeting across
// the river") loaded with every actor it names and run headless. Killing
// every enemy and the saucer wins it about 2 s after the last kill; letting
// the squad die loses it.
#include <gtest/gtest.h>

#include <vector>

#include "Data/LevelData.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/Headless.h"
#include "Game/LevelEntry.h"
#include "Game/LevelLoader.h"
#include "Game/Missions/CampaignRoster.h"
#include "Game/Renderer.h"

namespace {

bool IsEnemy(ActorType type)
{
    return type == ActorType::Alien || type == ActorType::Brain || type == ActorType::Robot ||
           type == ActorType::FurBall || type == ActorType::Saucer;
}

// Deals a blow no actor of these kinds survives to every living one of them;
// true when any was still alive.
bool KillAll(Game& game, bool (*kind)(ActorType))
{
    bool killed = false;
    for (const auto& actor : game.actors) {
        Energy* energy = actor->getEnergy();
        if (kind(actor->actorType()) && energy != nullptr && energy->get() > 0.0f) {
            energy->damage(1000.0f);
            killed = true;
        }
    }
    return killed;
}

struct MissionRun : testing::Test {
    HeadlessRenderer headless{renderer};
    Game game;
    CampaignRoster roster;

    void SetUp() override
    {
        const int index = FindLevel("grass-2-02");
        ASSERT_GE(index, 0);
        const LevelData& level = getLevelData(index);
        game.map.size = level.playableSize;
        LoadLevelActors(game, level, roster);
        ASSERT_NE(game.winTrigger, nullptr);
        ASSERT_NE(game.loseTrigger, nullptr);
    }

    float now() const { return game.timer.time; }
};

} // namespace

TEST_F(MissionRun, KillingEveryEnemyAndTheSaucerWinsAboutTwoSecondsAfterTheLastKill)
{
    const float start = now();
    float lastKill = start;
    // Enemies keep coming while the saucer's generators run: strike every
    // step until none has been alive for a while, then wait for the verdict.
    while (game.state == GameState::Playing && now() < lastKill + 10.0f && now() < start + 120.0f) {
        if (KillAll(game, IsEnemy)) {
            lastKill = now();
        }
        headless.step(game);
    }
    EXPECT_EQ(game.state, GameState::Completed) << GameStateName(game.state);
    EXPECT_GE(now() - lastKill, 2.0f);
    EXPECT_LE(now() - lastKill, 3.0f);
}

TEST_F(MissionRun, LettingTheSquadDieLosesIt)
{
    for (int step = 0; step < 60; ++step) {
        headless.step(game);
    }
    ASSERT_EQ(game.state, GameState::Playing);
    KillAll(game, [](ActorType type) { return type == ActorType::Recruit; });
    for (int step = 0; step < 60 * 10 && game.state == GameState::Playing; ++step) {
        headless.step(game);
    }
    EXPECT_EQ(game.state, GameState::Failed) << GameStateName(game.state);
}
