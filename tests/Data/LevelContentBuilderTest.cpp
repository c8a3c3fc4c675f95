// Building a level record from its constant tables.
#include <gtest/gtest.h>

#include "Data/LevelDataBuilder.h"

namespace {

using C = Class;
using P = PropertyName;
using V = Variant;

// Builds a level from a small set of constant tables and checks what BuildLevelData copies and how
// it shares property text. The last field of each object record is a property count. The counts 2,
// 0 and 3 split the flat properties table into consecutive runs: object 0 takes rows 0 and 1,
// object 1 takes none, and object 2 takes rows 2 to 4.
constexpr uint16_t tiles[] = {1, 2, 3, 4, 5, 6};

constexpr LevelObjectRecord objects[] = {
    {C::TriggerWin, 48, {672.0f, 80.0f}, 3, V::None, 2},
    {C::TriggerStayAlive, 99, {48.0f, 192.0f}, 3, V::None, 0},
    {C::Barrier, 212, {-90.00003f, 483.0f}, 2, V::SheepPenHorizontal, 3},
};

constexpr LevelData::Property properties[] = {
    {P::Layer, "3"}, {P::LinkTrigger, "99"},
    {P::Layer, "2"}, {P::VariantName, "SheepPenHorizontal"}, {P::PositionX, "-90.00003"},
};

// This compile-time check requires the counts 2 + 0 + 3 to equal the five property rows, so the
// runs line up with the table.
static_assert(CountProperties(objects) == std::size(properties));

// size {3, 2} matches the six tile entries, 3 * 2 = 6.
LevelTables SmallLevel() {
    return {
        .fileName = "small.xml",
        .title = "Small",
        .mineDetector = true,
        .grenades = 2,
        .size = {3, 2},
        .tileSize = {256, 256},
        .playableSize = {700.0f, 500.0f},
        .tiles = tiles,
        .objects = objects,
        .properties = properties,
    };
}

}  // namespace

TEST(LevelContentBuilder, CopiesHeaderTilesAndObjectsInOrder) {
    const LevelData level = BuildLevelData(SmallLevel());
    EXPECT_EQ(level.fileName, "small.xml");
    EXPECT_EQ(level.title, "Small");
    EXPECT_TRUE(level.mineDetector);
    EXPECT_EQ(level.grenades, 2);
    EXPECT_EQ(level.size, (IVector2{3, 2}));
    EXPECT_EQ(level.tileSize, (IVector2{256, 256}));
    EXPECT_EQ(level.playableSize, (Vector2{700.0f, 500.0f}));
    EXPECT_EQ(level.tiles, (std::vector<uint16_t>{1, 2, 3, 4, 5, 6}));
    ASSERT_EQ(level.objects.size(), 3u);
    const LevelData::Object& barrier = level.objects[2];
    EXPECT_EQ(barrier.type, C::Barrier);
    EXPECT_EQ(barrier.id, 212);
    // The position is compared as the exact float -90.00003f, while the same value also lives in
    // object 2's PositionX text.
    EXPECT_EQ(barrier.position, (Vector2{-90.00003f, 483.0f}));
    EXPECT_EQ(barrier.layer, 2u);
    EXPECT_EQ(barrier.variant, V::SheepPenHorizontal);
}

TEST(LevelContentBuilder, EachObjectTakesItsOwnRunOfProperties) {
    const LevelData level = BuildLevelData(SmallLevel());
    ASSERT_EQ(level.objects.size(), 3u);
    ASSERT_EQ(level.objects[0].properties.size(), 2u);
    EXPECT_EQ(level.objects[0].s(P::LinkTrigger), "99");
    EXPECT_TRUE(level.objects[1].properties.empty());
    ASSERT_EQ(level.objects[2].properties.size(), 3u);
    EXPECT_EQ(level.objects[2].properties[0].name, P::Layer);
    EXPECT_EQ(level.objects[2].s(P::Layer), "2");
    EXPECT_EQ(level.objects[2].s(P::PositionX), "-90.00003");
}

TEST(LevelContentBuilder, ValuesViewTheConstantTextAndCopiesShareIt) {
    const LevelData level = BuildLevelData(SmallLevel());
    const LevelData copy = level;
    const std::string_view original = level.objects[2].properties[1].value;
    // The value views the constant properties table itself rather than a copy of its text.
    EXPECT_EQ(original.data(), properties[3].value.data());
    EXPECT_EQ(copy.objects[2].properties[1].value.data(), original.data());
    // Copying a LevelData gives a new object vector, but the copied values still view the same
    // constant text.
    EXPECT_NE(copy.objects.data(), level.objects.data());
}

TEST(LevelContentBuilder, ShortPropertyTableGivesNoMoreThanItHolds) {
    LevelTables tables = SmallLevel();
    // With only three rows, object 2 gets 1 of its 3 properties, because its run is cut at the
    // table's end.
    tables.properties = std::span(properties).first(3);
    const LevelData level = BuildLevelData(tables);
    ASSERT_EQ(level.objects.size(), 3u);
    EXPECT_EQ(level.objects[0].properties.size(), 2u);
    EXPECT_TRUE(level.objects[1].properties.empty());
    ASSERT_EQ(level.objects[2].properties.size(), 1u);
    EXPECT_EQ(level.objects[2].s(P::Layer), "2");
}

TEST(LevelContentBuilder, CountsPropertiesOfObjectLists) {
    static_assert(CountProperties(objects) == 5);
    EXPECT_EQ(CountProperties({}), 0u);
    // Over the first two objects the counts give 2 + 0 = 2.
    EXPECT_EQ(CountProperties(std::span(objects).first(2)), 2u);
}
