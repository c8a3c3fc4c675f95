/*
 * Tests the Preferences store, which keeps each campaign's finished levels and recruit roster in
 * an SQLite file with the three tables of ExactSchema and user version 2. The helpers reach the
 * file through Database connections of their own, as another program would, to set it up, read it
 * back, damage its pages or hold locks on it. Each test drives one store through open, the load
 * calls and the saves. The store reports trouble on standard error, and the fixture captures it so
 * each case can count the complaints and check their words. Saves turned away by a lock are kept
 * and written once a later save or close gets through.
 */
#include "Game/Missions/Preferences.h"

#include "Common/Database.h"
#include "Common/ScratchFolder.h"
#include "Game/Missions/RecruitRank.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <ctime>
#include <string>
#include <vector>

namespace {

// The campaign key most tests use. Rows under any other key, even one differing by a trailing
// space, must stay untouched.
constexpr std::string_view MainCampaign = "morlicet";

// The table SQL exactly as sqlite_master keeps it, in name order to match Schema's ORDER BY. The
// case tables below index into it: 0 is preferences, 1 is progress and 2 is recruits.
const std::vector<std::string> ExactSchema = {
    "CREATE TABLE preferences (key varchar(255) PRIMARY KEY NOT NULL, value varchar(255))",
    "CREATE TABLE progress (campaign varchar(255) NOT NULL, level varchar(255) NOT NULL, timestamp integer "
    "DEFAULT(0), PRIMARY KEY (campaign, level))",
    "CREATE TABLE recruits (campaign varchar(255) NOT NULL, unique_id integer NOT NULL, name varchar(255) NOT "
    "NULL, rank integer DEFAULT(0), PRIMARY KEY (campaign, unique_id))",
};

// Runs statements on a file directly, as another program would.
void Execute(const std::filesystem::path& path, const std::vector<std::string>& statements)
{
    // An ASSERT inside a void helper only leaves the helper. A failed statement is recorded, but
    // the caller goes on.
    Database db;
    ASSERT_TRUE(db.open(path));
    for (const std::string& sql : statements)
        ASSERT_TRUE(db.run(sql)) << sql << ": " << sqlite3_errmsg(db.handle);
}

// Each row of a query as its columns joined by "|".
std::vector<std::string> Rows(const std::filesystem::path& path, std::string_view sql)
{
    Database db;
    EXPECT_TRUE(db.open(path));
    // A statement that does not prepare is reported, and reset then fails, so the result is empty
    // rather than a crash.
    Query query = db.prepare(sql);
    EXPECT_TRUE(query.valid()) << sql;
    std::vector<std::string> rows;
    if (!query.reset())
        return rows;
    const int columns = sqlite3_column_count(query.statement.get());
    while (query.step() == Query::Step::Row) {
        std::string row;
        for (int c = 0; c < columns; ++c)
            row += (c ? "|" : "") + query.columnText(c);
        rows.push_back(row);
    }
    return rows;
}

// The number a text starts with; -1 when it starts with none.
long Number(const std::string& text)
{
    // from_chars leaves value as it was when the text starts with no digits, so the -1 survives.
    // It also stops at the first non-digit.
    long value = -1;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

int Version(const std::filesystem::path& path)
{
    Database db;
    EXPECT_TRUE(db.open(path));
    // The file's user_version, or -1 when none can be read.
    return db.version().value_or(-1);
}

// The pages of one table or index, as SQLite lists them.
std::vector<size_t> PagesOf(const std::filesystem::path& path, const std::string& tree)
{
    std::vector<size_t> pages;
    // dbstat gives one row per page of the named tree. Its page numbers start at 1, so callers
    // subtract 1 before multiplying by the page size.
    for (const std::string& page : Rows(path, "SELECT pageno FROM dbstat WHERE name = '" + tree + "'"))
        pages.push_back(static_cast<size_t>(Number(page)));
    return pages;
}

std::vector<std::string> QuickCheck(const std::filesystem::path& path)
{
    // A sound file gives the single row "ok".
    return Rows(path, "PRAGMA quick_check");
}

// Ways to overwrite the start of a page: its header made nonsense, the
// whole page zeroed, the whole page replaced by noise.
std::vector<std::string> PageDamages()
{
    // The noise comes from a fixed seed, so every run damages the pages in the same way. Each byte
    // is the top 8 bits of the running state.
    std::string noise(4096, '\0');
    uint32_t state = 12345;
    for (char& c : noise) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    // The first damage covers only the first 8 bytes of a page; the zeros and the noise cover all
    // 4096 bytes.
    return {std::string("\x0d\xff\xff\xff\xff\xff\xff\xff", 8), std::string(4096, '\0'), noise};
}

std::vector<std::string> Schema(const std::filesystem::path& path)
{
    return Rows(path, "SELECT sql FROM sqlite_master WHERE type = 'table' ORDER BY name");
}

// Rank defaults to Private, and the recruit is not dead.
RecruitIdentity Identity(uint64_t id, std::string name, RecruitRank rank = RecruitRank::Private)
{
    return {id, std::move(name), rank, false};
}

CampaignRoster Roster(std::vector<RecruitIdentity> identities)
{
    CampaignRoster roster;
    roster.identities = std::move(identities);
    return roster;
}

CampaignProgress Levels(std::vector<std::string> levels)
{
    CampaignProgress progress;
    progress.levels = std::move(levels);
    return progress;
}

std::vector<std::string> Describe(const CampaignRoster& roster)
{
    // One "id|name|rank" string per recruit, with "|dead" appended for dead ones and the rank
    // written as its number.
    std::vector<std::string> rows;
    for (const RecruitIdentity& identity : roster.identities)
        rows.push_back(std::to_string(identity.id) + "|" + identity.name + "|" +
                       std::to_string(static_cast<int>(identity.rank)) + (identity.dead ? "|dead" : ""));
    return rows;
}

// Another program's connection to the file holding a transaction open: a
// reader's (a read done inside BEGIN keeps its shared lock) or an exclusive
// one, which keeps even readers out. letGo ends it.
class OtherConnection {
public:
    enum class Lock { Read, Exclusive };

    OtherConnection(const std::filesystem::path& path, Lock lock)
    {
        // Failures here are non-fatal expectations, so a connection that could not lock still lets
        // the test run on and fail on its own checks.
        EXPECT_TRUE(db_.open(path));
        if (lock == Lock::Exclusive) {
            // BEGIN EXCLUSIVE keeps every other connection out, readers included, until letGo
            // commits.
            EXPECT_TRUE(db_.run("BEGIN EXCLUSIVE")) << sqlite3_errmsg(db_.handle);
            return;
        }
        EXPECT_TRUE(db_.begin());
        EXPECT_TRUE(db_.run("SELECT count(*) FROM sqlite_master")) << sqlite3_errmsg(db_.handle);
    }
    void letGo() { EXPECT_TRUE(db_.commit()) << sqlite3_errmsg(db_.handle); }

private:
    Database db_;
};

std::vector<RecruitIdentity> Promoted(std::vector<RecruitIdentity> identities)
{
    for (RecruitIdentity& identity : identities)
        identity.rank = NextRank(identity.rank);
    return identities;
}

bool Mentions(const std::string& line, std::string_view word)
{
    return line.find(word) != std::string::npos;
}

// Makes a file unwritable even for the superuser (the immutable flag), or
// by its mode for anyone else; undone when the guard goes.
class ReadOnlyFile {
public:
    // Tries the immutable flag first, which needs privilege. Otherwise, for a user other than
    // root, it drops the write bits with mode 0444, since the superuser writes through the mode
    // bits. If neither works the guard stays inactive and the test skips.
    explicit ReadOnlyFile(std::filesystem::path path) : path_(std::move(path))
    {
        if (SetImmutable(true))
            how_ = How::Immutable;
        else if (geteuid() != 0 && chmod(path_.c_str(), 0444) == 0)
            how_ = How::Mode;
    }
    // Undoes only what the constructor did; the mode case is restored to 0644.
    ~ReadOnlyFile()
    {
        if (how_ == How::Immutable)
            SetImmutable(false);
        else if (how_ == How::Mode)
            chmod(path_.c_str(), 0644);
    }
    // Copying is deleted so that only one guard restores the file.
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool active() const { return how_ != How::None; }

private:
    enum class How { None, Immutable, Mode };

    // Reads the inode flags, sets or clears the immutable bit and writes them back. Returns false
    // if the file cannot be opened or either ioctl fails.
    bool SetImmutable(bool on) const
    {
        const int fd = ::open(path_.c_str(), O_RDONLY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    std::filesystem::path path_;
    How how_ = How::None;
};

// A store on a file of its own in a fresh folder; what the store writes on
// standard error is captured.
class PreferencesTest : public ::testing::Test {
protected:
    // Every test needs the scratch folder to exist.
    void SetUp() override { ASSERT_FALSE(folder.path().empty()); }

    // Starts capturing standard error; Complaints ends it.
    static void Listen() { ::testing::internal::CaptureStderr(); }
    // Only lines ended by a newline are returned; text after the last newline is dropped.
    static std::vector<std::string> Complaints()
    {
        const std::string text = ::testing::internal::GetCapturedStderr();
        std::vector<std::string> lines;
        size_t start = 0;
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        return lines;
    }

    // A file of several pages: 300 finished levels and 400 recruits.
    void StoreLots()
    {
        Preferences store;
        ASSERT_TRUE(store.open(path));
        CampaignRoster roster;
        for (uint64_t id = 1; id <= 400; ++id)
            roster.identities.push_back(Identity(id, "Recruit Number" + std::to_string(id)));
        ASSERT_TRUE(store.saveRoster(MainCampaign, roster));
        CampaignProgress progress;
        for (int level = 1; level <= 300; ++level)
            progress.levels.push_back("level" + std::to_string(level));
        ASSERT_TRUE(store.setProgress(MainCampaign, progress));
    }

    // A file holding one finished level and two recruits of this campaign.
    void StoreSomething()
    {
        Preferences store;
        ASSERT_TRUE(store.open(path));
        ASSERT_TRUE(store.finishLevel(MainCampaign, "level01"));
        ASSERT_TRUE(store.saveRoster(MainCampaign, Roster({Identity(3, "Ace Adrian", RecruitRank::Major),
                                                        Identity(4, "Big Ben")})));
    }

    // The store's file lives in the scratch folder, so each test starts without one.
    ScratchFolder folder;
    std::filesystem::path path = folder / "Progress.db";
    // Passed to loadRoster, which raises its nextId above the ids it reads.
    IdentityDb identities;
};

// ---------------------------------------------------------------------------
// Schema and versions

TEST_F(PreferencesTest, ANewFileGetsTheExactSchemaAndVersionTwo)
{
    Preferences store;
    // The file did not exist before, so open creates it, its tables and its version.
    EXPECT_TRUE(store.open(path));

    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(Schema(path), ExactSchema);
    EXPECT_EQ(Version(path), 2);
}

TEST_F(PreferencesTest, OpeningAgainChangesNothing)
{
    StoreSomething();
    // Byte-for-byte comparison: opening a file that already has the schema and version 2 writes
    // nothing.
    const std::string before = ReadWhole(path);

    Preferences store;
    EXPECT_TRUE(store.open(path));

    EXPECT_EQ(ReadWhole(path), before);
}

TEST_F(PreferencesTest, OtherVersionsAreSetToTwoAndMissingTablesAreCreated)
{
    const struct {
        int version;
        std::vector<int> tables; // indices into ExactSchema present beforehand
    } cases[] = {
        {1, {0, 1, 2}}, {5, {0, 1, 2}}, {1, {1}}, {7, {}}, {2, {0, 2}}, {0, {1}}, {-3, {0, 1, 2}}, {-1, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "version " << c.version << ", " << c.tables.size() << " tables");
        std::filesystem::remove(path);
        std::vector<std::string> setup = {"PRAGMA user_version=" + std::to_string(c.version)};
        for (const int table : c.tables)
            setup.push_back(ExactSchema[static_cast<size_t>(table)]);
        // Index 1 of ExactSchema is the progress table, so only then can a row be put in before
        // opening.
        const bool hasProgress = std::count(c.tables.begin(), c.tables.end(), 1) > 0;
        if (hasProgress)
            setup.push_back("INSERT INTO progress VALUES ('morlicet', 'level07', 1234)");
        Execute(path, setup);

        Preferences store;
        ASSERT_TRUE(store.open(path));

        EXPECT_EQ(Version(path), 2);
        EXPECT_EQ(Schema(path), ExactSchema);
        if (hasProgress) {
            EXPECT_EQ(Rows(path, "SELECT * FROM progress"), std::vector<std::string>{"morlicet|level07|1234"});
        }
        // What was missing now takes saves.
        EXPECT_TRUE(store.saveRoster(MainCampaign, Roster({Identity(1, "Ace Adrian")})));
        EXPECT_TRUE(store.finishLevel(MainCampaign, "level08"));
        CampaignRoster roster;
        store.loadRoster(MainCampaign, roster, identities);
        EXPECT_EQ(Describe(roster), std::vector<std::string>{"1|Ace Adrian|0"});
    }
}

// ---------------------------------------------------------------------------
// Progress and roster

TEST_F(PreferencesTest, ProgressAndRosterOutliveTheProgram)
{
    {
        // The first store is destroyed at the end of this block, so the second one reads only what
        // reached the file.
        Preferences store;
        ASSERT_TRUE(store.open(path));
        EXPECT_TRUE(store.finishLevel(MainCampaign, "level01"));
        EXPECT_TRUE(store.finishLevel(MainCampaign, "level02"));
        EXPECT_TRUE(store.saveRoster(MainCampaign, Roster({Identity(12, "Ace Adrian", RecruitRank::General),
                                                        Identity(3, "Mad Max", RecruitRank::Sergeant)})));
    }

    Preferences store;
    ASSERT_TRUE(store.open(path));
    CampaignProgress progress;
    CampaignRoster roster;
    store.loadProgress(MainCampaign, progress);
    store.loadRoster(MainCampaign, roster, identities);

    // The order of the loaded lists is not checked, so both are sorted before comparing.
    std::vector<std::string> levels = progress.levels;
    std::sort(levels.begin(), levels.end());
    EXPECT_EQ(levels, (std::vector<std::string>{"level01", "level02"}));
    std::vector<std::string> recruits = Describe(roster);
    std::sort(recruits.begin(), recruits.end());
    EXPECT_EQ(recruits, (std::vector<std::string>{"12|Ace Adrian|6", "3|Mad Max|1"}));
    // 13 is the highest stored id, 12, plus one.
    EXPECT_EQ(identities.nextId, 13u);
}

TEST_F(PreferencesTest, AFinishedLevelKeepsItsFirstTimestamp)
{
    Preferences store;
    ASSERT_TRUE(store.open(path));
    // The stored timestamp must fall between the clock before and after the call.
    const long before = static_cast<long>(std::time(nullptr));
    EXPECT_TRUE(store.finishLevel(MainCampaign, "level03"));
    const std::vector<std::string> first = Rows(path, "SELECT timestamp FROM progress");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_GE(Number(first[0]), before);
    EXPECT_LE(Number(first[0]), static_cast<long>(std::time(nullptr)));

    Execute(path, {"UPDATE progress SET timestamp = 77"});
    // Finishing the same level again keeps the stored 77 instead of writing the new time.
    EXPECT_TRUE(store.finishLevel(MainCampaign, "level03"));

    EXPECT_EQ(Rows(path, "SELECT * FROM progress"), std::vector<std::string>{"morlicet|level03|77"});
}

TEST_F(PreferencesTest, SetProgressReplacesTheCampaignsLevels)
{
    Preferences store;
    ASSERT_TRUE(store.open(path));
    store.finishLevel(MainCampaign, "level01");
    store.finishLevel(MainCampaign, "level09");

    // The two earlier levels are gone: the campaign's levels become exactly the given list.
    EXPECT_TRUE(store.setProgress(MainCampaign, Levels({"level02", "level03"})));
    EXPECT_EQ(Rows(path, "SELECT level FROM progress ORDER BY level"),
              (std::vector<std::string>{"level02", "level03"}));

    // An empty list clears the campaign's progress.
    EXPECT_TRUE(store.setProgress(MainCampaign, Levels({})));
    EXPECT_TRUE(Rows(path, "SELECT level FROM progress").empty());
}

TEST_F(PreferencesTest, SaveRosterReplacesTheCampaignsRecruits)
{
    Preferences store;
    ASSERT_TRUE(store.open(path));
    ASSERT_TRUE(store.saveRoster(MainCampaign, Roster({Identity(1, "Old Soldier"), Identity(2, "Gone Soon")})));

    // Identities of one name are separate recruits: the id is the key.
    EXPECT_TRUE(store.saveRoster(MainCampaign, Roster({Identity(1, "Old Soldier", RecruitRank::Captain),
                                                    Identity(5, "Ace Adrian"), Identity(6, "Ace Adrian")})));
    // Id 2 is dropped because it is missing from the new roster. Id 1 takes the new rank, Captain,
    // stored as 2.
    EXPECT_EQ(Rows(path, "SELECT unique_id, name, rank FROM recruits ORDER BY unique_id"),
              (std::vector<std::string>{"1|Old Soldier|2", "5|Ace Adrian|0", "6|Ace Adrian|0"}));

    // An empty roster clears the campaign's recruits.
    EXPECT_TRUE(store.saveRoster(MainCampaign, Roster({})));
    EXPECT_TRUE(Rows(path, "SELECT * FROM recruits").empty());
}

TEST_F(PreferencesTest, OtherCampaignsAreNeverTouched)
{
    Preferences store;
    ASSERT_TRUE(store.open(path));
    // Rows under "developer" and under the main key plus a trailing space. The store matches the
    // campaign key exactly, so neither is loaded or removed by any call below.
    Execute(path, {"INSERT INTO progress VALUES ('developer', 'level01', 5)",
               "INSERT INTO recruits VALUES ('developer', 1, 'Test Pilot', 3)",
               "INSERT INTO recruits VALUES ('morlicet ', 2, 'Near Miss', 1)"});
    const std::vector<std::string> progressBefore = Rows(path, "SELECT * FROM progress");
    const std::vector<std::string> recruitsBefore = Rows(path, "SELECT * FROM recruits ORDER BY unique_id");

    CampaignProgress progress;
    CampaignRoster roster;
    store.loadProgress(MainCampaign, progress);
    store.loadRoster(MainCampaign, roster, identities);
    EXPECT_TRUE(progress.levels.empty());
    EXPECT_TRUE(roster.identities.empty());
    store.finishLevel(MainCampaign, "level02");
    store.setProgress(MainCampaign, Levels({"level04"}));
    store.setProgress(MainCampaign, Levels({}));
    // Id 1 is also used under "developer", which shows that the key covers the campaign too.
    store.saveRoster(MainCampaign, Roster({Identity(1, "Same Id")}));
    store.saveRoster(MainCampaign, Roster({}));

    EXPECT_EQ(Rows(path, "SELECT * FROM progress"), progressBefore);
    EXPECT_EQ(Rows(path, "SELECT * FROM recruits ORDER BY unique_id"), recruitsBefore);
}

TEST_F(PreferencesTest, LoadingTheRosterRaisesTheNextIdAboveEveryStoredId)
{
    Preferences store;
    ASSERT_TRUE(store.open(path));
    ASSERT_TRUE(store.saveRoster(MainCampaign, Roster({Identity(5, "A a"), Identity(9, "B b")})));

    const struct {
        uint64_t next;
        uint64_t after;
    } cases[] = {{1, 10}, {9, 10}, {10, 10}, {12, 12}};
    for (const auto& c : cases) {
        identities.nextId = c.next;
        CampaignRoster roster;
        store.loadRoster(MainCampaign, roster, identities);
        EXPECT_EQ(identities.nextId, c.after) << "from " << c.next;
    }
}

TEST_F(PreferencesTest, IdsBeyondTheSignedRangeComeBackWhole)
{
    // Above the largest signed 64-bit value, so the id must survive storage with its top bit set.
    const uint64_t huge = 0xfedcba9876543210u;
    const uint64_t largest = UINT64_MAX;
    Preferences store;
    ASSERT_TRUE(store.open(path));
    ASSERT_TRUE(store.saveRoster(MainCampaign, Roster({Identity(huge, "Big Number")})));

    CampaignRoster roster;
    store.loadRoster(MainCampaign, roster, identities);
    ASSERT_EQ(roster.identities.size(), 1u);
    EXPECT_EQ(roster.identities[0].id, huge);
    EXPECT_EQ(identities.nextId, huge + 1);

    // The largest id cannot be followed; the next id must not wrap to 0.
    ASSERT_TRUE(store.saveRoster(MainCampaign, Roster({Identity(largest, "Last One")})));
    // loadRoster empties the roster before filling it, so the same object can be loaded again.
    store.loadRoster(MainCampaign, roster, identities);
    EXPECT_EQ(identities.nextId, largest);
}

TEST_F(PreferencesTest, StoredRanksAreClampedAndNullNamesReadEmpty)
{
    // A recruits table without the NOT NULL on the name, as another tool
    // might have left it.
    Execute(path, {ExactSchema[0], ExactSchema[1],
               "CREATE TABLE recruits (campaign varchar(255), unique_id integer, name varchar(255), rank "
               "integer, PRIMARY KEY (campaign, unique_id))",
               "PRAGMA user_version=2",
               "INSERT INTO recruits VALUES ('morlicet', 1, 'Low Rank', -3)",
               "INSERT INTO recruits VALUES ('morlicet', 2, 'High Rank', 7)",
               "INSERT INTO recruits VALUES ('morlicet', 3, 'Wrapped Rank', 263)",
               "INSERT INTO recruits VALUES ('morlicet', 4, 'Huge Rank', 4294967299)",
               "INSERT INTO recruits VALUES ('morlicet', 5, NULL, 4)",
               "INSERT INTO recruits VALUES ('morlicet', 6, 'No Rank', NULL)"});
    Preferences store;
    ASSERT_TRUE(store.open(path));
    CampaignRoster roster;
    store.loadRoster(MainCampaign, roster, identities);

    std::vector<std::string> recruits = Describe(roster);
    std::sort(recruits.begin(), recruits.end());
    // Ranks below 0 read as 0. Ranks above 6, even 263 and a value past the 32-bit range, read as
    // 6. A null name reads as empty, and a null rank reads as 0.
    EXPECT_EQ(recruits, (std::vector<std::string>{"1|Low Rank|0", "2|High Rank|6", "3|Wrapped Rank|6",
                                                   "4|Huge Rank|6", "5||4", "6|No Rank|0"}));
}

TEST_F(PreferencesTest, LoadsEmptyTheirTargetFirstAndKeepTheAssignedIds)
{
    StoreSomething();
    Preferences unopened;
    Preferences store;
    ASSERT_TRUE(store.open(path));

    // Loading a campaign with no rows empties the target lists whether the store is open or not,
    // but roster.assigned is kept.
    for (Preferences* each : {&unopened, &store}) {
        CampaignProgress progress = Levels({"stale", "level01"});
        CampaignRoster roster = Roster({Identity(77, "Stale Soldier")});
        roster.assigned = {77};
        each->loadProgress("nothing stored", progress);
        each->loadRoster("nothing stored", roster, identities);
        EXPECT_TRUE(progress.levels.empty());
        EXPECT_TRUE(roster.identities.empty());
        EXPECT_EQ(roster.assigned, std::vector<uint64_t>{77});
    }
}

// ---------------------------------------------------------------------------
// Damaged files and failed saves

TEST_F(PreferencesTest, AFailedInsertAfterTheDeleteKeepsWhatWasStored)
{
    StoreSomething();
    // The triggers make these inserts fail after a save has already deleted the campaign's old
    // rows. The checks below show the deletes are undone with them.
    Execute(path, {"CREATE TRIGGER refuse_recruit BEFORE INSERT ON recruits WHEN NEW.name = 'Bad Apple' "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END",
               "CREATE TRIGGER refuse_level BEFORE INSERT ON progress WHEN NEW.level = 'bad' "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END"});
    const std::vector<std::string> progressBefore = Rows(path, "SELECT * FROM progress");
    const std::vector<std::string> recruitsBefore = Rows(path, "SELECT * FROM recruits ORDER BY unique_id");

    Preferences store;
    ASSERT_TRUE(store.open(path));
    Listen();
    // One good and one refused recruit: the whole save fails, so the good one is not stored
    // either.
    EXPECT_FALSE(store.saveRoster(MainCampaign, Roster({Identity(8, "Good Egg"), Identity(9, "Bad Apple")})));
    EXPECT_FALSE(store.setProgress(MainCampaign, Levels({"level05", "bad"})));
    EXPECT_FALSE(store.finishLevel(MainCampaign, "bad"));
    const std::vector<std::string> complaints = Complaints();

    EXPECT_EQ(Rows(path, "SELECT * FROM progress"), progressBefore);
    EXPECT_EQ(Rows(path, "SELECT * FROM recruits ORDER BY unique_id"), recruitsBefore);
    // Each failed save is reported; refused rows are not tried again.
    ASSERT_EQ(complaints.size(), 3u);
    for (const std::string& complaint : complaints)
        EXPECT_TRUE(Mentions(complaint, "refused") && Mentions(complaint, "dropped")) << complaint;

    // The store still works for saves that can be made.
    EXPECT_TRUE(store.saveRoster(MainCampaign, Roster({Identity(8, "Good Egg")})));
    EXPECT_EQ(Rows(path, "SELECT unique_id FROM recruits"), std::vector<std::string>{"8"});
}

TEST_F(PreferencesTest, AFileThatIsNoDatabaseIsLeftAloneAndReportedOnce)
{
    std::string garbage;
    for (int i = 0; i < 300; ++i)
        garbage += "this is no database, but it is the player's file; ";
    // About 15 KB of plain text, which is not an SQLite file.
    WriteWhole(path, garbage);

    Listen();
    Preferences store;
    // A file that is no database makes open fail. The load calls below still empty their targets,
    // and every save fails without touching the file.
    EXPECT_FALSE(store.open(path));
    CampaignProgress progress = Levels({"stale"});
    CampaignRoster roster = Roster({Identity(1, "Stale Soldier")});
    store.loadProgress(MainCampaign, progress);
    store.loadRoster(MainCampaign, roster, identities);
    EXPECT_FALSE(store.finishLevel(MainCampaign, "level01"));
    EXPECT_FALSE(store.setProgress(MainCampaign, Levels({"level01"})));
    EXPECT_FALSE(store.saveRoster(MainCampaign, Roster({Identity(2, "New Guy")})));
    const std::vector<std::string> complaints = Complaints();

    EXPECT_TRUE(progress.levels.empty());
    EXPECT_TRUE(roster.identities.empty());
    EXPECT_EQ(ReadWhole(path), garbage);
    ASSERT_EQ(complaints.size(), 1u);
    // One complaint for the whole sequence, not one per call, and it names the file.
    EXPECT_NE(complaints[0].find(path.string()), std::string::npos) << complaints[0];
}

TEST_F(PreferencesTest, ATruncatedFileIsNotWrittenOver)
{
    {
        Preferences store;
        ASSERT_TRUE(store.open(path));
        CampaignRoster roster;
        for (uint64_t id = 1; id <= 400; ++id)
            roster.identities.push_back(Identity(id, "Recruit Number" + std::to_string(id)));
        ASSERT_TRUE(store.saveRoster(MainCampaign, roster));
        for (int level = 1; level <= 200; ++level)
            ASSERT_TRUE(store.finishLevel(MainCampaign, "level" + std::to_string(level)));
    }
    const std::string whole = ReadWhole(path);
    // More than four pages, so that half the file still spans several pages.
    ASSERT_GT(whole.size(), 4u * 4096u);

    // Half the file, exactly one page, one page and a bit, and less than a page. The result of
    // open is not checked; by the time the save is tried the store must have marked its database
    // unusable.
    for (const size_t size : {whole.size() / 2, size_t{4096}, size_t{5000}, size_t{100}}) {
        SCOPED_TRACE(::testing::Message() << size << " bytes");
        const std::string truncated = whole.substr(0, size);
        WriteWhole(path, truncated);

        Listen();
        Preferences store;
        store.open(path);
        CampaignProgress progress;
        CampaignRoster roster;
        store.loadProgress(MainCampaign, progress);
        store.loadRoster(MainCampaign, roster, identities);
        const bool saved = store.saveRoster(MainCampaign, roster);
        const std::vector<std::string> complaints = Complaints();

        EXPECT_FALSE(saved);
        EXPECT_FALSE(store.database.usable);
        EXPECT_TRUE(roster.identities.empty());
        // The failed save must leave the truncated bytes exactly as they were.
        EXPECT_EQ(ReadWhole(path), truncated);
        EXPECT_EQ(complaints.size(), 1u);
    }
}

// A damaged page anywhere in the file: the progress and the roster come
// back whole or not at all, and a save either succeeds or leaves the file as it was.
TEST_F(PreferencesTest, ADamagedPageNeverGivesHalfARosterNorIsWrittenOver)
{
    {
        Preferences store;
        ASSERT_TRUE(store.open(path));
        CampaignRoster roster;
        for (uint64_t id = 1; id <= 400; ++id)
            roster.identities.push_back(Identity(id, "Recruit Number" + std::to_string(id)));
        ASSERT_TRUE(store.saveRoster(MainCampaign, roster));
        CampaignProgress progress;
        for (int level = 1; level <= 300; ++level)
            progress.levels.push_back("level" + std::to_string(level));
        ASSERT_TRUE(store.setProgress(MainCampaign, progress));
    }
    const std::string whole = ReadWhole(path);
    const size_t pageSize = 4096;
    ASSERT_EQ(whole.size() % pageSize, 0u);
    const std::string_view damage("\x0d\xff\xff\xff\xff\xff\xff\xff", 8);

    int unusable = 0;
    // Page 0, the first page, is skipped. Each other page has only its first 8 bytes overwritten,
    // and the trace shows the page's 1-based number.
    for (size_t page = 1; page < whole.size() / pageSize; ++page) {
        SCOPED_TRACE(::testing::Message() << "page " << page + 1);
        std::string damaged = whole;
        damaged.replace(page * pageSize, damage.size(), damage);
        WriteWhole(path, damaged);

        Listen();
        Preferences store;
        store.open(path);
        CampaignProgress progress;
        CampaignRoster roster;
        store.loadProgress(MainCampaign, progress);
        store.loadRoster(MainCampaign, roster, identities);
        const size_t levels = progress.levels.size();
        const size_t loaded = roster.identities.size();
        // A changed roster, so a save that succeeds would really rewrite rows.
        roster.identities.push_back(Identity(401, "One More"));
        const bool saved = store.saveRoster(MainCampaign, roster);
        Complaints();

        // 0 or the full count; anything in between would be a half-read table.
        EXPECT_TRUE(levels == 0 || levels == 300) << levels << " levels loaded";
        EXPECT_TRUE(loaded == 0 || loaded == 400) << loaded << " recruits loaded";
        if (loaded == 0)
            ++unusable;
        if (!saved) {
            EXPECT_EQ(ReadWhole(path), damaged);
        }
    }
    // At least one damaged page must make the roster unreadable, or the check above proves
    // nothing.
    EXPECT_GT(unusable, 0) << "no damage was noticed at all";
}

// The indexes only point at the rows: whatever happened to their pages,
// the rows are whole, and the store makes the indexes anew and goes on.
TEST_F(PreferencesTest, DamagedIndexPagesAreMadeAnewAndEveryRowIsKept)
{
    StoreLots();
    const std::string whole = ReadWhole(path);
    // These are the indexes SQLite builds for the tables' primary keys.
    std::vector<size_t> pages = PagesOf(path, "sqlite_autoindex_progress_1");
    const std::vector<size_t> recruitPages = PagesOf(path, "sqlite_autoindex_recruits_1");
    pages.insert(pages.end(), recruitPages.begin(), recruitPages.end());
    ASSERT_GE(pages.size(), 4u) << "the indexes should span several pages";

    for (const size_t page : pages) {
        for (const std::string& damage : PageDamages()) {
            SCOPED_TRACE(::testing::Message() << "page " << page << ", " << damage.size() << " bytes");
            std::string damaged = whole;
            // dbstat numbers pages from 1, hence page - 1 for the byte offset.
            damaged.replace((page - 1) * 4096, damage.size(), damage);
            WriteWhole(path, damaged);

            Listen();
            Preferences store;
            EXPECT_TRUE(store.open(path));
            CampaignProgress progress;
            CampaignRoster roster;
            store.loadProgress(MainCampaign, progress);
            store.loadRoster(MainCampaign, roster, identities);
            const size_t loaded = roster.identities.size();
            roster.identities.push_back(Identity(401, "One More"));
            // After mending the indexes the store works normally: both saves succeed, and
            // quick_check then finds the file sound.
            EXPECT_TRUE(store.saveRoster(MainCampaign, roster));
            EXPECT_TRUE(store.finishLevel(MainCampaign, "level301"));
            const std::vector<std::string> complaints = Complaints();

            EXPECT_EQ(progress.levels.size(), 300u);
            EXPECT_EQ(loaded, 400u);
            EXPECT_EQ(QuickCheck(path), std::vector<std::string>{"ok"});
            // The 400 recruits plus the one added, and the 300 levels plus level301.
            EXPECT_EQ(Rows(path, "SELECT count(*) FROM recruits WHERE campaign = 'morlicet'"),
                      std::vector<std::string>{"401"});
            EXPECT_EQ(Rows(path, "SELECT count(*) FROM progress WHERE campaign = 'morlicet'"),
                      std::vector<std::string>{"301"});
            EXPECT_EQ(Version(path), 2);
            ASSERT_EQ(complaints.size(), 1u) << "the mending is noted once";
            EXPECT_NE(complaints[0].find("indexes"), std::string::npos) << complaints[0];
        }
    }
}

// Damage to the rows themselves cannot be mended here: the store is not
// used, says so once, and leaves the file exactly as it found it.
TEST_F(PreferencesTest, DamagedTablePagesLeaveTheStoreUnusableAndTheFileAsItWas)
{
    StoreLots();
    const std::string whole = ReadWhole(path);
    // Pages of the tables themselves, which hold the rows.
    std::vector<size_t> pages = PagesOf(path, "progress");
    const std::vector<size_t> recruitPages = PagesOf(path, "recruits");
    pages.insert(pages.end(), recruitPages.begin(), recruitPages.end());
    ASSERT_GE(pages.size(), 4u);

    for (const size_t page : pages) {
        for (const std::string& damage : PageDamages()) {
            SCOPED_TRACE(::testing::Message() << "page " << page << ", " << damage.size() << " bytes");
            std::string damaged = whole;
            damaged.replace((page - 1) * 4096, damage.size(), damage);
            WriteWhole(path, damaged);

            Listen();
            Preferences store;
            // Open reports failure, and every later call is refused.
            EXPECT_FALSE(store.open(path));
            CampaignProgress progress;
            CampaignRoster roster;
            store.loadProgress(MainCampaign, progress);
            store.loadRoster(MainCampaign, roster, identities);
            EXPECT_FALSE(store.saveRoster(MainCampaign, Roster({Identity(401, "One More")})));
            EXPECT_FALSE(store.finishLevel(MainCampaign, "level301"));
            EXPECT_FALSE(store.setProgress(MainCampaign, Levels({})));
            const std::vector<std::string> complaints = Complaints();

            EXPECT_TRUE(progress.levels.empty());
            EXPECT_TRUE(roster.identities.empty());
            EXPECT_EQ(ReadWhole(path), damaged);
            ASSERT_EQ(complaints.size(), 1u);
            EXPECT_NE(complaints[0].find("cannot be used"), std::string::npos) << complaints[0];
        }
    }
}

// Loading is linear in the rows: a table without its key (as another tool
// might leave it) holding 200000 levels and repeats of some loads each
// level once, in the order stored.
TEST_F(PreferencesTest, AVeryLongProgressLoadsEachLevelOnce)
{
    const int count = 200000;
    Execute(path, {ExactSchema[0],
                   "CREATE TABLE progress (campaign varchar(255) NOT NULL, level varchar(255) NOT NULL, "
                   "timestamp integer DEFAULT(0))",
                   ExactSchema[2], "PRAGMA user_version=2",
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                       std::to_string(count) + ") INSERT INTO progress SELECT 'morlicet', 'level' || i, 0 FROM n",
                   "INSERT INTO progress SELECT campaign, level, 1 FROM progress WHERE rowid % 7 = 0"});

    Preferences store;
    ASSERT_TRUE(store.open(path));
    CampaignProgress progress;
    store.loadProgress(MainCampaign, progress);

    ASSERT_EQ(progress.levels.size(), static_cast<size_t>(count));
    EXPECT_EQ(progress.levels.front(), "level1");
    // level7 stays at index 6: its repeat neither adds an entry nor moves the first one to where
    // the repeat was stored.
    EXPECT_EQ(progress.levels[6], "level7");
    EXPECT_EQ(progress.levels.back(), "level" + std::to_string(count));
}

TEST_F(PreferencesTest, AReadOnlyFileIsReadAndNotChanged)
{
    StoreSomething();
    const std::string before = ReadWhole(path);
    // Only reading works from here on; each save below must fail and leave the bytes alone.
    ReadOnlyFile readOnly(path);
    if (!readOnly.active())
        GTEST_SKIP() << "cannot make a file read-only here";

    Listen();
    {
        // The store lives in this block, so whatever it writes as it is destroyed is captured
        // before Complaints stops listening.
        Preferences store;
        EXPECT_TRUE(store.open(path));
        CampaignProgress progress;
        CampaignRoster roster;
        store.loadProgress(MainCampaign, progress);
        store.loadRoster(MainCampaign, roster, identities);
        EXPECT_EQ(progress.levels, std::vector<std::string>{"level01"});
        EXPECT_EQ(roster.identities.size(), 2u);

        roster.identities[0].rank = RecruitRank::General;
        EXPECT_FALSE(store.saveRoster(MainCampaign, roster));
        EXPECT_FALSE(store.finishLevel(MainCampaign, "level02"));
        EXPECT_FALSE(store.setProgress(MainCampaign, Levels({})));
    }
    const std::vector<std::string> complaints = Complaints();

    EXPECT_EQ(ReadWhole(path), before);
    // One complaint per failed save, each naming the read-only state and saying the change is
    // kept.
    ASSERT_EQ(complaints.size(), 3u);
    for (const std::string& complaint : complaints)
        EXPECT_TRUE(Mentions(complaint, "readonly") && Mentions(complaint, "kept")) << complaint;
}

TEST_F(PreferencesTest, AnOldShapeOfTableMakesTheStoreUnusableInsteadOfRunningBrokenStatements)
{
    // Recruits of an older layout: no rank column, so neither the read nor
    // the write of the roster prepares.
    Execute(path, {"PRAGMA user_version=1", ExactSchema[1],
               "CREATE TABLE recruits (campaign varchar(255) NOT NULL, unique_id integer NOT NULL, name "
               "varchar(255) NOT NULL, PRIMARY KEY (campaign, unique_id))",
               "INSERT INTO progress VALUES ('morlicet', 'level01', 9)",
               "INSERT INTO recruits VALUES ('morlicet', 4, 'Old Timer')"});

    Listen();
    Preferences store;
    EXPECT_TRUE(store.open(path));
    CampaignProgress progress;
    CampaignRoster roster;
    store.loadProgress(MainCampaign, progress);
    store.loadRoster(MainCampaign, roster, identities);
    EXPECT_FALSE(store.saveRoster(MainCampaign, Roster({Identity(5, "New Guy")})));
    EXPECT_FALSE(store.finishLevel(MainCampaign, "level02"));
    const std::vector<std::string> complaints = Complaints();

    EXPECT_EQ(progress.levels, std::vector<std::string>{"level01"});
    EXPECT_TRUE(roster.identities.empty());
    // Once a statement fails to prepare, the store turns unusable rather than guessing, and the
    // existing rows stay as they were.
    EXPECT_FALSE(store.database.usable);
    EXPECT_EQ(Rows(path, "SELECT * FROM recruits"), std::vector<std::string>{"morlicet|4|Old Timer"});
    EXPECT_EQ(Rows(path, "SELECT * FROM progress"), std::vector<std::string>{"morlicet|level01|9"});
    EXPECT_EQ(complaints.size(), 1u);
}

TEST_F(PreferencesTest, AFolderThatDoesNotExistLeavesTheStoreUnusable)
{
    // A parent folder that is not there: open fails and creates neither the folder nor the file.
    const std::filesystem::path nowhere = folder / "missing" / "Progress.db";
    Listen();
    Preferences store;
    EXPECT_FALSE(store.open(nowhere));
    EXPECT_FALSE(store.saveRoster(MainCampaign, Roster({Identity(1, "A a")})));
    const std::vector<std::string> complaints = Complaints();

    EXPECT_FALSE(std::filesystem::exists(nowhere));
    EXPECT_EQ(complaints.size(), 1u);
}

// ---------------------------------------------------------------------------
// Another program holding the file

TEST_F(PreferencesTest, WinsMadeWhileAnotherProgramReadsAreAllStoredOnceItLetsGo)
{
    std::vector<RecruitIdentity> squad = {Identity(1, "Ace Adrian"), Identity(2, "Big Ben")};
    {
        Preferences store;
        ASSERT_TRUE(store.open(path));
        ASSERT_TRUE(store.saveRoster(MainCampaign, Roster(squad)));
        // The reader holds its shared lock while the store is still open, so every write below is
        // turned away until letGo.
        OtherConnection reader(path, OtherConnection::Lock::Read);

        Listen();
        for (const char* level : {"level01", "level02"}) {
            // The squad is promoted before each save, so the roster that finally lands shows which
            // save was kept.
            squad = Promoted(squad);
            EXPECT_FALSE(store.finishLevel(MainCampaign, level));
            EXPECT_FALSE(store.saveRoster(MainCampaign, Roster(squad)));
        }
        reader.letGo();
        squad = Promoted(squad);
        EXPECT_TRUE(store.finishLevel(MainCampaign, "level03"));
        EXPECT_TRUE(store.saveRoster(MainCampaign, Roster(squad)));
        const std::vector<std::string> complaints = Complaints();

        // Two levels, each with a level save and a roster save, give four "locked ... kept"
        // complaints. The save that succeeds then reports once that the kept saves were saved
        // again.
        ASSERT_EQ(complaints.size(), 5u);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_TRUE(Mentions(complaints[i], path.string()) && Mentions(complaints[i], "locked") &&
                        Mentions(complaints[i], "kept"))
                << complaints[i];
        EXPECT_TRUE(Mentions(complaints[4], "saved") && Mentions(complaints[4], "again")) << complaints[4];
    }

    Preferences restarted;
    ASSERT_TRUE(restarted.open(path));
    CampaignProgress progress;
    CampaignRoster roster;
    restarted.loadProgress(MainCampaign, progress);
    restarted.loadRoster(MainCampaign, roster, identities);
    std::sort(progress.levels.begin(), progress.levels.end());
    EXPECT_EQ(progress.levels, (std::vector<std::string>{"level01", "level02", "level03"}));
    // Rank 3 after three promotions: the kept roster is replaced by the latest one, not stacked on
    // it.
    EXPECT_EQ(Describe(roster), (std::vector<std::string>{"1|Ace Adrian|3", "2|Big Ben|3"}));
}

TEST_F(PreferencesTest, WhatALockKeptFromBeingSavedIsWrittenAtExit)
{
    StoreSomething();
    Preferences store;
    ASSERT_TRUE(store.open(path));
    OtherConnection reader(path, OtherConnection::Lock::Read);
    Listen();
    EXPECT_FALSE(store.finishLevel(MainCampaign, "level02"));
    EXPECT_FALSE(store.saveRoster(MainCampaign, Roster({Identity(3, "Ace Adrian", RecruitRank::General)})));
    reader.letGo();
    // Closing writes the kept level and roster once the lock is gone. The roster is replaced
    // whole, and only id 3 remains, at rank 6.
    EXPECT_TRUE(store.close());
    Complaints();

    EXPECT_EQ(Rows(path, "SELECT level FROM progress ORDER BY level"),
              (std::vector<std::string>{"level01", "level02"}));
    EXPECT_EQ(Rows(path, "SELECT unique_id, name, rank FROM recruits"),
              std::vector<std::string>{"3|Ace Adrian|6"});
}

// Locked while opening: a stored file that another program holds
// exclusively (reading it waits), or a new file that another program reads
// (setting it up waits).
TEST_F(PreferencesTest, AStoreLockedAtOpeningKeepsItsSavesAndOpensAgainLater)
{
    const struct {
        bool stored;
        OtherConnection::Lock lock;
        // Levels expected at the end: level02 was turned away by the lock and is written later,
        // and level01 exists only in the stored case.
        std::vector<std::string> levelsAfter;
    } cases[] = {
        {true, OtherConnection::Lock::Exclusive, {"level01", "level02", "level03"}},
        {false, OtherConnection::Lock::Read, {"level02", "level03"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? "stored file, exclusive lock" : "new file, read lock");
        std::filesystem::remove(path);
        if (c.stored)
            StoreSomething();
        else
            WriteWhole(path, "");
        OtherConnection other(path, c.lock);

        Listen();
        Preferences store;
        EXPECT_FALSE(store.open(path));
        CampaignProgress progress;
        store.loadProgress(MainCampaign, progress);
        EXPECT_FALSE(store.finishLevel(MainCampaign, "level02"));
        // While still locked, openAgain fails without a further complaint, so only two complaints
        // are captured.
        EXPECT_FALSE(store.openAgain());
        const std::vector<std::string> whileLocked = Complaints();

        EXPECT_TRUE(progress.levels.empty());
        ASSERT_EQ(whileLocked.size(), 2u);
        EXPECT_TRUE(Mentions(whileLocked[0], "locked") && Mentions(whileLocked[0], "opened again"))
            << whileLocked[0];
        EXPECT_TRUE(Mentions(whileLocked[1], "locked") && Mentions(whileLocked[1], "kept")) << whileLocked[1];

        other.letGo();
        ASSERT_TRUE(store.openAgain());
        // A second openAgain on a store that is already open returns false.
        EXPECT_FALSE(store.openAgain()); // open already
        store.loadProgress(MainCampaign, progress);
        // One level in the stored case; none for the new file, where level02 is still only kept.
        EXPECT_EQ(progress.levels.size(), c.stored ? 1u : 0u);
        Listen();
        // A new capture, so the complaint from the successful save does not reach the checks
        // above.
        EXPECT_TRUE(store.finishLevel(MainCampaign, "level03"));
        Complaints();

        // The new file gets the full schema once it finally opens.
        EXPECT_EQ(Schema(path), ExactSchema);
        EXPECT_EQ(Rows(path, "SELECT level FROM progress ORDER BY level"), c.levelsAfter);
    }
}

TEST_F(PreferencesTest, AnUnopenedStoreDoesNothing)
{
    Preferences store;
    // A store that was never opened fails every save silently and creates no file in the folder.
    Listen();
    EXPECT_FALSE(store.finishLevel(MainCampaign, "level01"));
    EXPECT_FALSE(store.setProgress(MainCampaign, Levels({"level01"})));
    EXPECT_FALSE(store.saveRoster(MainCampaign, Roster({Identity(1, "A a")})));
    EXPECT_TRUE(Complaints().empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

} // namespace
