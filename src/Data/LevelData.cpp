/*
 * Looks up the names of object kinds, turns property texts into numbers, splits pattern texts into
 * words and maps level indices onto the compiled-in level records. The Object readers f, i, b and
 * s each go through find, which returns the first property with the key, and then pass its text to
 * ParsePropertyFloat, ParsePropertyInt or plain text comparisons. Both number parsers use
 * std::from_chars strictly within the view's bounds. They turn out-of-range results into saturated
 * values, and for floats TooLarge decides whether the result is the largest value or zero.
 */
#include "Data/LevelData.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

// Each entry's position is its enumerator's value, because ClassName indexes the array directly.
// Entries must stay in the same order as the Class enum.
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

// These are the six C-locale white-space characters, tested directly so the result does not depend
// on the current locale.
constexpr bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::string_view ClassName(Class type) {
    // Converting to unsigned turns any negative Class value into a huge index, so the single bound
    // check below also sends negatives to "?".
    const auto index = static_cast<uint32_t>(type);
    if (index >= classNames.size()) return "?";
    return classNames[index];
}

// ============================================================ NUMBER TEXTS
// Property texts are views into constant text, not terminated strings:
// every parse stays within the view, and a number too large for its type
// reads as the nearest value the type holds.

namespace {

// A number that from_chars found but could not hold (the unsigned text of
// its digits, point and exponent): did it ask for a value too large (true)
// or too small (false) in magnitude? Decided by its decimal order, the power
// of ten of its first significant digit.
bool TooLarge(const char* first, const char* last)
{
    // Worked examples: "123.4" gives 3 integer digits and order 2, while "0.004" gives 2 leading
    // fraction zeros and order -3.
    int64_t integerDigits = 0;         // from the first significant one
    int64_t leadingFractionZeros = 0;  // zeros after the point before it
    bool significant = false;
    bool afterPoint = false;
    const char* c = first;
    for (; c != last && *c != 'e' && *c != 'E'; ++c) {
        if (*c == '.') {
            afterPoint = true;
        } else if (!afterPoint) {
            if (significant || *c != '0') {
                significant = true;
                ++integerDigits;
            }
        } else if (!significant) {
            if (*c == '0') {
                ++leadingFractionZeros;
            } else {
                significant = true;
            }
        }
    }
    if (!significant) {
        return false;
    }
    // The order is the power of ten of the first significant digit. For example, "1e50" has order
    // 0 + 50 = 50, which is too large, and "0.01e-50" has order -2 - 50 = -52, which is too small.
    int64_t order = integerDigits > 0 ? integerDigits - 1 : -(leadingFractionZeros + 1);
    if (c != last) {
        int64_t exponent = 0;
        const char* e = c + 1;
        if (e != last && *e == '+') ++e;
        const auto parsed = std::from_chars(e, last, exponent, 10);
        if (parsed.ec == std::errc::result_out_of_range) {
            // An exponent that does not fit in 64 bits dominates everything else, so only its sign
            // decides. The exponent was parsed, so e points at a real character here.
            return *e != '-';
        }
        // Far beyond the range of float either way; kept small enough to add.
        order += std::clamp<int64_t>(exponent, -100000, 100000);
    }
    // Order 0 or below can only have failed by being too small, since float easily holds every
    // number below 10.
    return order > 0;
}

} // namespace

std::optional<int32_t> ParsePropertyInt(std::string_view text)
{
    int32_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars accepts no leading space and no plus sign, so " 5" and "+5" give nullopt.
    // Trailing text is ignored, so "12abc" reads 12.
    const auto result = std::from_chars(first, last, value, 10);
    if (result.ec == std::errc::result_out_of_range) {
        // On overflow the digits were read, so the first character is the sign when there is one.
        // "-3000000000" gives INT32_MIN and "3000000000" gives INT32_MAX.
        const bool negative = !text.empty() && text.front() == '-';
        return negative ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
    }
    if (result.ec != std::errc()) {
        return std::nullopt;
    }
    return value;
}

float ParsePropertyFloat(std::string_view text)
{
    size_t start = 0;
    while (start < text.size() && IsSpace(text[start])) ++start;
    // The plus sign and the leading white space are removed by hand because from_chars accepts
    // neither.
    if (start < text.size() && text[start] == '+') {
        ++start;
        // from_chars takes a minus itself; after a plus only digits may follow.
        if (start < text.size() && text[start] == '-') return 0.0f;
    }
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    float value = 0.0f;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars reported out of range, so it consumed at least one character and first can be
        // read. Only the unsigned digits up to result.ptr go to TooLarge.
        const bool negative = *first == '-';
        const char* digits = negative ? first + 1 : first;
        // A negative number that is too small comes back as -0.0f, not +0.0f.
        const float magnitude = TooLarge(digits, result.ptr) ? std::numeric_limits<float>::max() : 0.0f;
        return negative ? -magnitude : magnitude;
    }
    // Infinities and NaNs read 0, so one bad text cannot poison the
    // arithmetic of an actor.
    if (result.ec != std::errc() || !std::isfinite(value)) return 0.0f;
    return value;
}

bool WordReader::done()
{
    // Separators are skipped first, so a text of only spaces and commas counts as done. Calling
    // next after this does not repeat the skip.
    skipSeparators();
    return at >= text.size();
}

std::string_view WordReader::next()
{
    skipSeparators();
    const size_t begin = at;
    // Runs of separators collapse: "pic 10, delay 1000" reads "pic", "10", "delay", "1000".
    while (at < text.size() && text[at] != ' ' && text[at] != ',') {
        ++at;
    }
    // At the end, begin equals the size, so substr returns an empty view instead of throwing.
    return text.substr(begin, at - begin);
}

void WordReader::skipSeparators()
{
    while (at < text.size() && (text[at] == ' ' || text[at] == ',')) {
        ++at;
    }
}

const LevelData::Property* LevelData::Object::find(PropertyName name) const {
    // The search is linear and the first match wins, so a repeated key is shadowed by its earlier
    // entry.
    for (const Property& property : properties) {
        if (property.name == name) return &property;
    }
    return nullptr;
}

float LevelData::Object::f(PropertyName name, float fallback) const {
    const Property* property = find(name);
    if (property == nullptr) return fallback;
    // A key that is present but holds a non-number reads 0 here, not the fallback, unlike i.
    return ParsePropertyFloat(property->value);
}

int32_t LevelData::Object::i(PropertyName name, int32_t fallback) const {
    const Property* property = find(name);
    if (property == nullptr) return fallback;
    // A text that does not start with a number falls back, while overflow saturates instead of
    // falling back.
    return ParsePropertyInt(property->value).value_or(fallback);
}

bool LevelData::Object::b(PropertyName name) const {
    const Property* property = find(name);
    if (property == nullptr) return false;
    // The comparison is case sensitive: "True", "yes" and " 1" all read false.
    return property->value == "true" || property->value == "1";
}

std::string_view LevelData::Object::s(PropertyName name) const {
    const Property* property = find(name);
    // An absent key and a key with an empty value both return an empty view and cannot be told
    // apart.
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
// Together with levelData_01 these make the 58 levels that getLevelDataCount reports, so the count
// and this table must change together.
static_assert(std::size(otherLevels) == 57);

}  // namespace

int getLevelDataCount() {
    return 58;
}

const LevelData& getLevelData(int index) {
    // Index 1 maps to otherLevels[0], which is level 2. Index 0, negative indices and indices
    // above 57 all give level 1.
    if (index >= 1 && index <= static_cast<int>(std::size(otherLevels))) return *otherLevels[index - 1];
    return levelData_01;
}

const LevelData& getTestLevelData() {
    return testLevelData;
}
