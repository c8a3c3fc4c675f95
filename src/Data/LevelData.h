// Built-in levels: the level record with its placed objects and their
// key/text properties, the object kinds and property keys, the typed
// property readers, the pattern word reader and the accessors of the
// compiled-in levels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Common/Vector2.h"
#include "Data/Variants.h"

// The kinds of level object.
enum class Class : int32_t {
    Empty = 0,
    Unknown = 1,
    AirStrike = 2,
    Alien = 3,
    AmbientSound = 4,
    Barrel = 5,
    Barrier = 6,
    Brain = 7,
    Building = 8,
    Bulb = 9,
    Car = 10,
    CheckpointMark = 11,
    Cloud = 12,
    CutscenePlaybackActor = 13,
    Decal = 14,
    DestroyGoldenSaucer = 15,
    Enemy = 16,
    EnemyGenerator = 17,
    FloatingObject = 18,
    FurBall = 19,
    KillAllEnemy = 20,
    LaserTurret = 21,
    LevelMusicTheme = 22,
    LinkedMark = 23,
    Mark = 24,
    Mine = 25,
    PickupGrenades = 26,
    PickupHint = 27,
    PickupMoney = 28,
    PickupPortable = 29,
    PickupRankBoost = 30,
    PickupTimeFast = 31,
    PickupTimeSlow = 32,
    PlayerStartMark = 33,
    Raft = 34,
    Rainbow = 35,
    RecruitImpostor = 36,
    Board = 37,
    BoardPlaybackActor = 38,
    River = 39,
    RiverArea = 40,
    RiverMark = 41,
    Robot = 42,
    RuleCheckpoints = 43,
    RuleKillAllEnemy = 44,
    RuleLogicalAnd = 45,
    Saucer = 46,
    Sheep = 47,
    SheepPenMark = 48,
    SoundScapePlaybackActor = 49,
    Tank = 50,
    Teleport = 51,
    Terrain = 52,
    Thunderstorm = 53,
    TriggerCheckpoints = 54,
    TriggerDelay = 55,
    TriggerDelayRandom = 56,
    TriggerDestroyEnemyGenerators = 57,
    TriggerEnergy = 58,
    TriggerEnter = 59,
    TriggerKillAllEnemy = 60,
    TriggerLogicalAnd = 61,
    TriggerLogicalNot = 62,
    TriggerLogicalOr = 63,
    TriggerLose = 64,
    TriggerMoney = 65,
    TriggerPickup = 66,
    TriggerRemoveMines = 67,
    TriggerRunOverCount = 68,
    TriggerSheepAlive = 69,
    TriggerSheepInPen = 70,
    TriggerStayAlive = 71,
    TriggerSwitch = 72,
    TriggerTimeLimit = 73,
    TriggerWin = 74,
    WeatherEffectRain = 75,
    WeatherEffectSnow = 76,
    Wind = 77,
};

constexpr int ClassCount = 78;

// The enumerator's name of a kind; "?" for values outside 0 to 77.
std::string_view ClassName(Class type);

// Property keys of level objects. Keys 12 to 53 are links: their text is
// the id of another object of the same level (0 or less: none).
enum class PropertyName : int32_t {
    Amount = 1,
    ImpostorCutsceneId = 2,
    CutsceneName = 3,
    Delay = 4,
    Energy = 5,
    Golden = 6,
    Height = 7,
    ImpostorExtra = 8,
    FlashInterval = 9,
    IsObjective = 10,
    Layer = 11,
    LinkWatchedActor = 12,
    LinkBoard = 13,
    LinkFirstCheckpoint = 14,
    LinkChild0 = 15,
    LinkChild1 = 16,
    LinkChild2 = 17,
    LinkChild3 = 18,
    LinkChild4 = 19,
    LinkChild5 = 20,
    LinkChild6 = 21,
    LinkChild7 = 22,
    LinkChild8 = 23,
    LinkChild9 = 24,
    LinkConnection0 = 25,
    LinkConnection1 = 26,
    LinkConnection2 = 27,
    LinkConnection3 = 28,
    LinkHideTrigger = 29,
    LinkSaucerExtra = 30,
    LinkRiverStart = 31,
    LinkNext = 32,
    LinkPath = 33,
    LinkSpawnPath = 34,
    LinkPen = 35,
    LinkPickup = 36,
    LinkRespawnArea = 37,
    LinkScrapArea = 38,
    LinkHost = 39,
    LinkSpawnMark = 40,
    LinkDestination = 41,
    LinkTarget0 = 42,
    LinkTarget1 = 43,
    LinkTarget2 = 44,
    LinkTarget3 = 45,
    LinkTarget4 = 46,
    LinkTarget5 = 47,
    LinkTarget6 = 48,
    LinkTarget7 = 49,
    LinkTarget8 = 50,
    LinkTarget9 = 51,
    LinkTrigger = 52,
    LinkVehicle = 53,
    Loop = 54,
    BatteryEmpty = 55,
    MaxDelay = 56,
    MinDelay = 57,
    SheepCount = 58,
    Fearless = 59,
    ObjectiveText = 60,
    Lit = 61,
    Alpha = 62,
    Pattern = 63,
    Pattern0 = 64,
    Pattern1 = 65,
    Pattern2 = 66,
    Pattern3 = 67,
    Pattern4 = 68,
    Pattern5 = 69,
    Pattern6 = 70,
    Pattern7 = 71,
    Pattern8 = 72,
    Pattern9 = 73,
    SheepExtra = 74,
    RecruitCutsceneId = 75,
    Persistent = 76,
    HintExtra = 77,
    RunOverCount = 78,
    SoundName = 79,
    Speed = 80,
    TimeLimit = 81,
    Blue = 82,
    InitialState = 83,
    VariantName = 84,
    WindX = 85,
    WindY = 86,
    Width = 87,
    PositionX = 88,
    PositionY = 89,
    Altitude = 90,
};

constexpr PropertyName FirstLinkProperty = PropertyName::LinkWatchedActor;
constexpr PropertyName LastLinkProperty = PropertyName::LinkVehicle;

// True for the keys whose text is the id of another object.
constexpr bool IsLinkProperty(PropertyName name) {
    return name >= FirstLinkProperty && name <= LastLinkProperty;
}

// One built-in level. Property values view constant program text, so a
// copy of a level shares them safely; everything else is copied deeply.
struct LevelData {
    struct Property {
        PropertyName name{};
        // The text exactly as the designer wrote it; the reader converts it.
        std::string_view value;
    };

    struct Object {
        Class type = Class::Empty;
        int32_t id = 0;  // positive and unique within its level
        Vector2 position;
        uint32_t layer = 0;  // editor layer 1 to 4
        Variant variant = Variant::None;
        std::vector<Property> properties;

        // The first property with this key, or null.
        const Property* find(PropertyName name) const;

        // Float reader: the fallback when the key is absent; a text that does
        // not start with a number reads 0. Leading white space is skipped; a
        // number beyond the range of float reads as the largest float of its
        // sign, one too small as 0.
        float f(PropertyName name, float fallback) const;
        // Integer reader: optional minus sign and decimal digits from the
        // start of the text; the fallback when absent or unparsable; a
        // number beyond 32 bits reads as the nearest 32-bit value. Links are
        // read with it.
        int32_t i(PropertyName name, int32_t fallback = 0) const;
        // Boolean reader: true only for the exact texts "true" and "1".
        bool b(PropertyName name) const;
        // Text reader: the text, or an empty text when absent.
        std::string_view s(PropertyName name) const;
    };

    std::string fileName;  // with the extension, e.g. "grass-tutorial.xml"
    std::string title;
    bool mineDetector = false;
    int32_t grenades = 0;
    IVector2 size;      // in tiles
    IVector2 tileSize;  // in pixels
    Vector2 playableSize;
    std::vector<uint16_t> tiles;  // tileset1 index per tile, row by row
    std::vector<Object> objects;  // in stored order
};

// Number texts of level properties, whole texts or single words of a
// pattern ("spawn Alien 3 1.5", "pic 10, delay 1000"). Both read only
// within the view and never overflow.
//
// An optional minus sign and decimal digits from the start of the view; a
// number beyond 32 bits saturates to INT32_MIN or INT32_MAX; nothing when
// the view does not start with a number.
std::optional<int32_t> ParsePropertyInt(std::string_view text);
// The longest number at the start of the view after white space and one
// optional sign, as strtof reads it; 0 when there is none, and for
// infinities and NaNs; a number beyond the range of float saturates to the
// largest float of its sign, one too small in magnitude reads 0.
float ParsePropertyFloat(std::string_view text);

// Reads the words of a pattern one at a time: the runs of characters
// between spaces and commas.
class WordReader {
public:
    explicit WordReader(std::string_view text_) : text(text_) {}

    // Skips separators; true when the text ends there.
    bool done();
    // Skips separators and reads the word up to the next one or the end;
    // past the last word, the empty word.
    std::string_view next();

private:
    std::string_view text;
    size_t at = 0;

    void skipSeparators();
};

// The number of built-in campaign levels (58).
int getLevelDataCount();
// Level index + 1 for 0 to 57; any other index gives the first level.
const LevelData& getLevelData(int index);
// The small level that "--test" loads.
const LevelData& getTestLevelData();

// The built-in levels, each defined in its own source file and built by
// static initialisation before the program's entry.
extern const LevelData testLevelData;
extern const LevelData levelData_01;
extern const LevelData levelData_02;
extern const LevelData levelData_03;
extern const LevelData levelData_04;
extern const LevelData levelData_05;
extern const LevelData levelData_06;
extern const LevelData levelData_07;
extern const LevelData levelData_08;
extern const LevelData levelData_09;
extern const LevelData levelData_10;
extern const LevelData levelData_11;
extern const LevelData levelData_12;
extern const LevelData levelData_13;
extern const LevelData levelData_14;
extern const LevelData levelData_15;
extern const LevelData levelData_16;
extern const LevelData levelData_17;
extern const LevelData levelData_18;
extern const LevelData levelData_19;
extern const LevelData levelData_20;
extern const LevelData levelData_21;
extern const LevelData levelData_22;
extern const LevelData levelData_23;
extern const LevelData levelData_24;
extern const LevelData levelData_25;
extern const LevelData levelData_26;
extern const LevelData levelData_27;
extern const LevelData levelData_28;
extern const LevelData levelData_29;
extern const LevelData levelData_30;
extern const LevelData levelData_31;
extern const LevelData levelData_32;
extern const LevelData levelData_33;
extern const LevelData levelData_34;
extern const LevelData levelData_35;
extern const LevelData levelData_36;
extern const LevelData levelData_37;
extern const LevelData levelData_38;
extern const LevelData levelData_39;
extern const LevelData levelData_40;
extern const LevelData levelData_41;
extern const LevelData levelData_42;
extern const LevelData levelData_43;
extern const LevelData levelData_44;
extern const LevelData levelData_45;
extern const LevelData levelData_46;
extern const LevelData levelData_47;
extern const LevelData levelData_48;
extern const LevelData levelData_49;
extern const LevelData levelData_50;
extern const LevelData levelData_51;
extern const LevelData levelData_52;
extern const LevelData levelData_53;
extern const LevelData levelData_54;
extern const LevelData levelData_55;
extern const LevelData levelData_56;
extern const LevelData levelData_57;
extern const LevelData levelData_58;
