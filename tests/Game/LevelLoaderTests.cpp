/*
 * Loads levels (the built-in test level or hand-made LevelData) into a freshly cleared Game and
 * checks the actors that LoadLevelActors makes. Each tile gets one WaterBody per kind of box it
 * has, four border bodies frame the playable area, and each player start becomes a recruit with
 * the next roster identity. The packed count it returns is read back through CreatedActors and
 * UnhandledObjects. PlayerStarts is also tested on its own for parsing properties and assigning
 * identities.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "Data/LevelData.h"
#include "Data/TileWater.h"
#include "Game/Actors/Recruit.h"
#include "Game/Actors/Tank.h"
#include "Game/Actors/Vehicle.h"
#include "Game/Actors/WaterBody.h"
#include "Game/Body.h"
#include "Game/Game.h"
#include "Game/LevelLoader.h"
#include "Game/Missions/CampaignRoster.h"

namespace {

// The water bodies of a loaded game, in list order.
std::vector<WaterBody*> WaterBodies(Game& game)
{
    std::vector<WaterBody*> bodies;
    for (const auto& actor : game.actors) {
        // WaterBodies keeps the water bodies in game.actors order and skips every other actor.
        if (auto* body = dynamic_cast<WaterBody*>(actor.get())) {
            bodies.push_back(body);
        }
    }
    return bodies;
}

// Loads the level into a cleared game as level loading does.
uint64_t Load(Game& game, const LevelData& level, CampaignRoster& roster)
{
    // The game is cleared first, so actors and events from earlier runs are not counted.
    game.clear();
    game.map.size = level.playableSize;
    return LoadLevelActors(game, level, roster);
}

LevelData::Object Object(Class type, int id, Vector2 position = {}, std::vector<LevelData::Property> properties = {})
{
    LevelData::Object object;
    object.type = type;
    object.id = id;
    object.position = position;
    object.properties = std::move(properties);
    return object;
}

RecruitIdentity Identity(uint64_t id, RecruitRank rank)
{
    // The name is built from the id, so id 11 gives "Test Name11".
    return {id, "Test Name" + std::to_string(id), rank, false};
}

} // namespace

TEST(LevelLoader, TheTestLevelLoadsWithItsLandAndBorderBodies)
{
    const LevelData& level = getTestLevelData();
    Game game;
    CampaignRoster roster;
    // An event is pushed before loading so the test can check that loading clears it.
    game.events.push_back({GameEvent::Kind::GrenadesCollected, 1, EnemyType::Alien, false});
    const uint64_t loaded = Load(game, level, roster);

    // The player start's mark, the car and the tank, then its 9 x 9 tiles,
    // all grass and road: one land body each, then the four borders, then
    // the start's recruit.
    EXPECT_EQ(CreatedActors(loaded), 1u + 2u + 81u + 4u + 1u);
    EXPECT_EQ(UnhandledObjects(loaded), 0u);
    // With no unhandled objects, the packed value here equals the 89 created actors.
    EXPECT_EQ(loaded, 89u);
    // Actor 0 is the start's mark, 1 is the car and 2 is the tank. The car is a Vehicle but not a
    // Tank.
    ASSERT_NE(dynamic_cast<Vehicle*>(game.actors[1].get()), nullptr);
    EXPECT_EQ(dynamic_cast<Tank*>(game.actors[1].get()), nullptr) << "the car";
    EXPECT_NE(dynamic_cast<Tank*>(game.actors[2].get()), nullptr);

    const std::vector<WaterBody*> bodies = WaterBodies(game);
    // 81 land bodies plus 4 borders make 85 water bodies. The mark, the vehicles and the recruit
    // are not water bodies.
    ASSERT_EQ(bodies.size(), 85u);
    ASSERT_EQ(game.actors.size(), 89u);
    auto* recruit = dynamic_cast<Recruit*>(game.actors.back().get());
    ASSERT_NE(recruit, nullptr);
    EXPECT_EQ(recruit->body.getPosition(), (Vector2{1114.0f, 1114.0f}));
    ASSERT_EQ(roster.assigned.size(), 1u);
    EXPECT_EQ(recruit->identity.id, roster.assigned[0]);
    EXPECT_EQ(game.teamList.recruits, std::vector<Recruit*>{recruit});
    // Body i sits at column i % 9 and row i / 9. For example, i = 10 is at (256, 256), and each
    // body holds one full 256 × 256 land box.
    for (size_t i = 0; i < 81; ++i) {
        const int c = static_cast<int>(i) % 9;
        const int r = static_cast<int>(i) / 9;
        EXPECT_EQ(bodies[i]->body.material, BodyMaterial::Land);
        EXPECT_EQ(bodies[i]->body.getPosition(), (Vector2{256.0f * static_cast<float>(c), 256.0f * static_cast<float>(r)}));
        EXPECT_EQ(bodies[i]->body.boxes, (std::vector<Box>{{0.0f, 0.0f, 256.0f, 256.0f}}));
    }
    // The land under the player start is found in the map.
    bool landUnderStart = false;
    // At 1114 / 256 ≈ 4.35, the start lies in column 4, row 4.
    for (Body* body : game.map.getAt({1114.0f, 1114.0f})) {
        landUnderStart = landUnderStart || body->material == BodyMaterial::Land;
    }
    EXPECT_TRUE(landUnderStart);

    EXPECT_EQ(roster.assigned.size(), 1u) << "one identity for the one player start";
    EXPECT_EQ(game.unhandledGenerators, 0);
    EXPECT_EQ(game.initialRecruitCount, 1);
    ASSERT_EQ(game.events.size(), 1u) << "the events of the cleared level are gone";
    EXPECT_EQ(game.events[0].kind, GameEvent::Kind::LevelStarted);
    EXPECT_EQ(game.events[0].count, 0);
    EXPECT_EQ(game.winTrigger, nullptr);
    EXPECT_EQ(game.loseTrigger, nullptr);
}

TEST(LevelLoader, BordersFrameThePlayableArea)
{
    LevelData level;
    level.playableSize = {2048.0f, 1500.0f};
    Game game;
    CampaignRoster roster;
    // An empty level makes only the four borders.
    EXPECT_EQ(Load(game, level, roster), 4u);

    const std::vector<WaterBody*> bodies = WaterBodies(game);
    ASSERT_EQ(bodies.size(), 4u);
    // The borders are 20 thick and centred on the edges. Top and bottom span 2048 + 20 = 2068, at
    // y = -10 and y = 1500 - 10 = 1490. The sides fill the gap between them, from y = 10 with
    // height 1490, at x = -10 and x = 2048 - 10 = 2038.
    const struct {
        Vector2 position;
        Box box;
    } expected[] = {
        {{-10.0f, -10.0f}, {0.0f, 0.0f, 2068.0f, 20.0f}},   // top
        {{-10.0f, 1490.0f}, {0.0f, 0.0f, 2068.0f, 20.0f}},  // bottom
        {{-10.0f, 10.0f}, {0.0f, 0.0f, 20.0f, 1490.0f}},    // left
        {{2038.0f, 10.0f}, {0.0f, 0.0f, 20.0f, 1490.0f}},   // right
    };
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bodies[i]->body.material, BodyMaterial::Border);
        EXPECT_EQ(bodies[i]->body.getPosition(), expected[i].position);
        EXPECT_EQ(bodies[i]->body.boxes, std::vector<Box>{expected[i].box});
    }
    // Just outside each edge a unit meets a border; inside it does not.
    for (const Vector2 p : {Vector2{1000.0f, -5.0f}, Vector2{1000.0f, 1505.0f}, Vector2{-5.0f, 700.0f},
                            Vector2{2053.0f, 700.0f}}) {
        // Five units outside each edge lies inside exactly one border, while the centre lies in
        // none.
        EXPECT_EQ(game.map.getAt(p).size(), 1u) << p.x << ", " << p.y;
    }
    EXPECT_TRUE(game.map.getAt({1000.0f, 700.0f}).empty());
}

TEST(LevelLoader, EachTileGetsOneBodyPerKindOfWaterBox)
{
    // A shore tile with deep, shallow and land boxes; a tile without any
    // record; open water; grass.
    const int shore = 18, bare = 19, open = 27, grass = 0;
    ASSERT_FALSE(GetTileWater(shore).deep.empty());
    ASSERT_FALSE(GetTileWater(shore).shallow.empty());
    ASSERT_FALSE(GetTileWater(shore).land.empty());
    LevelData level;
    level.size = {2, 2};
    level.tileSize = {256, 256};
    level.playableSize = {512.0f, 512.0f};
    // Tiles are stored row by row: shore at (0, 0), bare at (1, 0), open at (0, 1) and grass at
    // (1, 1).
    level.tiles = {shore, bare, open, grass};
    Game game;
    CampaignRoster roster;
    // The shore tile gives 3 bodies, the open tile 1, the grass tile 1 and the bare tile none,
    // which makes 5, plus the 4 borders.
    EXPECT_EQ(CreatedActors(Load(game, level, roster)), 5u + 4u);

    const std::vector<WaterBody*> bodies = WaterBodies(game);
    ASSERT_EQ(bodies.size(), 9u);
    // Within a tile the bodies come in the order deep, shallow, land, and the tiles follow in row
    // order.
    const struct {
        BodyMaterial material;
        Vector2 position;
        const std::vector<Box>* boxes;
    } expected[] = {
        {BodyMaterial::DeepWater, {0.0f, 0.0f}, &GetTileWater(shore).deep},
        {BodyMaterial::ShallowWater, {0.0f, 0.0f}, &GetTileWater(shore).shallow},
        {BodyMaterial::Land, {0.0f, 0.0f}, &GetTileWater(shore).land},
        {BodyMaterial::DeepWater, {0.0f, 256.0f}, &GetTileWater(open).deep},
        {BodyMaterial::Land, {256.0f, 256.0f}, &GetTileWater(grass).land},
    };
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bodies[i]->body.material, expected[i].material);
        EXPECT_EQ(bodies[i]->body.getPosition(), expected[i].position);
        EXPECT_EQ(bodies[i]->body.boxes, *expected[i].boxes);
    }
    // Deep water of the open tile lies below the bare tile's column 0, row 1.
    std::vector<BodyMaterial> found;
    // The point (100, 300) falls in column 0, row 1, which is the open tile, and lies more than 10
    // units inside the borders.
    for (Body* body : game.map.getAt({100.0f, 300.0f})) {
        found.push_back(body->material);
    }
    EXPECT_EQ(found, std::vector<BodyMaterial>{BodyMaterial::DeepWater});
}

TEST(LevelLoader, ObjectsWithoutAnActorAreCountedAndSkipped)
{
    LevelData level;
    level.playableSize = {256.0f, 256.0f};
    // Terrain and Empty have no actor and are counted as unhandled, while the enemy generator gets
    // one.
    level.objects = {Object(Class::Terrain, 1), Object(Class::EnemyGenerator, 2), Object(Class::Empty, 3)};
    Game game;
    CampaignRoster roster;
    const uint64_t loaded = Load(game, level, roster);
    EXPECT_EQ(UnhandledObjects(loaded), 2u);
    // The 5 created actors are the generator's actor and the four borders.
    EXPECT_EQ(CreatedActors(loaded), 5u);
    // Enemy generators have an actor of their own: none is left unhandled.
    EXPECT_EQ(game.unhandledGenerators, 0);
}

TEST(LevelLoader, PlayerStartsTakeTheRosterIdentitiesInRecordOrder)
{
    LevelData level;
    // The cutscene id is parsed as a number: "7" gives 7, while an absent or non-numeric value
    // gives 0. Blue is set by "1" and "true" but not by "TRUE". The Mark between the starts is
    // ignored.
    level.objects = {
        Object(Class::PlayerStartMark, 4, {10.0f, 20.0f}, {{PropertyName::RecruitCutsceneId, "7"}, {PropertyName::Blue, "1"}}),
        Object(Class::Mark, 5, {1.0f, 1.0f}),
        Object(Class::PlayerStartMark, 6, {30.0f, 40.0f}, {{PropertyName::Blue, "TRUE"}}),
        Object(Class::PlayerStartMark, 8, {50.0f, 60.0f},
               {{PropertyName::RecruitCutsceneId, "two"}, {PropertyName::Blue, "true"}}),
    };
    CampaignRoster roster;
    roster.identities = {Identity(11, RecruitRank::Major), Identity(12, RecruitRank::Private),
                         Identity(13, RecruitRank::Sergeant), Identity(14, RecruitRank::Private)};
    // The expected identities come from a copy, so `roster` is still unassigned when PlayerStarts
    // runs.
    const std::vector<RecruitIdentity> expected = CampaignRoster(roster).assign(3);
    const CampaignRoster original = roster;

    const std::vector<PlayerStart> starts = PlayerStarts(level, roster);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0].position, (Vector2{10.0f, 20.0f}));
    EXPECT_EQ(starts[1].position, (Vector2{30.0f, 40.0f}));
    EXPECT_EQ(starts[2].position, (Vector2{50.0f, 60.0f}));
    EXPECT_EQ(starts[0].cutsceneId, 7);
    EXPECT_EQ(starts[1].cutsceneId, 0) << "absent";
    EXPECT_EQ(starts[2].cutsceneId, 0) << "not a number";
    EXPECT_TRUE(starts[0].blue);
    EXPECT_FALSE(starts[1].blue) << "capitals are not \"true\"";
    EXPECT_TRUE(starts[2].blue);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(starts[k].identity.id, expected[k].id) << k;
    }
    EXPECT_EQ(roster.assigned, (std::vector<uint64_t>{expected[0].id, expected[1].id, expected[2].id}));

    // Loading makes one recruit of each start, in the same order.
    Game game;
    // A fresh copy is used because PlayerStarts has already assigned identities on `roster`.
    CampaignRoster again = original;
    Load(game, level, again);
    std::vector<Recruit*> recruits;
    for (const auto& actor : game.actors) {
        if (auto* recruit = dynamic_cast<Recruit*>(actor.get())) {
            recruits.push_back(recruit);
        }
    }
    ASSERT_EQ(recruits.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(recruits[k]->body.getPosition(), starts[k].position);
        EXPECT_EQ(recruits[k]->cutsceneId(), starts[k].cutsceneId);
        EXPECT_EQ(recruits[k]->blue, starts[k].blue);
        EXPECT_EQ(recruits[k]->identity.id, expected[k].id);
    }
}

TEST(LevelLoader, ALevelWithoutPlayerStartsAsksTheRosterForNone)
{
    LevelData level;
    level.objects = {Object(Class::Mark, 1)};
    CampaignRoster roster;
    roster.identities = {Identity(21, RecruitRank::Private)};
    // An assignment from an earlier level exists before the call. A level without starts clears it
    // and keeps the identities.
    roster.assign(1);
    EXPECT_TRUE(PlayerStarts(level, roster).empty());
    EXPECT_TRUE(roster.assigned.empty()) << "the last level's assignment is not carried over";
    EXPECT_EQ(roster.identities.size(), 1u);
}
