/*
 * Unit tests for the LevelData helpers: the class names, the numbering of PropertyName and
 * IsLinkProperty, the readers that turn property texts into floats, integers, booleans and text,
 * and ParsePropertyInt and ParsePropertyFloat on string views. They also cover copying a level,
 * mapping indexes through getLevelData, and the contents of the built-in test level. Reader cases
 * build a throwaway object with ObjectWith holding only the properties the case needs, then read
 * one key back.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "Data/LevelData.h"

namespace {

using P = PropertyName;

// Builds a Mark object with id 7 whose property list is exactly the given list. Order and
// duplicates are kept, and every other field keeps its default.
LevelData::Object ObjectWith(std::initializer_list<LevelData::Property> properties) {
    LevelData::Object object;
    object.type = Class::Mark;
    object.id = 7;
    object.properties = properties;
    return object;
}

// The names are listed in enumerator order, so names[v] belongs to the value v.
TEST(ClassName, NamesEveryKindAsItsEnumerator) {
    constexpr std::string_view names[] = {
        "Empty", "Unknown", "AirStrike", "Alien", "AmbientSound", "Barrel", "Barrier", "Brain", "Building",
        "Bulb", "Car", "CheckpointMark", "Cloud", "CutscenePlaybackActor", "Decal", "DestroyGoldenSaucer",
        "Enemy", "EnemyGenerator", "FloatingObject", "FurBall", "KillAllEnemy", "LaserTurret",
        "LevelMusicTheme", "LinkedMark", "Mark", "Mine", "PickupGrenades", "PickupHint", "PickupMoney",
        "PickupPortable", "PickupRankBoost", "PickupTimeFast", "PickupTimeSlow", "PlayerStartMark", "Raft",
        "Rainbow", "RecruitImpostor", "Board", "BoardPlaybackActor", "River", "RiverArea", "RiverMark",
        "Robot", "RuleCheckpoints", "RuleKillAllEnemy", "RuleLogicalAnd", "Saucer", "Sheep", "SheepPenMark",
        "SoundScapePlaybackActor", "Tank", "Teleport", "Terrain", "Thunderstorm", "TriggerCheckpoints",
        "TriggerDelay", "TriggerDelayRandom", "TriggerDestroyEnemyGenerators", "TriggerEnergy",
        "TriggerEnter", "TriggerKillAllEnemy", "TriggerLogicalAnd", "TriggerLogicalNot", "TriggerLogicalOr",
        "TriggerLose", "TriggerMoney", "TriggerPickup", "TriggerRemoveMines", "TriggerRunOverCount",
        "TriggerSheepAlive", "TriggerSheepInPen", "TriggerStayAlive", "TriggerSwitch", "TriggerTimeLimit",
        "TriggerWin", "WeatherEffectRain", "WeatherEffectSnow", "Wind",
    };
    // Tying the table's length to ClassCount at compile time means a Class added without a name
    // here stops the build.
    static_assert(std::size(names) == ClassCount);
    for (int value = 0; value < ClassCount; ++value) {
        EXPECT_EQ(ClassName(static_cast<Class>(value)), names[value]) << "value " << value;
    }
    EXPECT_EQ(ClassName(Class::TriggerWin), "TriggerWin");
    // TriggerWin is 74 and Wind, the last enumerator, is 77, so ClassCount must be 78 for the
    // static_assert above to hold.
    EXPECT_EQ(static_cast<int>(Class::TriggerWin), 74);
    EXPECT_EQ(static_cast<int>(Class::Wind), 77);
}

TEST(ClassName, ValuesOutsideTheEnumerationAreQuestionMarks) {
    // 78 is the first value past Wind. Huge, negative and extreme values are expected to give "?"
    // as well.
    for (const int value : {78, 79, 1000, INT_MAX, -1, INT_MIN}) {
        EXPECT_EQ(ClassName(static_cast<Class>(value)), "?") << "value " << value;
    }
}

// Key numbers are pinned because other tests reach slot keys by arithmetic on them. Link keys run
// from 12 to 53: Layer at 11 sits just below the range, and LinkTarget9 at 51 leaves two more link
// keys after it.
TEST(PropertyName, KeysKeepTheirNumbersAndLinksSpan12To53) {
    EXPECT_EQ(static_cast<int>(P::Amount), 1);
    EXPECT_EQ(static_cast<int>(P::Layer), 11);
    EXPECT_EQ(static_cast<int>(P::LinkChild9), 24);
    EXPECT_EQ(static_cast<int>(P::LinkConnection3), 28);
    EXPECT_EQ(static_cast<int>(P::LinkTarget0), 42);
    EXPECT_EQ(static_cast<int>(P::LinkTarget9), 51);
    EXPECT_EQ(static_cast<int>(P::Pattern9), 73);
    EXPECT_EQ(static_cast<int>(P::VariantName), 84);
    EXPECT_EQ(static_cast<int>(P::Altitude), 90);

    // Every key from 1 to 90 is checked, so IsLinkProperty must hold for exactly the 42 keys from
    // 12 to 53.
    for (int key = 1; key <= 90; ++key) {
        EXPECT_EQ(IsLinkProperty(static_cast<P>(key)), key >= 12 && key <= 53) << "key " << key;
    }
}

// The cases expect leading whitespace to be skipped and trailing text to be ignored. Text with no
// number, including "inf" and "nan", gives 0 rather than the fallback. Overflow clamps to plus or
// minus FLT_MAX, and underflow gives 0.
TEST(FloatReader, ConvertsTheLeadingNumberOfTheText) {
    struct Case {
        std::string_view text;
        float expected;
    };
    const Case cases[] = {
        {"2647.9995", 2647.9995f}, {" 12", 12.0f},   {"\t\n7.5", 7.5f}, {"-3.25", -3.25f},
        {"+2.5", 2.5f},            {"1.5xyz", 1.5f}, {"1e3", 1000.0f},  {"0", 0.0f},
        {".5", 0.5f},              {"abc", 0.0f},    {"", 0.0f},        {"+-1", 0.0f},
        {"- 1", 0.0f},             {"inf", 0.0f},     {"nan", 0.0f},
        // Beyond the range of float: saturated, or 0 when too small.
        {"1e999", FLT_MAX},        {"-1e999", -FLT_MAX}, {"+1e39", FLT_MAX}, {"1e-999", 0.0f},
        {"-1e-999", 0.0f},         {"340282356779733661637539395458142568448", FLT_MAX},
        {"0.00001e44", FLT_MAX},   {"1000000e35", FLT_MAX}, {"0.000001e-40", 0.0f}, {"-0.5e-45", 0.0f},
        {"0.000000000000000000000000000000000000000000000000001", 0.0f},
        {"100000000000000000000000000000000000000000000000000.5", FLT_MAX},
        {"1e99999999999999999999", FLT_MAX}, {"1e-99999999999999999999", 0.0f},
        {"5e9223372036854775807", FLT_MAX},
    };
    for (const Case& c : cases) {
        const LevelData::Object object = ObjectWith({{P::Delay, c.text}});
        // Every case stores the key, so the fallback 42 is never expected here; it appears only
        // when the key is absent.
        EXPECT_EQ(object.f(P::Delay, 42.0f), c.expected) << "text \"" << c.text << "\"";
    }
}

// The fallback is used only for a missing key. A present key whose text "abc" cannot be read gives
// 0, not 9.
TEST(FloatReader, AbsentKeyGivesTheFallbackButUnparsableTextGivesZero) {
    const LevelData::Object object = ObjectWith({{P::Energy, "abc"}});
    EXPECT_EQ(object.f(P::Alpha, 1.0f), 1.0f);
    EXPECT_EQ(object.f(P::FlashInterval, 3.5f), 3.5f);
    EXPECT_EQ(object.f(P::Energy, 9.0f), 0.0f);
}

// An optional '-' then decimal digits are read, stopping at the first non-digit, so "1.0" gives 1
// and "12abc" gives 12. A leading '+' or blank, or no digits at all, gives the fallback -77.
// Values beyond 32 bits clamp to INT32_MAX or INT32_MIN.
TEST(IntegerReader, ReadsAnOptionalMinusAndDecimalDigits) {
    struct Case {
        std::string_view text;
        int32_t expected;
    };
    constexpr int32_t fallback = -77;
    const Case cases[] = {
        {"1.0", 1},
        {"-3", -3},
        {"853", 853},
        {"12abc", 12},
        {"0", 0},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"+3", fallback},
        {" 3", fallback},
        {"abc", fallback},
        {"", fallback},
        {"-", fallback},
        // Beyond 32 bits: saturated.
        {"2147483648", INT32_MAX},
        {"99999999999", INT32_MAX},
        {"-2147483649", INT32_MIN},
        {"-99999999999999999999999", INT32_MIN},
    };
    for (const Case& c : cases) {
        const LevelData::Object object = ObjectWith({{P::LinkNext, c.text}});
        EXPECT_EQ(object.i(P::LinkNext, fallback), c.expected) << "text \"" << c.text << "\"";
    }
}

TEST(NumberTexts, ReadOnlyWithinTheView) {
    // Pattern words are views into a longer text: the digits after the end
    // of a view must not count. The backing texts are deliberately longer.
    const std::string_view pattern = "spawn Alien 12345, delay 2.75e3";
    // substr(12, 2) is "12". The view ends before "345", so it must read as 12 and not 12345.
    // substr(6, 5) is "Alien", which has no digits and gives nullopt.
    EXPECT_EQ(ParsePropertyInt(pattern.substr(12, 2)), 12);
    EXPECT_EQ(ParsePropertyInt(pattern.substr(12, 5)), 12345);
    EXPECT_EQ(ParsePropertyInt(pattern.substr(6, 5)), std::nullopt);
    // The two parsers treat an empty view differently: the integer parser gives nullopt and the
    // float parser gives 0.
    EXPECT_EQ(ParsePropertyInt(pattern.substr(12, 0)), std::nullopt);
    // substr(25, 3) is "2.7", four characters give "2.75", and the whole tail "2.75e3" gives 2750.
    EXPECT_EQ(ParsePropertyFloat(pattern.substr(25, 3)), 2.7f);
    EXPECT_EQ(ParsePropertyFloat(pattern.substr(25, 4)), 2.75f);
    EXPECT_EQ(ParsePropertyFloat(pattern.substr(25)), 2750.0f);
    EXPECT_EQ(ParsePropertyFloat(pattern.substr(25, 0)), 0.0f);
    // A view that ends in the middle of an overlong number saturates on
    // what it holds only.
    const std::string_view digits = "99999999999999";
    // Nine nines, 999999999, fit in 32 bits. Ten nines exceed INT32_MAX and clamp, even though the
    // backing text goes on for four more digits.
    EXPECT_EQ(ParsePropertyInt(digits.substr(0, 9)), 999999999);
    EXPECT_EQ(ParsePropertyInt(digits.substr(0, 10)), INT32_MAX);
    // The readers of an object read their texts the same way.
    const LevelData::Object object = ObjectWith({{P::Amount, pattern.substr(12, 2)}, {P::Delay, pattern.substr(25, 3)}});
    // The Amount text is the two-character view "12" and the Delay text is "2.7", so digits beyond
    // each view must be ignored here too.
    EXPECT_EQ(object.i(P::Amount), 12);
    EXPECT_EQ(object.f(P::Delay, 0.0f), 2.7f);
}

// The integer reader's fallback defaults to 0 when none is given, and an explicit 5 is returned
// for the absent key.
TEST(IntegerReader, AbsentKeyGivesTheFallbackOrZero) {
    const LevelData::Object object = ObjectWith({{P::Amount, "25"}});
    EXPECT_EQ(object.i(P::Amount), 25);
    EXPECT_EQ(object.i(P::SheepCount), 0);
    EXPECT_EQ(object.i(P::SheepCount, 5), 5);
}

// Only the exact texts "true" and "1" are expected to be true. Other capitalisations, surrounding
// blanks, "11" and "1.0" are all false, and so is an absent key.
TEST(BooleanReader, OnlyTrueAndOneAreTrue) {
    struct Case {
        std::string_view text;
        bool expected;
    };
    const Case cases[] = {
        {"true", true},   {"1", true},      {"True", false}, {"TRUE", false}, {"11", false},
        {"yes", false},   {"0", false},     {"", false},     {" true", false}, {"true ", false},
        {"1.0", false},   {"false", false},
    };
    for (const Case& c : cases) {
        const LevelData::Object object = ObjectWith({{P::Loop, c.text}});
        EXPECT_EQ(object.b(P::Loop), c.expected) << "text \"" << c.text << "\"";
    }
    EXPECT_FALSE(ObjectWith({}).b(P::Loop));
}

// An empty stored text and an absent key both read as "". Only find tells them apart, and the text
// is returned as stored, blanks included.
TEST(TextReader, GivesTheStoredTextOrAnEmptyOne) {
    const LevelData::Object object =
        ObjectWith({{P::SoundName, "cricket.wav"}, {P::ObjectiveText, ""}, {P::Pattern, "goto 1 "}});
    EXPECT_EQ(object.s(P::SoundName), "cricket.wav");
    EXPECT_EQ(object.s(P::Pattern), "goto 1 ");  // trailing blank kept
    EXPECT_EQ(object.s(P::ObjectiveText), "");
    EXPECT_NE(object.find(P::ObjectiveText), nullptr);  // present though empty
    EXPECT_EQ(object.s(P::CutsceneName), "");
    EXPECT_EQ(object.find(P::CutsceneName), nullptr);
}

// When a key repeats, each reader is expected to use its first entry in list order and ignore the
// later ones.
TEST(Readers, TheFirstPropertyOfAKeyWins) {
    const LevelData::Object object = ObjectWith({
        {P::Speed, "2"},
        {P::Amount, "5"},
        {P::Speed, "9"},
        {P::Lit, "true"},
        {P::Amount, "6"},
        {P::Lit, "false"},
        {P::SoundName, "a"},
        {P::SoundName, "b"},
    });
    EXPECT_EQ(object.f(P::Speed, 0.0f), 2.0f);
    EXPECT_EQ(object.i(P::Amount), 5);
    EXPECT_TRUE(object.b(P::Lit));
    EXPECT_EQ(object.s(P::SoundName), "a");
}

// Property values are string views, so the copy's first value points at the very same characters
// as the original's. The object and tile vectors and the title are the copy's own, so changing
// them leaves the original's 3 objects, one property, tile 0 and title unchanged.
TEST(LevelDataCopy, SharesPropertyTextsAndCopiesEverythingElse) {
    const LevelData& original = getTestLevelData();
    LevelData copy = original;
    ASSERT_EQ(copy.objects.size(), original.objects.size());
    const std::string_view originalValue = original.objects[0].properties[0].value;
    EXPECT_EQ(copy.objects[0].properties[0].value.data(), originalValue.data());

    copy.objects[0].properties.clear();
    copy.objects.pop_back();
    copy.tiles[0] = 27;
    copy.title = "changed";
    EXPECT_EQ(original.objects.size(), 3u);
    EXPECT_EQ(original.objects[0].properties.size(), 1u);
    EXPECT_EQ(original.tiles[0], 0);
    EXPECT_EQ(original.title, "Test level");
}

// Repeats the mapping check on its own, with the loop bound taken from getLevelDataCount rather
// than a fixed 58.
TEST(GetLevelData, IndexesTheLevelsInOrder) {
    const LevelData* const levels[] = {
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
    ASSERT_EQ(getLevelDataCount(), 58);
    ASSERT_EQ(std::size(levels), 58u);
    for (int index = 0; index < getLevelDataCount(); ++index) {
        EXPECT_EQ(&getLevelData(index), levels[index]) << "index " << index;
    }
}

TEST(GetLevelData, KnownLevelsSitAtTheirIndexes) {
    EXPECT_EQ(getLevelData(0).fileName, "snow-little-creatures.xml");
    EXPECT_EQ(getLevelData(18).fileName, "grass-2-18.xml");
    EXPECT_EQ(getLevelData(40).fileName, "menu.xml");
    EXPECT_EQ(getLevelData(57).fileName, "hq.xml");
}

// Even INT_MIN and INT_MAX are expected to fall back to the first level, like indexes just past
// either end.
TEST(GetLevelData, AnIndexOutOfRangeGivesTheFirstLevel) {
    for (const int index : {58, 59, -1, INT_MIN, INT_MAX}) {
        EXPECT_EQ(&getLevelData(index), &levelData_01) << "index " << index;
    }
}

// getTestLevelData is expected to return the testLevelData object itself, not a copy, as the
// address comparison shows.
TEST(TestLevel, HeaderFigures) {
    const LevelData& level = getTestLevelData();
    EXPECT_EQ(&level, &testLevelData);
    EXPECT_EQ(level.fileName, "test.xml");
    EXPECT_EQ(level.title, "Test level");
    EXPECT_TRUE(level.mineDetector);
    EXPECT_EQ(level.grenades, 9);
    // 9 tiles of 256 give 2304, so the playable area covers the whole grid in both directions.
    EXPECT_EQ(level.size, (IVector2{9, 9}));
    EXPECT_EQ(level.tileSize, (IVector2{256, 256}));
    EXPECT_EQ(level.playableSize, Vector2(2304.0f, 2304.0f));
}

// Tiles are stored row by row, so (x, y) is at index x + 9 * y. The roads take 4 + 4 tiles plus
// the curve, 9 in all, and the remaining 72 must each be tile 0, 1, 4 or 5.
TEST(TestLevel, AGrassFieldCrossedByARoad) {
    const LevelData& level = getTestLevelData();
    ASSERT_EQ(level.tiles.size(), 81u);
    const auto tile = [&](int x, int y) { return level.tiles[x + level.size.x * y]; };
    for (int y = 0; y < 4; ++y) EXPECT_EQ(tile(4, y), 9) << "row " << y;  // vertical road
    for (int x = 0; x < 4; ++x) EXPECT_EQ(tile(x, 4), 8) << "column " << x;  // horizontal road
    EXPECT_EQ(tile(4, 4), 7);                                                 // the curve joining them
    EXPECT_EQ(tile(8, 0), 1);
    EXPECT_EQ(tile(0, 8), 5);
    EXPECT_EQ(tile(8, 8), 0);
    int grass = 0;
    for (const uint16_t index : level.tiles) grass += index == 0 || index == 1 || index == 4 || index == 5;
    EXPECT_EQ(grass, 81 - 9);
}

// The test level has three objects with ids 1 to 3 in list order. The car and tank variants are
// compared as raw numbers.
TEST(TestLevel, OneStartACarAndATankAndNoTriggers) {
    const LevelData& level = getTestLevelData();
    ASSERT_EQ(level.objects.size(), 3u);

    const LevelData::Object& start = level.objects[0];
    EXPECT_EQ(start.type, Class::PlayerStartMark);
    EXPECT_EQ(start.id, 1);
    EXPECT_EQ(start.position, Vector2(1114.0f, 1114.0f));
    EXPECT_EQ(start.layer, 3u);
    EXPECT_EQ(start.variant, Variant::None);
    EXPECT_EQ(start.i(P::RecruitCutsceneId), 1);

    const LevelData::Object& car = level.objects[1];
    EXPECT_EQ(car.type, Class::Car);
    EXPECT_EQ(car.id, 2);
    EXPECT_EQ(car.position, Vector2(800.0f, 1152.0f));
    EXPECT_EQ(car.layer, 2u);
    EXPECT_EQ(static_cast<int>(car.variant), 131);
    EXPECT_FALSE(car.b(P::BatteryEmpty));
    // The stored text "0" is kept as "0" by the text reader, while the boolean reader gives false
    // for it.
    EXPECT_EQ(car.s(P::BatteryEmpty), "0");

    const LevelData::Object& tank = level.objects[2];
    EXPECT_EQ(tank.type, Class::Tank);
    EXPECT_EQ(tank.id, 3);
    EXPECT_EQ(tank.position, Vector2(1152.0f, 640.0f));
    EXPECT_EQ(tank.layer, 2u);
    EXPECT_EQ(static_cast<int>(tank.variant), 133);
    EXPECT_FALSE(tank.b(P::BatteryEmpty));

    for (const LevelData::Object& object : level.objects) {
        // Each object has exactly one property. PositionX is absent, so the float read returns its
        // fallback of 0, and no Layer key exists.
        EXPECT_EQ(object.properties.size(), 1u);
        // Unlike the campaign levels, no position or layer repeated as text.
        EXPECT_EQ(object.f(P::PositionX, 0.0f), 0.0f);
        EXPECT_EQ(object.find(P::Layer), nullptr);
    }
}

}  // namespace
