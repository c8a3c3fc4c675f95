/*
 * Builds a designer's report of a campaign from the built-in level records. CountObjects tallies
 * classes per level, and LevelReportNotes adds warnings: a missing start mark, missing win or lose
 * triggers, the saucer check and links to absent ids. The saucer check goes from SaucerNote
 * through TargetSaucers, Blasts and BlastReaches. LevelReport walks the campaign's items in order
 * and matches each to a record by file name. It writes a row per mission level, a line per scene
 * or unimported item, then the levels no item plays as a mission. No state is kept between calls.
 */
#include "Game/LevelReport.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <set>
#include <unordered_set>

#include <fmt/format.h>

#include "Common/Geometry.h"
#include "Data/Campaigns.h"
#include "Data/LevelData.h"
#include "Data/Variants.h"
#include "Game/GameGeometry.h"

namespace {

// A grenade's blast, which the saucer check measures every blast by.
constexpr float blastDamage = 2.0f;
// Distance from a blast's centre within which a saucer box counts as hit, used by BlastReaches
// with blastDamage.
constexpr float blastRadius = 100.0f;

struct Counts {
    int startMarks = 0;
    int generators = 0;
    int saucers = 0;
    int vehicles = 0;
    int teleports = 0;
    int mines = 0;
    int crates = 0;
};

Counts CountObjects(const LevelData& level)
{
    Counts c;
    for (const LevelData::Object& object : level.objects) {
        switch (object.type) {
        case Class::PlayerStartMark: ++c.startMarks; break;
        case Class::EnemyGenerator: ++c.generators; break;
        case Class::Saucer: ++c.saucers; break;
        // Cars and tanks share the one vehicles column.
        case Class::Car:
        case Class::Tank: ++c.vehicles; break;
        case Class::Teleport: ++c.teleports; break;
        case Class::Mine: ++c.mines; break;
        case Class::PickupGrenades: ++c.crates; break;
        default: break;
        }
    }
    return c;
}

bool Has(const LevelData& level, Class type)
{
    for (const LevelData::Object& object : level.objects)
        if (object.type == type) return true;
    return false;
}

const LevelData::Object* FindObject(const LevelData& level, int32_t id)
{
    for (const LevelData::Object& object : level.objects)
        if (object.id == id) return &object;
    return nullptr;
}

// A link's text as an object id: an optional minus sign, then digits (what
// follows them is ignored); nothing without digits or beyond 32 bits.
std::optional<int32_t> ReadLink(std::string_view text)
{
    size_t at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    if (negative) ++at;
    int64_t value = 0;
    bool digits = false;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        digits = true;
        value = value * 10 + (text[at] - '0');
        // The limit allows one past INT32_MAX so that "-2147483648" still reads as INT32_MIN,
        // while "2147483648" fails at the range check below; stopping here also keeps the int64
        // accumulation from overflowing on long digit runs.
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
    }
    // Text such as "-" or "abc" has no digits; "12abc" reads as 12 and "-7x" as -7.
    if (!digits) return std::nullopt;
    if (negative) value = -value;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

int CountUnresolvedLinks(const LevelData& level)
{
    int count = 0;
    for (const LevelData::Object& object : level.objects) {
        for (const LevelData::Property& property : object.properties) {
            if (!IsLinkProperty(property.name)) continue;
            const std::optional<int32_t> id = ReadLink(property.value);
            // Only positive ids count, so a link of 0, a negative id or unreadable text is never
            // reported as unresolved.
            if (id && *id > 0 && FindObject(level, *id) == nullptr) ++count;
        }
    }
    return count;
}

// The saucers the level's enemy generators are hosted by, golden ones left
// out: the saucers a "destroy the generators" objective needs destroyed.
std::vector<const LevelData::Object*> TargetSaucers(const LevelData& level)
{
    std::vector<const LevelData::Object*> saucers;
    for (const LevelData::Object& object : level.objects) {
        if (object.type != Class::EnemyGenerator) continue;
        // A generator with no host link, an unreadable link, a host that is not a saucer, or a
        // golden saucer adds nothing; two generators on one saucer list it twice, which the reach
        // check tolerates.
        const LevelData::Property* host = object.find(PropertyName::LinkHost);
        const std::optional<int32_t> id = host ? ReadLink(host->value) : std::nullopt;
        const LevelData::Object* saucer = id ? FindObject(level, *id) : nullptr;
        if (saucer && saucer->type == Class::Saucer && !saucer->b(PropertyName::Golden))
            saucers.push_back(saucer);
    }
    return saucers;
}

// Where blasts go off without the squad's grenades: air strikes at their
// targets, barrels and mines.
std::vector<Vector2> Blasts(const LevelData& level)
{
    std::vector<Vector2> blasts;
    for (const LevelData::Object& object : level.objects) {
        if (object.type == Class::AirStrike) {
            // The ten links are the ten consecutive PropertyName values starting at LinkTarget0;
            // each that names an existing object adds a blast at that object's position.
            for (int n = 0; n < 10; ++n) {
                const auto name = static_cast<PropertyName>(static_cast<int>(PropertyName::LinkTarget0) + n);
                const LevelData::Property* link = object.find(name);
                const std::optional<int32_t> id = link ? ReadLink(link->value) : std::nullopt;
                if (const LevelData::Object* target = id ? FindObject(level, *id) : nullptr)
                    blasts.push_back(target->position);
            }
        } else if (object.type == Class::Barrel || object.type == Class::Mine) {
            blasts.push_back(object.position);
        }
    }
    return blasts;
}

bool BlastReaches(Vector2 blast, const LevelData::Object& saucer)
{
    // A saucer whose Energy exceeds one blast's damage is never counted as reached: Energy 3 gives
    // false, Energy 2 goes on to the box test, and a saucer without Energy reads 0 and always
    // does.
    if (blastDamage < saucer.f(PropertyName::Energy, 0.0f)) return false;
    // The saucer variant's boxes are relative, so each is moved to the saucer's position; a blast
    // touching any one box is enough.
    for (Box box : VariantBoxes(Variant::Saucer)) {
        box.x += saucer.position.x;
        box.y += saucer.position.y;
        if (GameGeometry::CircleIntersectingBox(blast.x, blast.y, blastRadius, box)) return true;
    }
    return false;
}

// The saucer note, or nothing when the check does not apply.
std::optional<std::string> SaucerNote(const LevelData& level, const Counts& counts)
{
    // The check applies only to levels with no grenade crate and a destroy-generators trigger; a
    // level whose generators host no listed saucer is left out too.
    if (counts.crates > 0 || !Has(level, Class::TriggerDestroyEnemyGenerators)) return std::nullopt;
    const std::vector<const LevelData::Object*> saucers = TargetSaucers(level);
    if (saucers.empty()) return std::nullopt;
    // Any vehicle settles it before blasts are looked at.
    if (counts.vehicles > 0) return "no crate, a vehicle can be driven at the saucers";
    const std::vector<Vector2> blasts = Blasts(level);
    // With no blasts allReached starts false, giving the warning; otherwise every saucer needs at
    // least one blast in reach, and one saucer out of reach turns the result to the warning.
    bool allReached = !blasts.empty();
    for (const LevelData::Object* saucer : saucers) {
        bool reached = false;
        for (const Vector2 blast : blasts) reached = reached || BlastReaches(blast, *saucer);
        allReached = allReached && reached;
    }
    return allReached ? "no crate, blasts reach the saucers" : "NO CRATE AND NO BLAST IN REACH";
}

std::string Join(const std::vector<std::string>& parts)
{
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) text += ", ";
        text += part;
    }
    return text;
}

int FindLevelFile(std::string_view name)
{
    // Campaign items name levels without the extension; the first record whose file name matches
    // wins, and -1 means none.
    const std::string fileName = std::string(name) + ".xml";
    for (int i = 0; i < getLevelDataCount(); ++i)
        if (getLevelData(i).fileName == fileName) return i;
    return -1;
}

} // namespace

std::vector<std::string> LevelReportNotes(const LevelData& level)
{
    const Counts counts = CountObjects(level);
    std::vector<std::string> notes;
    if (counts.startMarks == 0) notes.emplace_back("NO START MARK");
    if (!Has(level, Class::TriggerWin)) notes.emplace_back("NO WIN");
    if (!Has(level, Class::TriggerLose)) notes.emplace_back("NO LOSE");
    if (std::optional<std::string> note = SaucerNote(level, counts)) notes.push_back(*note);
    if (const int n = CountUnresolvedLinks(level); n > 0)
        notes.push_back(fmt::format("{} unresolved link{}", n, n == 1 ? "" : "s"));
    return notes;
}

std::vector<std::string> LevelReport(std::string_view campaignName)
{
    std::vector<std::string> lines;
    const Campaign* campaign = FindCampaign(campaignName);
    if (!campaign) {
        lines.push_back(fmt::format("level report: no campaign named '{}'", campaignName));
        return lines;
    }
    int scenes = 0;
    // Missions are every item that is not a scene, including items whose level is not imported, so
    // the header's level count can exceed the rows shown.
    for (const CampaignItem& item : campaign->items) scenes += item.scene ? 1 : 0;
    const int missions = static_cast<int>(campaign->items.size()) - scenes;
    lines.push_back(fmt::format("level report: campaign '{}' plays {} levels and {} scenes, of {} levels imported",
                                campaignName, missions, scenes, getLevelDataCount()));
    lines.emplace_back("  #  file                               title                     import  sqd  gen  sau  "
                       "veh  tele  mine  crate  notes");

    std::set<int> playedAsMission;
    std::set<int> playedAsScene;
    int row = 0;
    for (const CampaignItem& item : campaign->items) {
        const int index = FindLevelFile(item.level);
        // An unimported item prints without a row number and does not advance the row count.
        if (index < 0) {
            lines.push_back(fmt::format("      {:<33}  NOT IMPORTED", item.level));
            continue;
        }
        const LevelData& level = getLevelData(index);
        if (item.scene) {
            playedAsScene.insert(index);
            lines.push_back(fmt::format("      {:<33}  scene '{}'{}", level.fileName, item.cutscene,
                                        item.opening ? ", opening" : ""));
            continue;
        }
        playedAsMission.insert(index);
        // Row numbers count only mission rows, so scene and unimported lines leave no gaps.
        ++row;
        const Counts c = CountObjects(level);
        // No start mark shows "-" rather than 0; the "NO START MARK" note repeats it.
        const std::string squads = c.startMarks == 0 ? "-" : std::to_string(c.startMarks);
        // The import column is the level's index among the built-in records, the same index
        // FindLevelFile returns.
        lines.push_back(fmt::format(" {:2}  {:<33}  {:<24}  {:>6}  {:>3}  {:>3}  {:>3}  {:>3}  {:>4}  {:>4}  {:>5}  {}",
                                    row, level.fileName, level.title, index, squads, c.generators, c.saucers,
                                    c.vehicles, c.teleports, c.mines, c.crates, Join(LevelReportNotes(level))));
    }

    std::vector<std::string> neverPlayed;
    for (int i = 0; i < getLevelDataCount(); ++i) {
        // A level used only as a scene stage is still listed, tagged, because it is never played
        // as a mission.
        if (playedAsMission.count(i)) continue;
        neverPlayed.push_back(getLevelData(i).fileName + (playedAsScene.count(i) ? " (scene stage)" : ""));
    }
    if (!neverPlayed.empty()) lines.push_back("  the campaign never plays: " + Join(neverPlayed));
    return lines;
}

void LogLevelReport(std::string_view campaignName)
{
    for (const std::string& line : LevelReport(campaignName)) std::printf("%s\n", line.c_str());
}
