// Values of the built-in levels, checked one by one against the level
// design: a text, a position and a link from every level, and each odd
// piece of data that the levels keep on purpose.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "Data/LevelData.h"

namespace {

using C = Class;
using P = PropertyName;

// Checks values of the built-in levels one by one. A table of spots gives a level, an object id,
// the expected class, a property key and its exact text. Further tests pin down key order, object
// order, layers, the shared headquarters layout and route chains. Levels are addressed by 1-based
// number, so level 1 is index 0 of getLevelData. Objects are found by id, and Keys lists property
// names in stored order. Values are compared as text, digit for digit and case for case, so a
// position such as "1799.9999" must be stored exactly as written.
const LevelData& NumberedLevel(int number) {
    return getLevelData(number - 1);
}

// A linear search that returns the first object with the id, or nullptr when the level has none.
const LevelData::Object* FindObject(const LevelData& level, int32_t id) {
    for (const LevelData::Object& object : level.objects) {
        if (object.id == id) return &object;
    }
    return nullptr;
}

// Names are copied in stored order with repeats kept, so comparing Keys with a vector checks both
// which keys exist and their order.
std::vector<PropertyName> Keys(const LevelData::Object& object) {
    std::vector<PropertyName> keys;
    for (const LevelData::Property& property : object.properties) keys.push_back(property.name);
    return keys;
}

// level is the 1-based level number, and text must match exactly, trailing blanks included.
struct Spot {
    int level;
    int32_t id;
    Class type;
    PropertyName key;
    std::string_view text;
};

// Most levels give three rows: a text such as a pattern, sound or cutscene name, then a PositionX,
// then a link key. Level 41 has only the last two. One object may appear twice with different
// keys, as id 471 in level 5 does. The comparison is case-sensitive, so level 22's pattern must
// keep its swapped case, and several patterns must keep a trailing blank.
const Spot spots[] = {
    {1, 260, C::SoundScapePlaybackActor, P::Pattern, "loop SaucerBackground3.wav 1, delay 14, play SaucerNoise3.wav 2, delay 24, play SaucerNoise2.wav 2, delay 23, play SaucerNoise4.wav 2, goto 1 "},
    {1, 217, C::Barrier, P::PositionX, "1122.1405"},
    {1, 200, C::EnemyGenerator, P::LinkSpawnPath, "202"},
    {2, 493, C::EnemyGenerator, P::Pattern0, "spawn Alien 3 2, delay 5, limit Alien 4, run 0"},
    {2, 448, C::Barrier, P::PositionX, "1799.9999"},
    {2, 404, C::RiverMark, P::LinkNext, "405"},
    {3, 413, C::EnemyGenerator, P::Pattern0, "spawn Brain 4 2, limit Brain 8, delay 4, run 0"},
    {3, 449, C::Barrier, P::PositionX, "1742.9999"},
    {3, 498, C::River, P::LinkRespawnArea, "521"},
    {4, 484, C::EnemyGenerator, P::Pattern0, "delay 10, spawn Alien 10 3, limit Alien 3, delay 4, run 0"},
    {4, 476, C::LinkedMark, P::PositionX, "1917.9999"},
    {4, 415, C::TriggerLogicalAnd, P::LinkChild4, "486"},
    {5, 471, C::EnemyGenerator, P::Pattern0, "spawn Brain 10 2, delay 10, spawn Brain 3 1, limit Brain 6, delay 5, run 0"},
    {5, 489, C::LinkedMark, P::PositionX, "1827.9999"},
    {5, 471, C::EnemyGenerator, P::LinkSpawnMark, "472"},
    {6, 460, C::EnemyGenerator, P::Pattern0, "trigger 553, spawn Brain 10 2, spawn Alien 4 4, delay 10, limit Brain 4, limit Alien 2, delay 4, run 1"},
    {6, 481, C::Decal, P::PositionX, "1896.9999"},
    {6, 441, C::RiverMark, P::LinkNext, "440"},
    {7, 549, C::CutscenePlaybackActor, P::CutsceneName, "moneyinoil"},
    {7, 470, C::LinkedMark, P::PositionX, "1723.0001"},
    {7, 480, C::Alien, P::LinkPath, "472"},
    {8, 588, C::CutscenePlaybackActor, P::CutsceneName, "great"},
    {8, 535, C::LinkedMark, P::PositionX, "1751.0001"},
    {8, 537, C::Alien, P::LinkPath, "531"},
    {9, 450, C::EnemyGenerator, P::Pattern0, "limit Brain 5, delay 10, spawn Brain 10 4, run 0"},
    {9, 478, C::LinkedMark, P::PositionX, "1762.9999"},
    {9, 449, C::EnemyGenerator, P::LinkSpawnMark, "448"},
    {10, 514, C::CutscenePlaybackActor, P::CutsceneName, "behindcorners"},
    {10, 479, C::LinkedMark, P::PositionX, "1350.9999"},
    {10, 369, C::TriggerLose, P::LinkTrigger, "367"},
    {11, 449, C::EnemyGenerator, P::Pattern0, "spawn Brain 15 2, limit Brain 12, delay 5, run 0"},
    {11, 453, C::LinkedMark, P::PositionX, "1815.9999"},
    {11, 449, C::EnemyGenerator, P::LinkHost, "445"},
    {12, 493, C::EnemyGenerator, P::Pattern0, "delay 20, limit Brain 6, spawn Brain 10 2, delay 10, spawn Brain 3 1, delay 10, run 0"},
    {12, 469, C::LinkedMark, P::PositionX, "897.00006"},
    {12, 416, C::RiverMark, P::LinkNext, "417"},
    {13, 510, C::EnemyGenerator, P::Pattern0, "delay 5, spawn Brain 10 4, limit Brain 8, run 0"},
    {13, 517, C::LinkedMark, P::PositionX, "1392.9999"},
    {13, 510, C::EnemyGenerator, P::LinkSpawnPath, "514"},
    {14, 371, C::AmbientSound, P::SoundName, "AtmoGrass02.wav"},
    {14, 605, C::Brain, P::PositionX, "865.99994"},
    {14, 557, C::Teleport, P::LinkDestination, "556"},
    {15, 489, C::EnemyGenerator, P::Pattern0, "trigger 510, delay 30, limit Brain 12, spawn Brain 12 4, delay 10, run 0"},
    {15, 490, C::Mark, P::PositionX, "1795.9999"},
    {15, 454, C::Alien, P::LinkPath, "446"},
    {16, 483, C::EnemyGenerator, P::Pattern0, "spawn Brain 10 3, spawn Alien 2 5, delay 10, limit Brain 8, run 0"},
    {16, 462, C::LinkedMark, P::PositionX, "1895.9999"},
    {16, 455, C::CutscenePlaybackActor, P::LinkTrigger, "510"},
    {17, 371, C::AmbientSound, P::SoundName, "AtmoGrass02.wav"},
    {17, 487, C::Sheep, P::PositionX, "1951.9999"},
    {17, 443, C::Alien, P::LinkPath, "437"},
    {18, 371, C::AmbientSound, P::SoundName, "AtmoGrass02.wav"},
    {18, 457, C::Decal, P::PositionX, "1900.4204"},
    {18, 507, C::Alien, P::LinkPath, "501"},
    {19, 628, C::CutscenePlaybackActor, P::CutsceneName, "shit"},
    {19, 582, C::LinkedMark, P::PositionX, "1709.9999"},
    {19, 590, C::Robot, P::LinkPath, "581"},
    {20, 371, C::AmbientSound, P::SoundName, "cricket.wav"},
    {20, 536, C::LinkedMark, P::PositionX, "3366.9995"},
    {20, 440, C::RiverMark, P::LinkNext, "441"},
    {21, 371, C::AmbientSound, P::SoundName, "AtmoGrass02.wav"},
    {21, 623, C::LinkedMark, P::PositionX, "1518.9999"},
    {21, 585, C::Alien, P::LinkPath, "581"},
    {22, 582, C::EnemyGenerator, P::Pattern0, "SPAWN aLIEN 10 4, DELAY 30, LIMIT aLIEN 4, RUN 0"},
    {22, 629, C::Robot, P::PositionX, "1758.9999"},
    {22, 582, C::EnemyGenerator, P::LinkSpawnPath, "584"},
    {23, 454, C::EnemyGenerator, P::Pattern0, "spawn Alien 6 2, delay 10, limit Alien 3, run 0"},
    {23, 486, C::Decal, P::PositionX, "1019.00006"},
    {23, 433, C::TriggerLogicalAnd, P::LinkChild1, "366"},
    {24, 371, C::AmbientSound, P::SoundName, "AtmoGrass01.wav"},
    {24, 499, C::FloatingObject, P::PositionX, "1806.9999"},
    {24, 455, C::RiverMark, P::LinkNext, "456"},
    {25, 573, C::AmbientSound, P::SoundName, "SaucerBackground1.wav"},
    {25, 487, C::Barrier, P::PositionX, "1508.9999"},
    {25, 532, C::EnemyGenerator, P::LinkHost, "466"},
    {26, 375, C::EnemyGenerator, P::Pattern0, "spawn Brain 20 2, limit Brain 10, delay 6, run 0"},
    {26, 384, C::LinkedMark, P::PositionX, "567.9984"},
    {26, 375, C::EnemyGenerator, P::LinkHost, "372"},
    {27, 378, C::SoundScapePlaybackActor, P::Pattern, "loop SaucerBackground2.wav 1, delay 12, play SaucerNoise2.wav 2, delay 26, play SaucerNoise4.wav 2, delay 22, play SaucerNoise3.wav 2, goto 1 "},
    {27, 308, C::Mark, P::PositionX, "550.90985"},
    {27, 237, C::TriggerDelay, P::LinkTrigger, "239"},
    {28, 675, C::EnemyGenerator, P::Pattern0, "limit Brain 6, delay 3, spawn Brain 5 2, spawn Brain 4 1, delay 4, run 0"},
    {28, 601, C::Sheep, P::PositionX, "867.2102"},
    {28, 602, C::Sheep, P::LinkPath, "605"},
    {29, 398, C::SoundScapePlaybackActor, P::Pattern, "loop SaucerBackground2.wav 1, delay 12, play SaucerNoise8.wav 2, delay 26, play SaucerNoise7.wav 2, delay 22, play SaucerNoise8.wav 2, goto 1"},
    {29, 309, C::Barrier, P::PositionX, "988.1592"},
    {29, 323, C::EnemyGenerator, P::LinkSpawnPath, "368"},
    {30, 466, C::SoundScapePlaybackActor, P::Pattern, "loop SaucerBackground3.wav 1, delay 14, play SaucerNoise8.wav 2, delay 24, play SaucerNoise7.wav 2, delay 23, play SaucerNoise8.wav 2, goto 1 "},
    {30, 293, C::Barrier, P::PositionX, "1886.1697"},
    {30, 410, C::Sheep, P::LinkPath, "412"},
    {31, 179, C::SoundScapePlaybackActor, P::Pattern, "loop SaucerBackground1.wav 1, delay 10, play SaucerNoise8.wav 2, delay 20, play SaucerNoise7.wav 2, delay 40, play SaucerNoise8.wav 2, goto 1"},
    {31, 190, C::Barrier, P::PositionX, "444.84973"},
    {31, 141, C::EnemyGenerator, P::LinkSpawnPath, "144"},
    {32, 316, C::SoundScapePlaybackActor, P::Pattern, "loop SaucerBackground4.wav 1, delay 16, play SaucerNoise8.wav 2, delay 22, play SaucerNoise7.wav 2, delay 24, play SaucerNoise8.wav 2, goto 1 "},
    {32, 244, C::Decal, P::PositionX, "760.98016"},
    {32, 286, C::TriggerLogicalOr, P::LinkChild0, "283"},
    {33, 196, C::CutscenePlaybackActor, P::CutsceneName, "in-comegetsome"},
    {33, 317, C::LinkedMark, P::PositionX, "1977.3489"},
    {33, 258, C::TriggerTimeLimit, P::LinkTrigger, "368"},
    {34, 337, C::SoundScapePlaybackActor, P::Pattern, "loop SaucerBackground2.wav 1, delay 12, play SaucerNoise2.wav 2, delay 26, play SaucerNoise4.wav 2, delay 22, play SaucerNoise3.wav 2, goto 1 "},
    {34, 266, C::Barrier, P::PositionX, "1994.2095"},
    {34, 278, C::TriggerLogicalAnd, P::LinkChild1, "280"},
    {35, 298, C::SoundScapePlaybackActor, P::Pattern, "loop SaucerBackground4.wav 1, delay 10, play SaucerNoise8.wav 2, delay 20, play SaucerNoise7.wav 2, delay 40, play SaucerNoise8.wav 2, goto 1"},
    {35, 232, C::Barrier, P::PositionX, "1960.3594"},
    {35, 274, C::Bulb, P::LinkTrigger, "292"},
    {36, 199, C::CutscenePlaybackActor, P::CutsceneName, "in-bring"},
    {36, 216, C::Barrier, P::PositionX, "1013.17004"},
    {36, 204, C::TriggerDelay, P::LinkTrigger, "182"},
    {37, 325, C::EnemyGenerator, P::Pattern0, "trigger 311, spawn Brain 4 0.4, delay 10, spawn Brain 6 1, run 1"},
    {37, 299, C::Saucer, P::PositionX, "272.8706"},
    {37, 304, C::PickupRankBoost, P::LinkTrigger, "207"},
    {38, 195, C::CutscenePlaybackActor, P::CutsceneName, "in-final"},
    {38, 401, C::Barrier, P::PositionX, "1665.0001"},
    {38, 373, C::RecruitImpostor, P::LinkHideTrigger, "436"},
    {39, 180, C::CutscenePlaybackActor, P::CutsceneName, "tutorial1"},
    {39, 188, C::PickupGrenades, P::PositionX, "688.0"},
    {39, 186, C::PickupGrenades, P::LinkTrigger, "189"},
    {40, 309, C::SoundScapePlaybackActor, P::Pattern, "loop SaucerBackground3.wav 1, delay 14, play SaucerNoise8.wav 2, delay 24, play SaucerNoise7.wav 2, delay 23, play SaucerNoise8.wav 2, goto 1"},
    {40, 276, C::Mine, P::PositionX, "847.7003"},
    {40, 194, C::EnemyGenerator, P::LinkSpawnMark, "238"},
    {41, 209, C::LinkedMark, P::PositionX, "738.25226"},
    {41, 243, C::Sheep, P::LinkPath, "226"},
    {42, 343, C::SoundScapePlaybackActor, P::Pattern, "loop SaucerBackground1.wav 1, delay 10, play SaucerNoise1.wav 2, delay 28, play SaucerNoise5.wav 2, delay 21, play SaucerNoise2.wav 2, goto 1 "},
    {42, 251, C::Barrier, P::PositionX, "545.6899"},
    {42, 242, C::Teleport, P::LinkDestination, "241"},
    {43, 323, C::SoundScapePlaybackActor, P::Pattern, "loop SaucerBackground3.wav 1, delay 14, play SaucerNoise3.wav 2, delay 24, play SaucerNoise2.wav 2, delay 23, play SaucerNoise4.wav 2, goto 1 "},
    {43, 270, C::LinkedMark, P::PositionX, "3125.6902"},
    {43, 240, C::Teleport, P::LinkDestination, "245"},
    {44, 322, C::SoundScapePlaybackActor, P::Pattern, "loop SaucerBackground1.wav 1, delay 12, play SaucerNoise2.wav 2, delay 26, play SaucerNoise4.wav 2, delay 22, play SaucerNoise3.wav 2, goto 1 "},
    {44, 270, C::Mark, P::PositionX, "381.38013"},
    {44, 269, C::EnemyGenerator, P::LinkHost, "261"},
    {45, 377, C::SoundScapePlaybackActor, P::Pattern, "loop SaucerBackground2.wav 1, delay 12, play SaucerNoise8.wav 2, delay 26, play SaucerNoise7.wav 2, delay 22, play SaucerNoise8.wav 2, goto 1 "},
    {45, 321, C::Mine, P::PositionX, "1416.6199"},
    {45, 228, C::TriggerLogicalAnd, P::LinkChild0, "352"},
    {46, 396, C::SoundScapePlaybackActor, P::Pattern, "loop SaucerBackground4.wav 1, delay 16, play SaucerNoise4.wav 2, delay 22, play SaucerNoise3.wav 2, delay 24, play SaucerNoise1.wav 2, goto 1 "},
    {46, 333, C::Mine, P::PositionX, "1264.3799"},
    {46, 299, C::EnemyGenerator, P::LinkSpawnPath, "385"},
    {47, 315, C::SoundScapePlaybackActor, P::Pattern, "loop SaucerBackground4.wav 1, delay 16, play SaucerNoise8.wav 2, delay 22, play SaucerNoise7.wav 2, delay 24, play SaucerNoise8.wav 2, goto 1 "},
    {47, 244, C::Decal, P::PositionX, "155.52094"},
    {47, 264, C::EnemyGenerator, P::LinkSpawnPath, "285"},
    {48, 302, C::SoundScapePlaybackActor, P::Pattern, "loop SaucerBackground1.wav 1"},
    {48, 281, C::TriggerEnter, P::PositionX, "751.98895"},
    {48, 273, C::EnemyGenerator, P::LinkHost, "205"},
    {49, 313, C::SoundScapePlaybackActor, P::Pattern, "loop SaucerBackground4.wav 1, delay 16, play SaucerNoise4.wav 2, delay 22, play SaucerNoise3.wav 2, delay 24, play SaucerNoise1.wav 2, goto 1 "},
    {49, 257, C::LinkedMark, P::PositionX, "148.8103"},
    {49, 248, C::Robot, P::LinkPath, "254"},
    {50, 279, C::SoundScapePlaybackActor, P::Pattern, "loop SaucerBackground1.wav 1, delay 10, play SaucerNoise1.wav 2, delay 28, play SaucerNoise5.wav 2, delay 21, play SaucerNoise2.wav 2, goto 1"},
    {50, 231, C::Decal, P::PositionX, "1379.4504"},
    {50, 214, C::CutscenePlaybackActor, P::LinkTrigger, "213"},
    {51, 336, C::SoundScapePlaybackActor, P::Pattern, "loop SaucerBackground4.wav 1, delay 16, play SaucerNoise8.wav 2, delay 22, play SaucerNoise7.wav 2, delay 24, play SaucerNoise8.wav 2, goto 1 "},
    {51, 289, C::LinkedMark, P::PositionX, "675.50024"},
    {51, 203, C::EnemyGenerator, P::LinkSpawnMark, "204"},
    {52, 196, C::CutscenePlaybackActor, P::CutsceneName, "in-reflexes"},
    {52, 303, C::Brain, P::PositionX, "107.62997"},
    {52, 351, C::TriggerLogicalAnd, P::LinkChild3, "332"},
    {53, 180, C::CutscenePlaybackActor, P::CutsceneName, "in-couldbeworse"},
    {53, 257, C::Barrier, P::PositionX, "15.960022"},
    {53, 181, C::TriggerDelay, P::LinkTrigger, "179"},
    {54, 219, C::SoundScapePlaybackActor, P::Pattern, "loop SaucerBackground1.wav 1, delay 10, play SaucerNoise8.wav 2, delay 28, play SaucerNoise7.wav 2, delay 21, play SaucerNoise8.wav 2, goto 1"},
    {54, 234, C::Barrier, P::PositionX, "778.3001"},
    {54, 186, C::EnemyGenerator, P::LinkSpawnPath, "188"},
    {55, 254, C::BoardPlaybackActor, P::Pattern, "pic 10, delay 1000"},
    {55, 253, C::PlayerStartMark, P::PositionX, "947.45996"},
    {55, 266, C::RecruitImpostor, P::LinkTrigger, "284"},
    {56, 254, C::BoardPlaybackActor, P::Pattern, "pic 9"},
    {56, 253, C::PlayerStartMark, P::PositionX, "947.45996"},
    {56, 266, C::RecruitImpostor, P::LinkTrigger, "284"},
    {57, 254, C::BoardPlaybackActor, P::Pattern, "pic 6, delay 5, pic 7, delay 5, pic 8, delay 5, pic 3, delay 5, pic 4, delay 5, pic 5"},
    {57, 253, C::PlayerStartMark, P::PositionX, "947.45996"},
    {57, 266, C::RecruitImpostor, P::LinkTrigger, "284"},
    {58, 254, C::BoardPlaybackActor, P::Pattern, "pic 0, delay 4, pic 1, delay 4, pic 2, delay 4, pic 3, delay 4, pic 4, delay 4, pic 5"},
    {58, 253, C::PlayerStartMark, P::PositionX, "947.45996"},
    {58, 266, C::RecruitImpostor, P::LinkTrigger, "284"},
    // Texts kept exactly as the designers typed them.
    {44, 271, C::EnemyGenerator, P::Pattern0, "limit Brain 20, spawn Brain 5 1, spawn Brain 4 2, delay 10, run 0\\"},
    {30, 412, C::LinkedMark, P::LinkNext, "412"},
    {39, 181, C::TriggerPickup, P::IsObjective, "3"},
    {2, 394, C::RiverArea, P::PositionX, "-128.0"},
    {2, 396, C::RiverMark, P::PositionX, "-90.00003"},
    {2, 370, C::TriggerDelay, P::Delay, "2"},
    {20, 434, C::RiverMark, P::PositionX, "-68.000015"},
    {36, 205, C::TriggerEnergy, P::PositionX, "66.579994"},
    {36, 196, C::Barrier, P::PositionY, "546.16003"},
    {39, 199, C::Building, P::VariantName, "Metal Hut"},
    {39, 199, C::Building, P::Energy, "1.0"},
};

}  // namespace

TEST(LevelContentSpots, ValuesMatchTheLevelDesign) {
    for (const Spot& spot : spots) {
        // The trace names the level and object, so a failure points back at its row in spots.
        SCOPED_TRACE(testing::Message() << "level " << spot.level << " object " << spot.id);
        const LevelData::Object* object = FindObject(NumberedLevel(spot.level), spot.id);
        // ASSERT ends the whole test at the first missing object, so later spots go unchecked
        // until it is found.
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->type, spot.type);
        // find must succeed first, so a missing key is reported as missing rather than through the
        // text comparison.
        ASSERT_NE(object->find(spot.key), nullptr);
        EXPECT_EQ(object->s(spot.key), spot.text);
    }
}

TEST(LevelContentSpots, TextsKeepTrailingBlanksAndBackslashes) {
    // Object 260 of level 1 is the soundscape whose pattern ends with a blank after "goto 1".
    const std::string_view hum = FindObject(NumberedLevel(1), 260)->s(P::Pattern);
    EXPECT_TRUE(hum.ends_with("goto 1 "));
    const std::string_view pattern = FindObject(NumberedLevel(44), 271)->s(P::Pattern0);
    // 65 visible characters plus one trailing backslash make 66; the literal "\\" in spots is that
    // single character.
    EXPECT_EQ(pattern.size(), 66u);
    EXPECT_EQ(pattern.back(), '\\');
}

TEST(LevelContentSpots, TitlesAndFileNamesAsStored) {
    // The title is spelled otherwise than the file name, and one file name ends in a dash.
    EXPECT_EQ(NumberedLevel(27).fileName, "grass-batalla-grande.xml");
    EXPECT_EQ(NumberedLevel(27).title, "Battala grande");
    EXPECT_EQ(NumberedLevel(38).fileName, "grass-take-me-to-your-leader-.xml");
    // File names may contain an apostrophe, which must survive as stored.
    EXPECT_EQ(NumberedLevel(37).fileName, "grass-stayin'-alive.xml");
}

TEST(LevelContentSpots, ObjectsOffTheClassLayer) {
    // Levels 31 and 54 use the same ids 6 and 7 for the same two classes.
    const struct {
        int level;
        int32_t id;
        Class type;
    } onLayer2[] = {
        {31, 6, C::TriggerDestroyEnemyGenerators}, {31, 7, C::TriggerKillAllEnemy},
        {36, 2, C::PlayerStartMark},
        {54, 6, C::TriggerDestroyEnemyGenerators}, {54, 7, C::TriggerKillAllEnemy},
    };
    for (const auto& expected : onLayer2) {
        const LevelData::Object* object = FindObject(NumberedLevel(expected.level), expected.id);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->type, expected.type);
        // The layer field and the Layer property text must both say 2. The streamed text names the
        // object because this loop sets no scoped trace.
        EXPECT_EQ(object->layer, 2u) << "level " << expected.level << " object " << expected.id;
        EXPECT_EQ(object->s(P::Layer), "2");
    }
}

TEST(LevelContentSpots, ShortDelaysOfLevel27) {
    // Object 237 also appears in spots with LinkTrigger "239".
    for (int32_t id : {194, 237}) {
        const LevelData::Object* object = FindObject(NumberedLevel(27), id);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->type, C::TriggerDelay);
        // Both delays must list exactly these five keys in this order, with Delay first.
        EXPECT_EQ(Keys(*object), (std::vector{P::Delay, P::Layer, P::LinkTrigger, P::PositionX, P::PositionY}));
    }
}

TEST(LevelContentSpots, Level52KeepsItsOwnObjectOrder) {
    // These 116 ids are in stored order, not sorted; ids 49, 48 and 99 sit among the 200s and
    // 300s. Vector equality checks both count and order, so adding, removing or reordering any
    // object of level 52 fails.
    const std::vector<int32_t> storedOrder = {
        275, 274, 273, 272, 279, 278, 281, 280, 287, 285, 258, 257, 262, 263, 261, 266, 267, 265, 271, 268,
        269, 305, 304, 307, 306, 309, 308, 310, 313, 315, 317, 316, 319, 318, 288, 289, 49,  290, 48,  291,
        292, 293, 294, 295, 296, 297, 298, 299, 300, 301, 302, 303, 343, 341, 351, 350, 349, 346, 327, 325,
        322, 320, 321, 335, 332, 333, 330, 331, 329, 99,  356, 352, 353, 355, 189, 205, 204, 207, 206, 201,
        200, 202, 196, 199, 192, 195, 194, 216, 217, 212, 213, 214, 215, 208, 209, 210, 239, 238, 237, 236,
        235, 234, 233, 232, 231, 230, 229, 253, 251, 248, 247, 244, 242, 243, 240, 241,
    };
    std::vector<int32_t> ids;
    // Collects ids in the order the level stores its objects.
    for (const LevelData::Object& object : NumberedLevel(52).objects) ids.push_back(object.id);
    EXPECT_EQ(ids, storedOrder);
}

TEST(LevelContentSpots, Level52KeepsItsOwnKeyOrder) {
    // Each object's keys are in stored order, and in every case here PositionY comes before
    // PositionX. Object 351's children come in swapped pairs: 1, 0, then 4, 5, 2, 3, then 8, 9, 6,
    // 7.
    const struct {
        int32_t id;
        std::vector<PropertyName> keys;
    } cases[] = {
        {351, {P::Layer, P::LinkChild1, P::LinkChild0, P::LinkChild4, P::LinkChild5, P::LinkChild2, P::LinkChild3,
               P::LinkChild8, P::LinkChild9, P::LinkChild6, P::LinkChild7, P::PositionY, P::PositionX}},
        {192, {P::Loop, P::SoundName, P::Layer, P::LinkHost, P::LinkTrigger, P::PositionY, P::PositionX}},
        {279, {P::LinkNext, P::Layer, P::PositionY, P::PositionX}},
        {316, {P::Layer, P::LinkNext, P::PositionY, P::PositionX}},
        {189, {P::Layer, P::Blue, P::PositionY, P::PositionX, P::RecruitCutsceneId}},
        {215, {P::Layer, P::PositionY, P::Blue, P::PositionX, P::RecruitCutsceneId}},
        {333, {P::LinkConnection1, P::LinkConnection0, P::LinkConnection3, P::LinkConnection2, P::Layer, P::PositionY,
               P::Energy, P::PositionX}},
        {196, {P::Layer, P::LinkTrigger, P::PositionY, P::CutsceneName, P::PositionX}},
        {313, {P::Layer, P::VariantName, P::PositionY, P::PositionX}},
        {350, {P::Layer, P::Delay, P::LinkTrigger, P::PositionY, P::PositionX}},
    };
    for (const auto& expected : cases) {
        const LevelData::Object* object = FindObject(NumberedLevel(52), expected.id);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(Keys(*object), expected.keys) << "object " << expected.id;
    }
    // Values are looked up by name, so the stored order 1, 0, 3, 2 does not change them:
    // connection 0 holds "199", connection 1 holds "200", and 2 and 3 hold "0".
    const LevelData::Object* post = FindObject(NumberedLevel(52), 333);
    EXPECT_EQ(post->s(P::LinkConnection0), "199");
    EXPECT_EQ(post->s(P::LinkConnection1), "200");
    EXPECT_EQ(post->s(P::LinkConnection2), "0");
    EXPECT_EQ(post->s(P::LinkConnection3), "0");
}

TEST(LevelContentSpots, HeadquartersLevelsDifferOnlyWhereDesigned) {
    const LevelData& money = NumberedLevel(55);
    const LevelData& score = NumberedLevel(56);
    const LevelData& weather = NumberedLevel(57);
    const LevelData& hq = NumberedLevel(58);
    // Levels 55, 56 and 57 must match 58 in object count, tiles and the id at each position, so
    // all four share one layout.
    for (const LevelData* level : {&money, &score, &weather}) {
        ASSERT_EQ(level->objects.size(), hq.objects.size());
        EXPECT_EQ(level->tiles, hq.tiles);
        for (size_t k = 0; k < hq.objects.size(); ++k) EXPECT_EQ(level->objects[k].id, hq.objects[k].id);
    }
    // Board 254 shows a different pattern in each level; the patterns of levels 57 and 58 are
    // checked in spots.
    EXPECT_EQ(FindObject(money, 254)->s(P::Pattern), "pic 10, delay 1000");
    EXPECT_EQ(FindObject(score, 254)->s(P::Pattern), "pic 9");

    // Levels 55 and 57 share Cloud1 at (928, 96) with WindX "14", and 56 and 58 share Cloud2 at
    // (579.0001, -3) with WindX "10". Positions are compared as exact floats.
    const struct {
        const LevelData* level;
        Variant cloud;
        Vector2 cloudAt;
        std::string_view windX;
        Vector2 windAt;
    } weatherCases[] = {
        {&money, Variant::Cloud1, {928.0f, 96.0f}, "14", {784.0f, 112.0f}},
        {&score, Variant::Cloud2, {579.0001f, -3.0f}, "10", {416.0f, 224.0f}},
        {&weather, Variant::Cloud1, {928.0f, 96.0f}, "14", {784.0f, 112.0f}},
        {&hq, Variant::Cloud2, {579.0001f, -3.0f}, "10", {416.0f, 224.0f}},
    };
    for (const auto& expected : weatherCases) {
        SCOPED_TRACE(expected.level->fileName);
        const LevelData::Object* cloud = FindObject(*expected.level, 256);
        EXPECT_EQ(cloud->variant, expected.cloud);
        // The VariantName text must agree with the variant value stored on the object.
        EXPECT_EQ(cloud->s(P::VariantName), expected.cloud == Variant::Cloud1 ? "Cloud1" : "Cloud2");
        EXPECT_EQ(cloud->position, expected.cloudAt);
        const LevelData::Object* wind = FindObject(*expected.level, 257);
        EXPECT_EQ(wind->s(P::WindX), expected.windX);
        EXPECT_EQ(wind->position, expected.windAt);
    }
}

TEST(LevelContentSpots, HeadquartersWalkersStoreTheirOwnKeyOrder) {
    // In both lists PositionX comes before PositionY, the reverse of the level 52 objects. Speed
    // sits between LinkTrigger and PositionX.
    const std::vector<PropertyName> withSpeed = {P::ImpostorCutsceneId, P::LinkHideTrigger, P::Layer, P::LinkPath,
                                                 P::LinkTrigger, P::Speed, P::PositionX, P::PositionY};
    const std::vector<PropertyName> withoutSpeed = {P::ImpostorCutsceneId, P::LinkHideTrigger, P::Layer, P::LinkPath,
                                                    P::LinkTrigger, P::PositionX, P::PositionY};
    for (int n = 55; n <= 58; ++n) {
        // Only levels 56 and 58 give their walkers a Speed key.
        const bool walks = n == 56 || n == 58;
        int walkers = 0;
        for (const LevelData::Object& object : NumberedLevel(n).objects) {
            if (object.type != C::RecruitImpostor) continue;
            ++walkers;
            EXPECT_EQ(Keys(object), walks ? withSpeed : withoutSpeed) << "level " << n << " object " << object.id;
            if (walks) {
                EXPECT_EQ(object.s(P::Speed), "40");
            }
        }
        // Each headquarters level holds exactly seven RecruitImpostor objects.
        EXPECT_EQ(walkers, 7) << "level " << n;
    }
}

TEST(LevelContentSpots, RoutesFollowTheirChains) {
    // A closed route, an open one that ends, and one that joins another.
    const struct {
        int level;
        std::vector<int32_t> chain;
        std::string_view last;
    } routes[] = {
        {36, {254, 255, 256, 257, 258, 259}, "254"},
        {37, {327, 328, 329, 331, 332, 333, 334}, "0"},
        {37, {335, 336, 337, 338}, "334"},
        {1, {208, 209, 210, 211}, "208"},
    };
    for (const auto& route : routes) {
        for (size_t k = 0; k < route.chain.size(); ++k) {
            // ASSERT stops the test if a chain member is missing, before its LinkNext is read.
            const LevelData::Object* mark = FindObject(NumberedLevel(route.level), route.chain[k]);
            ASSERT_NE(mark, nullptr);
            // std::to_string gives plain decimal, so the stored text must carry no padding or plus
            // sign.
            const std::string next = k + 1 < route.chain.size() ? std::to_string(route.chain[k + 1]) : std::string(route.last);
            EXPECT_EQ(mark->s(P::LinkNext), next) << "level " << route.level << " mark " << route.chain[k];
        }
    }
}
