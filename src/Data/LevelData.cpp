#include "Data/LevelData.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace {

constexpr std::array<std::string_view, ClassCount> classNames = {
    "Empty",
    "Unknown",
    "AirStrike",
    "Alien",
    "AmbientSound",
    "Barrel",
    "Barrier",
    "Brain",
    "Building",
    "Bulb",
    "Car",
    "CheckpointMark",
    "Cloud",
    "CutscenePlaybackActor",
    "Decal",
    "DestroyGoldenSaucer",
    "Enemy",
    "EnemyGenerator",
    "FloatingObject",
    "FurBall",
    "KillAllEnemy",
    "LaserTurret",
    "LevelMusicTheme",
    "LinkedMark",
    "Mark",
    "Mine",
    "PickupGrenades",
    "PickupHint",
    "PickupMoney",
    "PickupPortable",
    "PickupRankBoost",
    "PickupTimeFast",
    "PickupTimeSlow",
    "PlayerStartMark",
    "Raft",
    "Rainbow",
    "RecruitImpostor",
    "Board",
    "BoardPlaybackActor",
    "River",
    "RiverArea",
    "RiverMark",
    "Robot",
    "RuleCheckpoints",
    "RuleKillAllEnemy",
    "RuleLogicalAnd",
    "Saucer",
    "Sheep",
    "SheepPenMark",
    "SoundScapePlaybackActor",
    "Tank",
    "Teleport",
    "Terrain",
    "Thunderstorm",
    "TriggerCheckpoints",
    "TriggerDelay",
    "TriggerDelayRandom",
    "TriggerDestroyEnemyGenerators",
    "TriggerEnergy",
    "TriggerEnter",
    "TriggerKillAllEnemy",
    "TriggerLogicalAnd",
    "TriggerLogicalNot",
    "TriggerLogicalOr",
    "TriggerLose",
    "TriggerMoney",
    "TriggerPickup",
    "TriggerRemoveMines",
    "TriggerRunOverCount",
    "TriggerSheepAlive",
    "TriggerSheepInPen",
    "TriggerStayAlive",
    "TriggerSwitch",
    "TriggerTimeLimit",
    "TriggerWin",
    "WeatherEffectRain",
    "WeatherEffectSnow",
    "Wind",
};

constexpr bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads the longest number at the start of the text after any white space
// and one optional sign, as the C library's strtof does; 0 when there is
// none. Numbers beyond the range of float, infinities and NaNs also read 0,
// so one bad text cannot poison the arithmetic of an actor.
float ParseFloatPrefix(std::string_view text) {
    size_t start = 0;
    while (start < text.size() && IsSpace(text[start])) ++start;
    if (start < text.size() && text[start] == '+') {
        ++start;
        // from_chars takes a minus itself; after a plus only digits may follow.
        if (start < text.size() && text[start] == '-') return 0.0f;
    }
    float value = 0.0f;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec != std::errc() || !std::isfinite(value)) return 0.0f;
    return value;
}

}  // namespace

std::string_view ClassName(Class type) {
    const auto index = static_cast<uint32_t>(type);
    if (index >= classNames.size()) return "?";
    return classNames[index];
}

const LevelData::Property* LevelData::Object::find(PropertyName name) const {
    for (const Property& property : properties) {
        if (property.name == name) return &property;
    }
    return nullptr;
}

float LevelData::Object::f(PropertyName name, float fallback) const {
    const Property* property = find(name);
    if (property == nullptr) return fallback;
    return ParseFloatPrefix(property->value);
}

int32_t LevelData::Object::i(PropertyName name, int32_t fallback) const {
    const Property* property = find(name);
    if (property == nullptr) return fallback;
    const std::string_view text = property->value;
    int32_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    if (result.ec != std::errc()) return fallback;
    return value;
}

bool LevelData::Object::b(PropertyName name) const {
    const Property* property = find(name);
    if (property == nullptr) return false;
    return property->value == "true" || property->value == "1";
}

std::string_view LevelData::Object::s(PropertyName name) const {
    const Property* property = find(name);
    if (property == nullptr) return {};
    return property->value;
}

namespace {

// Levels 2 to 58 by index - 1; index 0 and every index out of range give level 1.
const LevelData* const otherLevels[] = {
    &levelData_02, &levelData_03, &levelData_04, &levelData_05, &levelData_06, &levelData_07,
    &levelData_08, &levelData_09, &levelData_10, &levelData_11, &levelData_12, &levelData_13,
    &levelData_14, &levelData_15, &levelData_16, &levelData_17, &levelData_18, &levelData_19,
    &levelData_20, &levelData_21, &levelData_22, &levelData_23, &levelData_24, &levelData_25,
    &levelData_26, &levelData_27, &levelData_28, &levelData_29, &levelData_30, &levelData_31,
    &levelData_32, &levelData_33, &levelData_34, &levelData_35, &levelData_36, &levelData_37,
    &levelData_38, &levelData_39, &levelData_40, &levelData_41, &levelData_42, &levelData_43,
    &levelData_44, &levelData_45, &levelData_46, &levelData_47, &levelData_48, &levelData_49,
    &levelData_50, &levelData_51, &levelData_52, &levelData_53, &levelData_54, &levelData_55,
    &levelData_56, &levelData_57, &levelData_58,
};
static_assert(std::size(otherLevels) == 57);

}  // namespace

int getLevelDataCount() {
    return 58;
}

const LevelData& getLevelData(int index) {
    if (index >= 1 && index <= static_cast<int>(std::size(otherLevels))) return *otherLevels[index - 1];
    return levelData_01;
}

const LevelData& getTestLevelData() {
    return testLevelData;
}
