// The 58 built-in levels as a whole: headers, the accessor table, the
// totals, and the invariants that every level record keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "Data/LevelData.h"

namespace {

using C = Class;
using P = PropertyName;

// Expected header figures of one level. level is the 1-based number handed to Level, and objects
// is the expected length of that level's object list.
struct LevelHeader {
    int level;
    std::string_view fileName;
    std::string_view title;
    IVector2 size;
    IVector2 tileSize;
    Vector2 playableSize;
    bool mineDetector;
    size_t objects;
};

// Expected headers in level order, one row per level. The first test asserts there are 58 rows, so
// a row added or dropped fails at once instead of shifting every comparison by one. Levels 55 to
// 58 share the title "HQ" and a 7 by 5 grid of 176 by 144 tiles. Those tiles cover 1232 by 720, so
// the playable 1230 by 600 fits inside them.
const LevelHeader levelHeaders[] = {
    {1, "snow-little-creatures.xml", "Little creatures", {8, 3}, {256, 256}, {2048.0f, 600.0f}, false, 58},
    {2, "grass-2-01.xml", "Big river", {8, 8}, {256, 256}, {2048.0f, 2048.0f}, false, 159},
    {3, "grass-2-02.xml", "Meeting across the river", {8, 8}, {256, 256}, {2048.0f, 2048.0f}, false, 163},
    {4, "grass-2-03.xml", "Major operation", {8, 8}, {256, 256}, {2048.0f, 2048.0f}, false, 103},
    {5, "grass-2-04.xml", "Waterbound", {8, 8}, {256, 256}, {2048.0f, 2048.0f}, false, 58},
    {6, "grass-2-05.xml", "Harm's way", {8, 9}, {256, 256}, {2048.0f, 2100.0f}, false, 145},
    {7, "grass-2-06.xml", "Send me your money", {8, 8}, {256, 256}, {2048.0f, 2048.0f}, false, 113},
    {8, "grass-2-07.xml", "Deep sea blue", {8, 8}, {256, 256}, {2048.0f, 2048.0f}, false, 74},
    {9, "grass-2-08.xml", "Can you hear the music", {8, 8}, {256, 256}, {2048.0f, 2048.0f}, false, 108},
    {10, "grass-2-09.xml", "Upon still waters", {8, 8}, {256, 256}, {2048.0f, 2048.0f}, false, 115},
    {11, "grass-2-10.xml", "Shelter from the storm", {8, 8}, {256, 256}, {2048.0f, 2048.0f}, false, 129},
    {12, "grass-2-11.xml", "A river too deep", {8, 8}, {256, 256}, {2048.0f, 2048.0f}, false, 161},
    {13, "grass-2-12.xml", "From a distant shore", {8, 8}, {256, 256}, {2048.0f, 2048.0f}, false, 42},
    {14, "grass-2-13.xml", "Don't forget to breathe", {8, 8}, {256, 256}, {2048.0f, 2048.0f}, false, 91},
    {15, "grass-2-14.xml", "Do what you gotta do", {8, 8}, {256, 256}, {2048.0f, 2048.0f}, false, 93},
    {16, "grass-2-15.xml", "Start me up", {8, 9}, {256, 256}, {2048.0f, 2100.0f}, false, 70},
    {17, "grass-2-16.xml", "My head's in Mississippi", {8, 8}, {256, 256}, {2048.0f, 2048.0f}, false, 88},
    {18, "grass-2-17.xml", "Outnumbered", {8, 8}, {256, 256}, {2048.0f, 2048.0f}, false, 95},
    {19, "grass-2-18.xml", "Highwaymen", {8, 8}, {256, 256}, {2048.0f, 2048.0f}, false, 90},
    {20, "grass-2-19.xml", "Take me to the river", {16, 4}, {256, 256}, {4096.0f, 1024.0f}, false, 150},
    {21, "grass-2-20.xml", "From safety to where", {8, 8}, {256, 256}, {2048.0f, 2048.0f}, false, 77},
    {22, "grass-2-21.xml", "Heavy metal", {8, 8}, {256, 256}, {2048.0f, 2048.0f}, false, 89},
    {23, "grass-2-22.xml", "Stinking creek", {8, 8}, {256, 256}, {2048.0f, 2048.0f}, false, 91},
    {24, "grass-2-23.xml", "This island", {8, 9}, {256, 256}, {2048.0f, 2100.0f}, false, 106},
    {25, "grass-2-24.xml", "Please go home", {8, 9}, {256, 256}, {2048.0f, 2100.0f}, false, 96},
    {26, "grass-2-25.xml", "Let's roll", {8, 3}, {256, 256}, {2048.0f, 600.0f}, false, 47},
    {27, "grass-batalla-grande.xml", "Battala grande", {5, 8}, {256, 256}, {1280.0f, 2048.0f}, false, 123},
    {28, "grass-cars-that-go-boom.xml", "Cars that go boom", {18, 6}, {256, 256}, {4600.0f, 1520.0f}, false, 262},
    {29, "grass-first-day-in-the-mines.xml", "First day in the mines", {5, 12}, {256, 256}, {1200.0f, 3000.0f}, false, 99},
    {30, "grass-hold-on-to-your-genre.xml", "Hold on to your genre", {8, 8}, {256, 256}, {2048.0f, 2048.0f}, false, 260},
    {31, "grass-join-the-army.xml", "Join the army", {6, 8}, {256, 256}, {1532.0f, 2048.0f}, false, 103},
    {32, "grass-lay-my-burden-down.xml", "Lay my burden down", {4, 8}, {256, 256}, {800.0f, 2048.0f}, false, 128},
    {33, "grass-new-shepherd-in-town.xml", "New shepherd in town", {8, 8}, {256, 256}, {2048.0f, 2048.0f}, true, 120},
    {34, "grass-on-a-gravel-road.xml", "On a gravel road", {8, 8}, {256, 256}, {2048.0f, 2048.0f}, false, 121},
    {35, "grass-pit-stop-boys.xml", "Pit stop boys", {8, 5}, {256, 256}, {2048.0f, 1200.0f}, false, 90},
    {36, "grass-positive-contact.xml", "Positive contact", {5, 5}, {256, 256}, {1200.0f, 1200.0f}, false, 56},
    {37, "grass-stayin'-alive.xml", "Stayin' alive", {8, 8}, {256, 256}, {2048.0f, 2048.0f}, false, 124},
    {38, "grass-take-me-to-your-leader-.xml", "Take me to your leader", {12, 3}, {256, 256}, {3048.0f, 600.0f}, false, 96},
    {39, "grass-tutorial.xml", "Tutorial", {4, 3}, {256, 256}, {800.0f, 600.0f}, false, 25},
    {40, "grass-walk-this-way.xml", "Walk this way", {6, 8}, {256, 256}, {1536.0f, 2048.0f}, true, 92},
    {41, "menu.xml", "Menu background", {8, 8}, {256, 256}, {2048.0f, 2048.0f}, false, 129},
    {42, "sand-boom-boom.xml", "Boom boom", {8, 8}, {256, 256}, {2048.0f, 2048.0f}, true, 117},
    {43, "sand-dead-road.xml", "Dead road", {16, 3}, {256, 256}, {4096.0f, 600.0f}, true, 97},
    {44, "sand-desert-skies.xml", "Desert skies", {8, 8}, {256, 256}, {2048.0f, 2048.0f}, false, 108},
    {45, "sand-it's-tricky.xml", "It's tricky!", {16, 3}, {256, 256}, {4096.0f, 600.0f}, true, 102},
    {46, "sand-triple-trouble.xml", "Triple trouble", {8, 12}, {256, 256}, {2048.0f, 3072.0f}, true, 131},
    {47, "sand-we-ate-sand.xml", "We ate sand", {4, 8}, {256, 256}, {800.0f, 2048.0f}, false, 89},
    {48, "snow-accept-my-sacrifice.xml", "Accept my sacrifice", {8, 8}, {256, 256}, {2048.0f, 2048.0f}, false, 97},
    {49, "snow-against-robots.xml", "Against robots", {8, 4}, {256, 256}, {2048.0f, 1024.0f}, false, 75},
    {50, "snow-found-my-rosebud.xml", "Found my rosebud", {8, 6}, {256, 256}, {2048.0f, 1536.0f}, false, 63},
    {51, "snow-gunz-yo.xml", "Gunz yo!", {5, 10}, {256, 256}, {1280.0f, 2560.0f}, false, 108},
    {52, "snow-if-i-should-fall-behind.xml", "If I should fall behind", {8, 8}, {256, 256}, {2048.0f, 2048.0f}, false, 116},
    {53, "grass-one-more-mission.xml", "One more mission", {4, 8}, {256, 256}, {800.0f, 2048.0f}, true, 111},
    {54, "grass-sure-shot.xml", "Sure shot", {4, 16}, {256, 256}, {800.0f, 4000.0f}, false, 88},
    {55, "hq-money.xml", "HQ", {7, 5}, {176, 144}, {1230.0f, 600.0f}, false, 66},
    {56, "hq-score.xml", "HQ", {7, 5}, {176, 144}, {1230.0f, 600.0f}, false, 66},
    {57, "hq-weather.xml", "HQ", {7, 5}, {176, 144}, {1230.0f, 600.0f}, false, 66},
    {58, "hq.xml", "HQ", {7, 5}, {176, 144}, {1230.0f, 600.0f}, false, 66},
};

// Addresses of the named level records, in the order getLevelData is expected to return them.
// Entry k is levelData for level k + 1, so index 0 holds levelData_01.
const LevelData* const recordsInLevelOrder[] = {
    &levelData_01, &levelData_02, &levelData_03, &levelData_04, &levelData_05, &levelData_06,
    &levelData_07, &levelData_08, &levelData_09, &levelData_10, &levelData_11, &levelData_12,
    &levelData_13, &levelData_14, &levelData_15, &levelData_16, &levelData_17, &levelData_18,
    &levelData_19, &levelData_20, &levelData_21, &levelData_22, &levelData_23, &levelData_24,
    &levelData_25, &levelData_26, &levelData_27, &levelData_28, &levelData_29, &levelData_30,
    &levelData_31, &levelData_32, &levelData_33, &levelData_34, &levelData_35, &levelData_36,
    &levelData_37, &levelData_38, &levelData_39, &levelData_40, &levelData_41, &levelData_42,
    &levelData_43, &levelData_44, &levelData_45, &levelData_46, &levelData_47, &levelData_48,
    &levelData_49, &levelData_50, &levelData_51, &levelData_52, &levelData_53, &levelData_54,
    &levelData_55, &levelData_56, &levelData_57, &levelData_58,
};

// Turns a 1-based level number into the 0-based index that getLevelData takes, so Level(1) is
// getLevelData(0). The number is not range-checked here; the accessor test expects any index
// outside 0 to 57 to give the first level.
const LevelData& Level(int number) {
    return getLevelData(number - 1);
}

// Adds up the property counts of every object in levels firstLevel through lastLevel, both ends
// included. PropertyCount(37, 37) counts level 37 alone, and a first level above the last gives 0
// because the loop never runs.
size_t PropertyCount(int firstLevel, int lastLevel) {
    size_t count = 0;
    for (int n = firstLevel; n <= lastLevel; ++n) {
        for (const LevelData::Object& object : Level(n).objects) count += object.properties.size();
    }
    return count;
}

// The shortest plain decimal that reads back as the same float, with at
// least one digit after the point ("208.0", "-68.000015").
std::string PositionText(float value) {
    // The widest fixed-format text of a float fits in this buffer. The largest float needs 39
    // integer digits, and the smallest subnormal needs "0." plus 45 decimals, with room left for a
    // sign.
    char buffer[64];
    // With fixed format and no precision, to_chars writes the fewest digits that read back as the
    // same float, and never uses an exponent. A whole number such as 208 comes out as "208", with
    // no point.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    // Only whole numbers lack a point, and they gain ".0", so 208 becomes "208.0". A value like
    // -68.000015 already has its point and is left as written.
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}

float ParseFloat(std::string_view text) {
    // strtof needs a terminated string, so the view is copied into a std::string first. Text with
    // no readable number gives 0.
    return std::strtof(std::string(text).c_str(), nullptr);
}

}  // namespace

// Compares every header field of each level with its row. It also checks two rules taken from the
// record itself: the tile list holds exactly size.x * size.y entries, and every tile index is
// below 62.
TEST(LevelContent, HeadersMatchTheLevelTable) {
    ASSERT_EQ(std::size(levelHeaders), 58u);
    for (const LevelHeader& expected : levelHeaders) {
        // Tags each failure with the level number, since one loop covers all 58 levels.
        SCOPED_TRACE(expected.level);
        const LevelData& level = Level(expected.level);
        EXPECT_EQ(level.fileName, expected.fileName);
        EXPECT_EQ(level.title, expected.title);
        EXPECT_EQ(level.size, expected.size);
        EXPECT_EQ(level.tileSize, expected.tileSize);
        EXPECT_EQ(level.playableSize, expected.playableSize);
        EXPECT_EQ(level.mineDetector, expected.mineDetector);
        // Every campaign level is expected to store 0 grenades, whatever its other header figures.
        EXPECT_EQ(level.grenades, 0);
        EXPECT_EQ(level.objects.size(), expected.objects);
        // Level 1, at 8 by 3, needs 24 tiles. Being an ASSERT inside the loop, a mismatch ends the
        // whole test, so later levels go unchecked until it is mended.
        ASSERT_EQ(level.tiles.size(), static_cast<size_t>(level.size.x * level.size.y));
        for (uint16_t tile : level.tiles) EXPECT_LT(tile, 62);
        // The playable area never reaches past the tiles.
        EXPECT_LE(level.playableSize.x, static_cast<float>(level.size.x * level.tileSize.x));
        // For example, level 28 is 18 by 6 tiles of 256, which covers 4608 by 1536, and its
        // playable 4600 by 1520 fits inside that.
        EXPECT_LE(level.playableSize.y, static_cast<float>(level.size.y * level.tileSize.y));
    }
}

// Compares addresses rather than contents. A record bound to the wrong index therefore fails even
// when its fields happen to look plausible.
TEST(LevelContent, AccessorHandsOutTheLevelsInOrder) {
    ASSERT_EQ(getLevelDataCount(), 58);
    for (int index = 0; index < 58; ++index) {
        EXPECT_EQ(&getLevelData(index), recordsInLevelOrder[index]) << "index " << index;
    }
    // A negative index, or any index at or past the count, is expected to fall back to the first
    // level rather than fail.
    for (int index : {-1, 58, 1000}) EXPECT_EQ(&getLevelData(index), &levelData_01) << "index " << index;
    // These are spot checks at the seams. File numbers run one behind level numbers, so index 18
    // (level 19) is grass-2-18. Indexes 34 and 35 are the edge between levels 35 and 36, where the
    // class-count and id-order tests begin.
    EXPECT_EQ(getLevelData(0).fileName, "snow-little-creatures.xml");
    EXPECT_EQ(getLevelData(18).fileName, "grass-2-18.xml");
    EXPECT_EQ(getLevelData(19).fileName, "grass-2-19.xml");
    EXPECT_EQ(getLevelData(34).fileName, "grass-pit-stop-boys.xml");
    EXPECT_EQ(getLevelData(35).fileName, "grass-positive-contact.xml");
    EXPECT_EQ(getLevelData(57).fileName, "hq.xml");
}

// Totals across all 58 levels. The 6005 objects equal the sum of the header rows' object counts,
// so this figure and the header table must change together.
TEST(LevelContent, TotalsOfObjectsPropertiesAndIds) {
    size_t objects = 0;
    int highestId = 0;
    for (int n = 1; n <= 58; ++n) {
        objects += Level(n).objects.size();
        // Ids are compared across levels as well, so 853 is the largest id found in any level.
        for (const LevelData::Object& object : Level(n).objects) highestId = std::max(highestId, object.id);
    }
    EXPECT_EQ(objects, 6005u);
    EXPECT_EQ(PropertyCount(1, 58), 26947u);
    EXPECT_EQ(highestId, 853);
    // These ranges split the total: levels 20 to 35 and 36 to 58 hold 8774 + 9557 = 18331
    // properties. That leaves 26947 - 18331 = 8616 for levels 1 to 19.
    EXPECT_EQ(PropertyCount(20, 35), 8774u);
    EXPECT_EQ(PropertyCount(36, 58), 9557u);
    // Levels whose own header states its property total.
    EXPECT_EQ(PropertyCount(37, 37), 674u);
    // Like the figures above and below it, a single-level range is just both ends set to the same
    // level.
    EXPECT_EQ(PropertyCount(38, 38), 451u);
    EXPECT_EQ(PropertyCount(49, 49), 358u);
}

// Counts objects by class over levels 36 to 58, the same range as the property total above. The
// whole maps are compared, so a class that appears but is not listed fails, and so does one that
// is listed but absent.
TEST(LevelContent, ClassCountsOfLevels36To58) {
    const std::map<Class, size_t> expected = {
    {C::AirStrike, 1},
    {C::Alien, 9},
    {C::AmbientSound, 26},
    {C::Barrel, 3},
    {C::Barrier, 517},
    {C::Board, 4},
    {C::BoardPlaybackActor, 4},
    {C::Brain, 41},
    {C::Building, 51},
    {C::Bulb, 3},
    {C::Car, 4},
    {C::Cloud, 13},
    {C::CutscenePlaybackActor, 36},
    {C::Decal, 160},
    {C::DestroyGoldenSaucer, 1},
    {C::EnemyGenerator, 24},
    {C::FurBall, 2},
    {C::KillAllEnemy, 1},
    {C::LaserTurret, 24},
    {C::LinkedMark, 480},
    {C::Mark, 26},
    {C::Mine, 112},
    {C::PickupGrenades, 44},
    {C::PickupHint, 2},
    {C::PickupRankBoost, 9},
    {C::PlayerStartMark, 66},
    {C::RecruitImpostor, 30},
    {C::Robot, 26},
    {C::Saucer, 25},
    {C::Sheep, 19},
    {C::SheepPenMark, 4},
    {C::SoundScapePlaybackActor, 19},
    {C::Teleport, 21},
    {C::Thunderstorm, 1},
    {C::TriggerDelay, 54},
    {C::TriggerDelayRandom, 8},
    {C::TriggerDestroyEnemyGenerators, 12},
    {C::TriggerEnergy, 7},
    {C::TriggerEnter, 31},
    {C::TriggerKillAllEnemy, 16},
    {C::TriggerLogicalAnd, 18},
    {C::TriggerLogicalNot, 32},
    {C::TriggerLogicalOr, 4},
    {C::TriggerLose, 23},
    {C::TriggerPickup, 3},
    {C::TriggerRemoveMines, 1},
    {C::TriggerSheepAlive, 2},
    {C::TriggerStayAlive, 18},
    {C::TriggerSwitch, 16},
    {C::TriggerTimeLimit, 1},
    {C::TriggerWin, 23},
    {C::WeatherEffectSnow, 3},
    {C::Wind, 8},
    };
    // operator[] value-initialises a missing class to 0 before the increment, so the first object
    // of a class records 1.
    std::map<Class, size_t> counted;
    size_t objects = 0;
    for (int n = 36; n <= 58; ++n) {
        for (const LevelData::Object& object : Level(n).objects) {
            ++counted[object.type];
            ++objects;
        }
    }
    // 2088 is the sum of the header counts of levels 36 to 58, from 56 for level 36 to 66 for each
    // HQ level.
    EXPECT_EQ(objects, 2088u);
    EXPECT_EQ(counted, expected);
}

// Ids must be positive and unique within a level. The set is fresh for each level, so the same id
// may appear again in another level. Property keys must not repeat within one object;
// insert().second is false when the element was already present.
TEST(LevelContent, IdsAreUniqueAndKeysDoNotRepeat) {
    for (int n = 1; n <= 58; ++n) {
        std::set<int32_t> ids;
        for (const LevelData::Object& object : Level(n).objects) {
            EXPECT_GT(object.id, 0) << "level " << n;
            EXPECT_TRUE(ids.insert(object.id).second) << "level " << n << " repeats id " << object.id;
            std::set<PropertyName> keys;
            for (const LevelData::Property& property : object.properties) {
                EXPECT_TRUE(keys.insert(property.name).second)
                    << "level " << n << " object " << object.id << " repeats key " << static_cast<int>(property.name);
            }
        }
    }
}

// Each campaign object stores its layer and position twice, as typed fields and as text
// properties, and this test ties the two copies together.
TEST(LevelContent, LayerAndPositionAreRepeatedAsProperties) {
    for (int n = 1; n <= 58; ++n) {
        for (const LevelData::Object& object : Level(n).objects) {
            SCOPED_TRACE(testing::Message() << "level " << n << " object " << object.id);
            // If a key is missing, the ASSERT ends the test here, so the reads below never run for
            // that object.
            ASSERT_NE(object.find(P::Layer), nullptr);
            ASSERT_NE(object.find(P::PositionX), nullptr);
            ASSERT_NE(object.find(P::PositionY), nullptr);
            // The layer text must be the plain decimal of the field, so layer 3 must read "3", and
            // layers stay within 1 to 4.
            EXPECT_EQ(object.s(P::Layer), std::to_string(object.layer));
            EXPECT_GE(object.layer, 1u);
            EXPECT_LE(object.layer, 4u);
            // The texts give exactly the fields, written the shortest way.
            EXPECT_EQ(ParseFloat(object.s(P::PositionX)), object.position.x);
            EXPECT_EQ(ParseFloat(object.s(P::PositionY)), object.position.y);
            EXPECT_EQ(object.s(P::PositionX), PositionText(object.position.x));
            EXPECT_EQ(object.s(P::PositionY), PositionText(object.position.y));
        }
    }
}

// Within each object, keys must be strictly ascending, which also forbids duplicates. Two sets of
// objects are skipped: all of level 52, and RecruitImpostor objects from level 55 on.
TEST(LevelContent, KeysAreStoredInAscendingOrderSaveTheListedExceptions) {
    for (int n = 1; n <= 58; ++n) {
        for (const LevelData::Object& object : Level(n).objects) {
            const bool ownOrder = n == 52 || (n >= 55 && object.type == C::RecruitImpostor);
            if (ownOrder) continue;
            // k starts at 1, so an object with zero or one property has no pair to compare and
            // passes.
            for (size_t k = 1; k < object.properties.size(); ++k) {
                EXPECT_LT(object.properties[k - 1].name, object.properties[k].name)
                    << "level " << n << " object " << object.id;
            }
        }
    }
}

// From level 36 on, objects must lie in strictly ascending id order, except in level 52. Levels 1
// to 35 are not checked for order at all.
TEST(LevelContent, ObjectsAreInAscendingIdOrderFromLevel36On) {
    for (int n = 36; n <= 58; ++n) {
        if (n == 52) continue;
        const auto& objects = Level(n).objects;
        for (size_t k = 1; k < objects.size(); ++k) {
            EXPECT_LT(objects[k - 1].id, objects[k].id) << "level " << n;
        }
    }
}

// Ties each object's variant to its VariantName property. A Saucer must carry Variant::Saucer and
// no name, and Variant::None must come with no name. Any other variant needs a name, and across
// all levels names and variants must pair one to one.
TEST(LevelContent, VariantsCarryTheirStoredName) {
    std::map<std::string_view, Variant> variantOfName;
    std::map<Variant, std::string_view> nameOfVariant;
    for (int n = 1; n <= 58; ++n) {
        for (const LevelData::Object& object : Level(n).objects) {
            SCOPED_TRACE(testing::Message() << "level " << n << " object " << object.id);
            const LevelData::Property* name = object.find(P::VariantName);
            if (object.type == C::Saucer) {
                EXPECT_EQ(object.variant, Variant::Saucer);
                EXPECT_EQ(name, nullptr);
            } else if (object.variant == Variant::None) {
                EXPECT_EQ(name, nullptr);
            } else {
                ASSERT_NE(name, nullptr);
                // One name per variant and one variant per name, in every level.
                EXPECT_EQ(variantOfName.try_emplace(name->value, object.variant).first->second, object.variant);
                EXPECT_EQ(nameOfVariant.try_emplace(object.variant, name->value).first->second, name->value);
            }
        }
    }
    // The names with blanks belong to the enumerators without them.
    const std::pair<std::string_view, Variant> spaced[] = {
        {"Metal Hut", Variant::MetalHut},   {"Metal Barn", Variant::MetalBarn},
        {"Ice Hut", Variant::IceHut},       {"Ice Hut Red", Variant::IceHutRed},
        {"Mountain Chalet", Variant::MountainChalet}, {"Factory Hall 1", Variant::FactoryHall1},
        {"Small Hall", Variant::SmallHall},
    };
    // The loop runs only after every level has filled variantOfName. Each spaced name must
    // therefore have appeared in some level, and must map to the listed enumerator.
    for (const auto& [name, variant] : spaced) {
        ASSERT_TRUE(variantOfName.contains(name)) << name;
        EXPECT_EQ(variantOfName.at(name), variant) << name;
    }
}

// The text of every link property must be a whole decimal that is not negative. 0 counts as no
// link, and any other id must name an object of the same level, except the nine listed tuples.
TEST(LevelContent, LinksNameObjectsOfTheirLevel) {
    // The only ids that name nothing, as the designers left them.
    const std::set<std::tuple<int, int32_t, PropertyName, std::string_view>> unresolvedAsStored = {
        {38, 196, P::LinkSaucerExtra, "320"},
        {55, 48, P::LinkTrigger, "6"}, {55, 49, P::LinkTrigger, "99"},
        {56, 48, P::LinkTrigger, "6"}, {56, 49, P::LinkTrigger, "99"},
        {57, 48, P::LinkTrigger, "6"}, {57, 49, P::LinkTrigger, "99"},
        {58, 48, P::LinkTrigger, "6"}, {58, 49, P::LinkTrigger, "99"},
    };
    std::set<std::tuple<int, int32_t, PropertyName, std::string_view>> unresolved;
    size_t links = 0;
    for (int n = 1; n <= 58; ++n) {
        std::set<int32_t> ids;
        // All ids of the level are gathered before any link is checked, because a link may name an
        // object that comes later in the list.
        for (const LevelData::Object& object : Level(n).objects) ids.insert(object.id);
        for (const LevelData::Object& object : Level(n).objects) {
            for (const LevelData::Property& property : object.properties) {
                if (!IsLinkProperty(property.name)) continue;
                ++links;
                int32_t id = -1;
                const auto text = property.value;
                // from_chars must consume the whole text. Trailing characters, as in "12abc", fail
                // this check, and so does an empty text or a leading '+' or blank.
                const auto result = std::from_chars(text.data(), text.data() + text.size(), id);
                ASSERT_TRUE(result.ec == std::errc() && result.ptr == text.data() + text.size())
                    << "level " << n << " object " << object.id << " link text \"" << text << "\"";
                EXPECT_GE(id, 0);
                // For example, level 55 object 48 links to "6". When no object of level 55 has id
                // 6, the tuple is recorded, and the final comparison then needs exactly the listed
                // set.
                if (id != 0 && !ids.contains(id)) unresolved.insert({n, object.id, property.name, text});
            }
        }
    }
    // This stops the test from passing vacuously, which would happen if IsLinkProperty matched no
    // key and unresolved stayed empty.
    EXPECT_GT(links, 0u);
    EXPECT_EQ(unresolved, unresolvedAsStored);
}

// For each listed class, every numbered key of its family must be present on every object of that
// class, from the first key through count keys.
TEST(LevelContent, SlotFamiliesAreStoredInFull) {
    struct Family {
        Class type;
        PropertyName first;
        int count;
    };
    const Family families[] = {
        {C::TriggerLogicalAnd, P::LinkChild0, 10},
        {C::TriggerLogicalOr, P::LinkChild0, 10},
        {C::LaserTurret, P::LinkConnection0, 4},
        {C::AirStrike, P::LinkTarget0, 10},
        {C::EnemyGenerator, P::Pattern0, 10},
    };
    for (int n = 1; n <= 58; ++n) {
        for (const LevelData::Object& object : Level(n).objects) {
            for (const Family& family : families) {
                if (object.type != family.type) continue;
                for (int slot = 0; slot < family.count; ++slot) {
                    // Slot keys are reached by adding the slot to the first key's number, which
                    // relies on the family's keys being numbered consecutively. For example,
                    // LinkChild0 + 9 must be LinkChild9.
                    const auto key = static_cast<PropertyName>(static_cast<int>(family.first) + slot);
                    EXPECT_NE(object.find(key), nullptr) << "level " << n << " object " << object.id << " slot " << slot;
                }
            }
        }
    }
}

// Every level must hold exactly one TriggerWin and one TriggerLose, including the menu and HQ
// levels. Each comparison adds 1 when it is true and 0 when it is false.
TEST(LevelContent, OneWinAndOneLoseTriggerPerLevel) {
    for (int n = 1; n <= 58; ++n) {
        int wins = 0;
        int loses = 0;
        for (const LevelData::Object& object : Level(n).objects) {
            wins += object.type == C::TriggerWin;
            loses += object.type == C::TriggerLose;
        }
        EXPECT_EQ(wins, 1) << "level " << n;
        EXPECT_EQ(loses, 1) << "level " << n;
    }
}
