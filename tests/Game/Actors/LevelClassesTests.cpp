// Every built-in level loaded: each object makes its actor (the loader counts
// any it could not make as unhandled, and none is), and the links of the
// scenery and the marks resolve as the level designs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "Data/LevelData.h"
#include "Game/Actors/Barrel.h"
#include "Game/Actors/Building.h"
#include "Game/Actors/Decal.h"
#include "Game/Actors/Mark.h"
#include "Game/Actors/SmokeGenerator.h"
#include "Game/Actors/StaticProp.h"
#include "Game/Actors/WaterBody.h"
#include "Game/Game.h"
#include "Game/Headless.h"
#include "Game/LevelLoader.h"
#include "Game/Renderer.h"

#include "LevelObjects.h"

namespace {

// The classes CreateStaticActor and CreateMark stand for.
const std::set<Class> sceneryAndMarks = {
    Class::Barrel,     Class::Barrier, Class::Building,        Class::Decal,     Class::CheckpointMark,
    Class::LinkedMark, Class::Mark,    Class::PlayerStartMark, Class::RiverMark, Class::SheepPenMark,
};

bool IsMarkClass(Class type)
{
    return type == Class::Mark || type == Class::LinkedMark || type == Class::RiverMark ||
           type == Class::PlayerStartMark || type == Class::SheepPenMark;
}

// The objects no kind of actor takes yet, by class, asked of the loader's
// own choice in a game of their own.
std::map<Class, int> UnhandledClasses(const LevelData& level)
{
    std::map<Class, int> unhandled;
    Game scratch;
    scratch.map.size = level.playableSize;
    for (const LevelData::Object& object : level.objects) {
        std::unique_ptr<Actor> actor = CreateLevelActor(scratch, object);
        if (!actor) {
            ++unhandled[object.type];
        } else if (Body* body = actor->getBody()) {
            scratch.map.remove(body);
        }
    }
    return unhandled;
}

const LevelData::Object* ObjectWithId(const LevelData& level, int id)
{
    for (const LevelData::Object& object : level.objects) {
        if (object.id == id) {
            return &object;
        }
    }
    return nullptr;
}

} // namespace

TEST(LevelClasses, EveryObjectOfEveryLevelMakesItsActor)
{
    HeadlessRenderer headless(renderer);
    std::map<Class, int> stillUnhandled;  // over all levels
    for (int index = 0; index < getLevelDataCount(); ++index) {
        const LevelData& level = getLevelData(index);
        SCOPED_TRACE(level.fileName);
        Game game;
        const uint64_t loaded = LoadBuiltInLevel(game, level);

        // Every object is either an actor or counted as unhandled.
        const std::map<Class, int> unhandled = UnhandledClasses(level);
        uint32_t unhandledCount = 0;
        for (const auto& [type, count] : unhandled) {
            unhandledCount += static_cast<uint32_t>(count);
            stillUnhandled[type] += count;
            EXPECT_EQ(sceneryAndMarks.count(type), 0u) << ClassName(type) << " left unhandled";
        }
        EXPECT_EQ(UnhandledObjects(loaded), unhandledCount);
        const size_t waterAndBorders = All<WaterBody>(game).size();
        const size_t recruits = static_cast<size_t>(game.initialRecruitCount);
        EXPECT_EQ(CreatedActors(loaded) - waterAndBorders - recruits + unhandledCount, level.objects.size())
            << "created and unhandled objects add up to the level's objects";

        // The scenery: one actor per object; ruins smoke from the start.
        EXPECT_EQ(All<Barrel>(game).size(), CountOf(level, Class::Barrel));
        EXPECT_EQ(All<Barrier>(game).size(), CountOf(level, Class::Barrier));
        EXPECT_EQ(All<Decal>(game).size(), CountOf(level, Class::Decal));
        const std::vector<Building*> buildings = All<Building>(game);
        EXPECT_EQ(buildings.size(), CountOf(level, Class::Building));
        const size_t ruins = static_cast<size_t>(
            std::count_if(buildings.begin(), buildings.end(), [](const Building* b) { return b->ruined; }));
        EXPECT_EQ(All<SmokeGenerator>(game).size(), ruins);

        // Routes and river courses link mark to mark, checkpoints to
        // checkpoints, as the objects' LinkNext names them.
        for (const LinkedMark* mark : All<LinkedMark>(game)) {
            const LevelData::Object* next = ObjectWithId(level, mark->nextId);
            if (next != nullptr && IsMarkClass(next->type)) {
                ASSERT_NE(mark->next, nullptr) << "LinkNext " << mark->nextId;
                EXPECT_EQ(mark->next->position(), next->position);
            } else {
                EXPECT_EQ(mark->next, nullptr) << "LinkNext " << mark->nextId;
            }
        }
        for (const CheckpointMark* mark : All<CheckpointMark>(game)) {
            const LevelData::Object* next = ObjectWithId(level, mark->nextId);
            if (next != nullptr && next->type == Class::CheckpointMark) {
                ASSERT_NE(mark->next, nullptr) << "LinkNext " << mark->nextId;
                EXPECT_EQ(mark->next->position(), next->position);
            } else {
                EXPECT_EQ(mark->next, nullptr);
            }
        }

        // A few steps, drawn, with nothing in the level to set anything off.
        for (int i = 0; i < 10; ++i) {
            headless.step(game);
        }
        EXPECT_EQ(All<Barrel>(game).size(), CountOf(level, Class::Barrel));
    }

    // With every kind of actor built, no object of any level is left without one.
    for (const auto& [type, count] : stillUnhandled) {
        ADD_FAILURE() << ClassName(type) << ": " << count << " objects over all levels make no actor";
    }
}
