/*
 * Stores campaign progress and recruit rosters in an SQLite file. open checks the file's
 * integrity, rebuilds damaged indexes when that is enough, and creates or migrates the tables.
 * Loads read straight from the file, while finishLevel, setProgress and saveRoster first record
 * their changes per campaign in unsaved and then try to write all of it in one transaction.
 * Failures are sorted by SQLite code: a lock keeps the changes and marks the store for reopening,
 * refused rows are dropped, and other faults turn the store off for the run with a single
 * complaint. close makes a last attempt to save.
 */
#include "Game/Missions/Preferences.h"

#include <algorithm>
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

// migrate stores this through set_version when the file reports a different version.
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

// Why a statement failed: SQLite's code and its text.
struct Fault {
    int code = SQLITE_OK;
    std::string reason;
};

Fault LastFault(Database& database)
{
    return {database.handle ? sqlite3_errcode(database.handle) : SQLITE_CANTOPEN, LastError(database)};
}

// Another connection holds a lock that the statement needed.
bool IsLocked(int code)
{
    // Extended result codes carry the primary code in the low byte, so masking matches every BUSY
    // or LOCKED variant.
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// The rows themselves were refused (a constraint, a value too big): trying
// them again could never store them.
bool IsRefused(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_CONSTRAINT || primary == SQLITE_MISMATCH || primary == SQLITE_TOOBIG;
}

// Runs body between BEGIN and COMMIT. When any part fails, SQLite's reason
// goes to fault and the transaction is rolled back, so that nothing of it
// is kept.
template <typename Body>
bool InTransaction(Database& database, Fault& fault, Body body)
{
    if (!database.begin()) {
        fault = LastFault(database);
        return false;
    }
    if (body() && database.commit())
        return true;
    fault = LastFault(database);
    // The fault is read before ROLLBACK runs, so the rollback's own message cannot replace it.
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
    // Only reaching Done counts as success. A failure part-way returns false after earlier rows
    // have already gone to readRow, which is why the callers clear their results.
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
    // The store stays unusable until every step below succeeds, so a failure part-way leaves it
    // closed to both reads and saves.
    database.usable = false;
    if (!database.open(path)) {
        giveUpOnLastError();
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
    // A successful open clears locked, so openAgain acts only after a lock failure.
    locked = false;
    return true;
}

bool Preferences::openAgain()
{
    // Only a store given up because of a lock is reopened; other failures stay final for the run.
    return locked && open(path);
}

bool Preferences::checkIntegrity()
{
    // nullopt means the check itself could not run; an empty list means no damage was found.
    const std::optional<std::vector<std::string>> damage = QuickCheck(database);
    if (!damage) {
        giveUpOnLastError();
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
    giveUp("damaged: " + reason, SQLITE_CORRUPT);
    return false;
}

bool Preferences::migrate()
{
    const std::optional<int> version = database.version();
    if (!version) {
        giveUpOnLastError();
        return false;
    }
    Fault fault;
    // Table creation and the version stamp commit together, so a file never ends up with new
    // tables under an old version.
    const bool done = InTransaction(database, fault, [&] {
        for (const std::string_view create : CreateTables) {
            if (!database.run(create))
                return false;
        }
        return *version == SchemaVersion || database.set_version(SchemaVersion);
    });
    if (!done)
        giveUp(fault.reason, fault.code);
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
        // A duplicate keeps the position of its first appearance.
        if (seen.insert(level).second)
            progress.levels.push_back(std::move(level));
    });
    if (!read) {
        progress.levels.clear();
        giveUpOnLastError();
    }
}

bool Preferences::finishLevel(std::string_view campaign, std::string_view level)
{
    if (!keepsSaves())
        return false;
    // A level already pending for the campaign is not added twice, so its first time is kept.
    std::vector<FinishedLevel>& levels = unsaved[std::string(campaign)].levels;
    const auto same = [&](const FinishedLevel& finished) { return finished.level == level; };
    if (std::none_of(levels.begin(), levels.end(), same))
        levels.push_back({std::string(level), Now()});
    return saveUnsaved();
}

bool Preferences::setProgress(std::string_view campaign, const CampaignProgress& progress)
{
    if (!keepsSaves())
        return false;
    Unsaved& part = unsaved[std::string(campaign)];
    // replaceLevels makes write delete the campaign's stored levels before adding these, and it
    // stays set until a save succeeds.
    part.replaceLevels = true;
    part.levels.clear();
    for (const std::string& level : progress.levels)
        part.levels.push_back({level, Now()});
    return saveUnsaved();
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
        // Reading ids 4 and then 9 with nextId at 1 leaves nextId at 10; a lower id read later
        // leaves it there.
        if (id >= identities.nextId)
            identities.nextId = id == std::numeric_limits<uint64_t>::max() ? id : id + 1;
    });
    if (!read) {
        roster.identities.clear();
        giveUpOnLastError();
    }
}

bool Preferences::saveRoster(std::string_view campaign, const CampaignRoster& roster)
{
    if (!keepsSaves())
        return false;
    // A roster save replaces the whole pending roster for the campaign; write then deletes and
    // rewrites every stored recruit.
    unsaved[std::string(campaign)].recruits = roster.identities;
    return saveUnsaved();
}

bool Preferences::close()
{
    // If this last save fails, whatever is still pending is reported lost.
    if (saveUnsaved())
        return true;
    if (!unsaved.empty())
        Log::error("The progress that could not be saved to {} is lost: the game ended before it could be "
                   "stored.",
                   path.string());
    return false;
}

bool Preferences::saveUnsaved()
{
    if (unsaved.empty())
        return true;
    if (!database.usable) {
        // While the store is unusable nothing is written and the changes stay pending; only a
        // locked store logs the failed save.
        if (locked)
            failedToSave("the file is locked by another program", true);
        return false;
    }
    Fault fault;
    const bool saved = InTransaction(database, fault, [&] {
        // All campaigns are written in one transaction, so one failure rolls the others back too.
        for (const auto& [campaign, part] : unsaved) {
            if (!write(campaign, part))
                return false;
        }
        return true;
    });
    if (saved) {
        // Pending changes are forgotten only after the commit has succeeded.
        unsaved.clear();
        if (saveFailed)
            Log::error("Progress saved to {} again: nothing kept since the failed save is lost.", path.string());
        saveFailed = false;
        return true;
    }
    // Only a non-lock failure inside prepareToSave turns the store off mid-save, and the pending
    // changes are then dropped.
    if (!database.usable) {
        // The file turned out unusable; giveUp has said so.
        unsaved.clear();
        return false;
    }
    // A lock or other fault keeps the changes for the next save; rows SQLite refused would fail
    // again, so they are dropped.
    const bool kept = !IsRefused(fault.code);
    if (!kept)
        unsaved.clear();
    failedToSave(fault.reason, kept);
    return false;
}

bool Preferences::write(std::string_view campaign, const Unsaved& part)
{
    // Levels are cleared only for setProgress. finishLevel only adds, and INSERT OR IGNORE keeps
    // the first timestamp of a level that is already stored.
    if (part.replaceLevels && !prepareToSave(ClearLevels).execute(campaign))
        return false;
    if (!part.levels.empty()) {
        Query add = prepareToSave(AddLevel);
        for (const FinishedLevel& finished : part.levels) {
            if (!add.execute(campaign, finished.level, finished.time))
                return false;
        }
    }
    // A campaign whose roster was not saved this time keeps its stored recruits untouched.
    if (!part.recruits)
        return true;
    if (!prepareToSave(ClearRecruits).execute(campaign))
        return false;
    Query add = prepareToSave(AddRecruit);
    for (const RecruitIdentity& identity : *part.recruits) {
        const long id = static_cast<long>(identity.id);
        if (!add.execute(campaign, id, identity.name, static_cast<int>(identity.rank)))
            return false;
    }
    return true;
}

Query Preferences::prepare(std::string_view sql)
{
    Query query = database.prepare(sql);
    if (!query.valid())
        giveUpOnLastError();
    return query;
}

Query Preferences::prepareToSave(std::string_view sql)
{
    Query query = database.prepare(sql);
    // A lock met while preparing a save leaves the store usable, so a later save can try again.
    if (!query.valid() && !IsLocked(LastFault(database).code))
        giveUpOnLastError();
    return query;
}

void Preferences::giveUpOnLastError()
{
    const Fault fault = LastFault(database);
    giveUp(fault.reason, fault.code);
}

void Preferences::giveUp(std::string_view reason, int code)
{
    database.usable = false;
    // A lock is logged only when locked was not already set, and the data is kept; locked stays
    // set until an open succeeds.
    if (IsLocked(code)) {
        if (!locked)
            Log::error("The progress database {} is locked by another program ({}); finished levels and "
                       "recruits are kept and it is opened again when they are next saved.",
                       path.string(), reason);
        locked = true;
        return;
    }
    // Any other fault clears locked, so openAgain will not retry, and the complaint is logged only
    // once per run.
    locked = false;
    complain(fmt::format("The progress database {} cannot be used ({}); finished levels and recruits "
                         "will not be loaded or saved this run",
                         path.string(), reason));
}

void Preferences::failedToSave(std::string_view reason, bool kept)
{
    // saveFailed makes the next successful save log that progress is being saved again.
    saveFailed = true;
    if (kept)
        Log::error("Could not save progress to {} ({}); it is kept and saved with the next save or at exit.",
                   path.string(), reason);
    else
        Log::error("Could not save progress to {} ({}); that save is dropped and what was saved before is kept.",
                   path.string(), reason);
}

void Preferences::complain(std::string_view message)
{
    // Only the first complaint in a run is logged.
    if (complained)
        return;
    complained = true;
    Log::error("{}.", message);
}
