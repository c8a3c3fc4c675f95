// Every built-in level makes its aliens, brains, robots, fur balls and enemy
// generators, their routes and marks resolve as designed, and a few seconds
// of play with them run.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Data/LevelData.h"
#include "Game/Actors/Alien.h"
#include "Game/Actors/Brain.h"
#include "Game/Actors/EnemyGenerator.h"
#include "Game/Actors/FurBall.h"
#include "Game/Actors/Robot.h"
#include "Game/Game.h"
#include "Game/Headless.h"
#include "Game/Renderer.h"

#include "LevelObjects.h"

namespace {

// Whether the id names a mark object of the level.
bool NamesMark(const LevelData& level, int id)
{
    // The first object with this id decides the answer; an id that matches no object counts as no
    // mark.
    for (const LevelData::Object& object : level.objects) {
        if (object.id == id) {
            return object.type == Class::LinkedMark || object.type == Class::Mark;
        }
    }
    return false;
}

} // namespace

TEST(EnemyLevels, EveryLevelMakesItsEnemiesAndLinksTheirRoutes)
{
    HeadlessRenderer headless(renderer);
    size_t enemies = 0;
    size_t generators = 0;
    for (int index = 0; index < getLevelDataCount(); ++index) {
        const LevelData& level = getLevelData(index);
        SCOPED_TRACE(level.fileName);
        Game game;
        LoadBuiltInLevel(game, level);

        // Each count must equal the number of objects of that class in the level data, so no
        // object is dropped or doubled on load.
        EXPECT_EQ(All<Alien>(game).size(), CountOf(level, Class::Alien));
        EXPECT_EQ(All<Brain>(game).size(), CountOf(level, Class::Brain));
        EXPECT_EQ(All<Robot>(game).size(), CountOf(level, Class::Robot));
        EXPECT_EQ(All<FurBall>(game).size(), CountOf(level, Class::FurBall));
        EXPECT_EQ(All<EnemyGenerator>(game).size(), CountOf(level, Class::EnemyGenerator));
        for (const Alien* alien : All<Alien>(game)) {
            // A route must resolve exactly when its id names a Mark or LinkedMark object. An id
            // naming another kind of object, or nothing, must leave pathMark null.
            EXPECT_EQ(alien->pathMark != nullptr, NamesMark(level, alien->pathMarkId)) << alien->pathMarkId;
        }
        for (const Robot* robot : All<Robot>(game)) {
            EXPECT_EQ(robot->pathMark != nullptr, NamesMark(level, robot->pathMarkId)) << robot->pathMarkId;
        }
        enemies += All<Alien>(game).size() + All<Brain>(game).size() + All<Robot>(game).size() +
                   All<FurBall>(game).size();
        generators += All<EnemyGenerator>(game).size();

        // 120 steps through the headless renderer check that the loaded enemies and generators
        // run.
        for (int i = 0; i < 120; ++i) {
            headless.step(game);
        }
    }
    // The totals keep the test from passing vacuously if no level had enemies or generators.
    EXPECT_GT(enemies, 0u);
    EXPECT_GT(generators, 0u);
}
