#include "Game/Missions/Preferences.h"

#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include <sqlite3.h>

#include "Common/DatabaseRepair.h"
#include "Common/Log.h"
#include "Game/Missions/RecruitRank.h"

namespace {

constexpr int SchemaVersion = 2;

// Kept to the exact texts of the schema: SQLite stores the CREATE TABLE
// text without the IF NOT EXISTS clause, so old and new files read alike.
constexpr std::string_view CreateTables[] = {
    "CREATE TABLE IF NOT EXISTS preferences (key varchar(255) PRIMARY KEY NOT NULL, value varchar(255))",
    "CREATE TABLE IF NOT EXISTS progress (campaign varchar(255) NOT NULL, level varchar(255) NOT NULL, "
    "timestamp integer DEFAULT(0), PRIMARY KEY (campaign, level))",
    "CREATE TABLE IF NOT EXISTS recruits (campaign varchar(255) NOT NULL, unique_id integer NOT NULL, "
    "name varchar(255) NOT NULL, rank integer DEFAULT(0), PRIMARY KEY (campaign, unique_id))",
};

constexpr std::string_view SelectLevels = "SELECT level FROM progress WHERE campaign = ?";
constexpr std::string_view AddLevel =
    "INSERT OR IGNORE INTO progress (campaign, level, timestamp) VALUES ( ?, ?, ? )";
constexpr std::string_view ClearLevels = "DELETE FROM progress WHERE campaign = ?";
constexpr std::string_view SelectRecruits = "SELECT unique_id, name, rank FROM recruits WHERE campaign = ?";
constexpr std::string_view ClearRecruits = "DELETE FROM recruits WHERE campaign = ?";
constexpr std::string_view AddRecruit =
    "INSERT OR REPLACE INTO recruits (campaign, unique_id, name, rank) VALUES ( ?, ?, ?, ? )";

std::string LastError(Database& database)
{
    return database.handle ? sqlite3_errmsg(database.handle) : "not opened";
}

// Runs body between BEGIN and COMMIT. When any part fails, SQLite's reason
// goes to reason and the transaction is rolled back, so that nothing of it
// is kept.
template <typename Body>
bool InTransaction(Database& database, std::string& reason, Body body)
{
    if (!database.begin()) {
        reason = LastError(database);
        return false;
    }
    if (body() && database.commit())
        return true;
    reason = LastError(database);
    database.run("ROLLBACK");
    return false;
}

// Binds the campaign to a read and steps through its rows; false when a
// step fails before the last row.
template <typename ReadRow>
bool ReadRows(Query& query, std::string_view campaign, ReadRow readRow)
{
    if (!query.reset())
        return false;
    Query::set(query.statement.get(), 1, campaign);
    Query::Step step = query.step();
    for (; step == Query::Step::Row; step = query.step())
        readRow(query);
    return step == Query::Step::Done;
}

long Now()
{
    return static_cast<long>(std::time(nullptr));
}

} // namespace

bool Preferences::open(const std::filesystem::path& file)
{
    path = file;
    database.usable = false;
    if (!database.open(path)) {
        giveUp(LastError(database));
        return false;
    }
    // Commits do not wait for the disk, so saving after a mission does not
    // stall the frame. Without it the store works all the same.
    database.run("PRAGMA synchronous = OFF");
    if (!checkIntegrity())
        return false;
    if (!migrate())
        return false;
    database.usable = true;
    return true;
}

bool Preferences::checkIntegrity()
{
    const std::optional<std::vector<std::string>> damage = QuickCheck(database);
    if (!damage) {
        giveUp(LastError(database));
        return false;
    }
    if (damage->empty())
        return true;
    // The first line only names the database; the second tells the damage.
    std::string reason = damage->at(damage->size() > 1 ? 1 : 0);
    if (OnlyIndexesDamaged(database, *damage) && RebuildIndexes(database, reason)) {
        Log::error("The progress database {} had damaged indexes; they were made anew and every finished "
                   "level and recruit is kept.",
                   path.string());
        return true;
    }
    giveUp("damaged: " + reason);
    return false;
}

bool Preferences::migrate()
{
    const std::optional<int> version = database.version();
    if (!version) {
        giveUp(LastError(database));
        return false;
    }
    std::string reason;
    const bool done = InTransaction(database, reason, [&] {
        for (const std::string_view create : CreateTables) {
            if (!database.run(create))
                return false;
        }
        return *version == SchemaVersion || database.set_version(SchemaVersion);
    });
    if (!done)
        giveUp(reason);
    return done;
}

void Preferences::loadProgress(std::string_view campaign, CampaignProgress& progress)
{
    progress.levels.clear();
    if (!database.usable)
        return;
    Query query = prepare(SelectLevels);
    if (!query.valid())
        return;
    // A name read before is skipped, as finishLevel would, but found in a
    // set: a long list must not take quadratic time.
    std::unordered_set<std::string> seen;
    const bool read = ReadRows(query, campaign, [&](const Query& row) {
        std::string level = row.columnText(0);
        if (seen.insert(level).second)
            progress.levels.push_back(std::move(level));
    });
    if (!read) {
        progress.levels.clear();
        giveUp(LastError(database));
    }
}

bool Preferences::finishLevel(std::string_view campaign, std::string_view level)
{
    if (!database.usable)
        return false;
    Query add = prepare(AddLevel);
    if (!add.valid())
        return false;
    if (add.execute(campaign, std::string(level), Now()))
        return true;
    failedToSave(LastError(database));
    return false;
}

bool Preferences::setProgress(std::string_view campaign, const CampaignProgress& progress)
{
    if (!database.usable)
        return false;
    Query clear = prepare(ClearLevels);
    Query add = prepare(AddLevel);
    if (!clear.valid() || !add.valid())
        return false;
    std::string reason;
    const bool saved = InTransaction(database, reason, [&] {
        if (!clear.execute(campaign))
            return false;
        for (const std::string& level : progress.levels) {
            if (!add.execute(campaign, level, Now()))
                return false;
        }
        return true;
    });
    if (!saved)
        failedToSave(reason);
    return saved;
}

void Preferences::loadRoster(std::string_view campaign, CampaignRoster& roster, IdentityDb& identities)
{
    roster.identities.clear();
    if (!database.usable)
        return;
    Query query = prepare(SelectRecruits);
    if (!query.valid())
        return;
    const bool read = ReadRows(query, campaign, [&](const Query& row) {
        RecruitIdentity identity;
        identity.id = static_cast<uint64_t>(row.columnInt64(0));
        identity.name = row.columnText(1);
        identity.rank = ClampRank(row.columnInt64(2));
        roster.identities.push_back(std::move(identity));
        // The largest id cannot be raised above; it stays the next id.
        const uint64_t id = roster.identities.back().id;
        if (id >= identities.nextId)
            identities.nextId = id == std::numeric_limits<uint64_t>::max() ? id : id + 1;
    });
    if (!read) {
        roster.identities.clear();
        giveUp(LastError(database));
    }
}

bool Preferences::saveRoster(std::string_view campaign, const CampaignRoster& roster)
{
    if (!database.usable)
        return false;
    Query clear = prepare(ClearRecruits);
    Query add = prepare(AddRecruit);
    if (!clear.valid() || !add.valid())
        return false;
    std::string reason;
    const bool saved = InTransaction(database, reason, [&] {
        if (!clear.execute(campaign))
            return false;
        for (const RecruitIdentity& identity : roster.identities) {
            const long id = static_cast<long>(identity.id);
            if (!add.execute(campaign, id, identity.name, static_cast<int>(identity.rank)))
                return false;
        }
        return true;
    });
    if (!saved)
        failedToSave(reason);
    return saved;
}

Query Preferences::prepare(std::string_view sql)
{
    Query query = database.prepare(sql);
    if (!query.valid())
        giveUp(LastError(database));
    return query;
}

void Preferences::giveUp(std::string_view reason)
{
    database.usable = false;
    complain(fmt::format("The progress database {} cannot be used ({}); finished levels and recruits "
                         "will not be loaded or saved this run",
                         path.string(), reason));
}

void Preferences::failedToSave(std::string_view reason)
{
    complain(fmt::format("Could not save progress to {} ({}); what was saved before is kept",
                         path.string(), reason));
}

void Preferences::complain(std::string_view message)
{
    if (complained)
        return;
    complained = true;
    Log::error("{}.", message);
}
