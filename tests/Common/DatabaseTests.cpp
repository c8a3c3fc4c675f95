/*
 * Exercises the Database connection and its Query statements against SQLite files in a scratch
 * folder. Tests open connections, prepare statements, bind values through execute or Query::set,
 * step them and read columns. They then check the stored SQL types, lengths and versions with
 * queries or with raw sqlite3 calls on the statement and connection handles. Several tests use a
 * second connection on the same file to see what has been committed.
 */
#include "Common/Database.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <optional>

namespace {

// Each test gets a fresh folder with Progress.db opened in db; an assertion failure in SetUp skips
// the test body.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(folder.path().empty());
        ASSERT_TRUE(db.open(path));
    }

    // The value stored in row rowid of table t, column v.
    Query Select(int rowid)
    {
        // Reads the value, its SQL type name and its byte length when cast to a blob, which for a
        // number is the length of its text form.
        Query query = db.prepare("SELECT v, typeof(v), length(CAST(v AS BLOB)) FROM t WHERE rowid = ?");
        Query::set(query.statement.get(), 1, rowid);
        EXPECT_EQ(query.step(), Query::Step::Row) << "row " << rowid;
        // The Query comes back already stepped once, so the caller reads the columns of that row.
        return query;
    }

    ScratchFolder folder;
    std::filesystem::path path = folder / "Progress.db";
    Database db;
};

} // namespace

// ---------------------------------------------------------------------------
// Connection

TEST_F(DatabaseTest, OpenCreatesTheFileAndVersionsRoundTrip)
{
    // A newly created file starts at version 0.
    EXPECT_EQ(db.version(), 0);
    EXPECT_TRUE(db.set_version(5));
    EXPECT_EQ(db.version(), 5);

    Database again;
    ASSERT_TRUE(again.open(path));
    EXPECT_EQ(again.version(), 5);
    EXPECT_TRUE(std::filesystem::exists(path));

    // A negative number is a version like any other, not a failure to read one.
    for (const int stored : {-1, -2147483647 - 1}) {
        // Each value is written through db and read through again, so it must reach the file; the
        // second value is the smallest int.
        EXPECT_TRUE(db.set_version(stored));
        EXPECT_EQ(again.version(), std::optional<int>(stored));
    }
}

TEST_F(DatabaseTest, TransactionsCommitTogether)
{
    ASSERT_TRUE(db.run("CREATE TABLE t (v)"));
    EXPECT_TRUE(db.begin());
    EXPECT_TRUE(db.run("INSERT INTO t VALUES (1)"));
    EXPECT_TRUE(db.set_version(2));

    // A second connection does not see uncommitted work.
    Database other;
    ASSERT_TRUE(other.open(path));
    // While db holds the transaction open, the other connection still reads version 0.
    EXPECT_EQ(other.version(), 0);

    EXPECT_TRUE(db.commit());
    EXPECT_EQ(other.version(), 2);
    EXPECT_FALSE(db.commit()) << "no transaction is open any more";
}

TEST(Database, AnUnopenedConnectionReportsFailure)
{
    Database db;
    EXPECT_FALSE(db.prepare("SELECT 1").valid());
    EXPECT_FALSE(db.run("SELECT 1"));
    // The result is nullopt, not 0: no version could be read at all.
    EXPECT_EQ(db.version(), std::nullopt);
    EXPECT_FALSE(db.begin());
    EXPECT_FALSE(db.set_version(2));
}

TEST(Database, AFileThatIsNotADatabaseCannotBeRead)
{
    ScratchFolder folder;
    const std::filesystem::path path = folder / "Progress.db";
    WriteWhole(path, std::string(4096, 'x'));
    Database db;
    // The result of open is not checked; the later calls must fail whether or not it succeeded.
    db.open(path);
    EXPECT_EQ(db.version(), std::nullopt);
    EXPECT_FALSE(db.run("CREATE TABLE t (v)"));
    EXPECT_EQ(ReadWhole(path), std::string(4096, 'x')) << "nothing may be written";
}

TEST_F(DatabaseTest, AStatementThatFailsToPrepareIsNeverRun)
{
    Query broken = db.prepare("SELEKT nonsense");
    EXPECT_FALSE(broken.valid());
    // A statement that never prepared fails every use and reads its columns as 0 and empty text;
    // the test also expects binding to its null handle to be harmless.
    EXPECT_FALSE(broken.reset());
    EXPECT_EQ(broken.step(), Query::Step::Error);
    EXPECT_FALSE(broken.execute(std::string_view("a"), std::string("b"), 3L));
    Query::set(broken.statement.get(), 1, 7);
    EXPECT_EQ(broken.columnInt(0), 0);
    EXPECT_EQ(broken.columnText(0), "");

    EXPECT_FALSE(db.prepare("").valid()) << "empty text prepares no statement";
    EXPECT_FALSE(db.run("INSERT INTO missing_table VALUES (1)"));
}

TEST_F(DatabaseTest, TheLastHolderFinalisesTheStatement)
{
    Query first = db.prepare("SELECT 1");
    Query second = first;
    first = Query{};
    // sqlite3_next_stmt with null gives the connection's first unfinalised statement. So the two
    // copies share one statement, which outlives its first holder and is finalised only with the
    // last.
    EXPECT_NE(sqlite3_next_stmt(db.handle, nullptr), nullptr);
    second = Query{};
    EXPECT_EQ(sqlite3_next_stmt(db.handle, nullptr), nullptr);
}

// ---------------------------------------------------------------------------
// Binding

TEST_F(DatabaseTest, EachValueTypeIsStoredAsItsSqlType)
{
    ASSERT_TRUE(db.run("CREATE TABLE t (v)"));
    Query insert = db.prepare("INSERT INTO t (rowid, v) VALUES (?, ?)");
    ASSERT_TRUE(insert.valid());

    const std::string withZero("ab\0cd", 5);
    char mutableText[] = "mutable";
    const uint8_t blob[] = {0, 1, 2, 0xFF};
    const std::string_view view = std::string_view("viewed text").substr(0, 6);

    EXPECT_TRUE(insert.execute(1, 42));
    EXPECT_TRUE(insert.execute(2, 5000000000L));
    EXPECT_TRUE(insert.execute(3, 0.1));
    EXPECT_TRUE(insert.execute(4, 0.1f));
    EXPECT_TRUE(insert.execute(5, withZero));
    EXPECT_TRUE(insert.execute(6, "plain"));
    EXPECT_TRUE(insert.execute(7, static_cast<char*>(mutableText)));
    EXPECT_TRUE(insert.execute(8, view));
    EXPECT_TRUE(insert.execute(9, StaticBlob{blob, sizeof blob}));
    EXPECT_TRUE(insert.execute(10, static_cast<const char*>(nullptr)));

    struct Expected {
        int rowid;
        const char* type;
        int length;
    };
    // Lengths are taken of the value cast to a blob: 42 is 2 bytes of text, 5000000000 is 10 and
    // 0.1 is 3. Row 5 keeps the bytes after its embedded zero, row 8 keeps only the six viewed
    // characters, and row 10 is NULL, so its length is skipped.
    const Expected types[] = {{1, "integer", 2},   {2, "integer", 10}, {3, "real", 3},
                              {5, "text", 5},      {6, "text", 5},     {7, "text", 7},
                              {8, "text", 6},      {9, "blob", 4},     {10, "null", -1}};
    for (const Expected& e : types) {
        Query row = Select(e.rowid);
        EXPECT_EQ(row.columnText(1), e.type) << "row " << e.rowid;
        if (e.length >= 0) {
            EXPECT_EQ(row.columnInt(2), e.length) << "row " << e.rowid;
        }
    }

    EXPECT_EQ(Select(1).columnInt(0), 42);
    EXPECT_EQ(Select(2).columnInt64(0), 5000000000LL);
    EXPECT_EQ(sqlite3_column_double(Select(3).statement.get(), 0), 0.1);
    // Row 4 is left out of the table above and checked here: the float is stored as its exact
    // widening to double, not as 0.1.
    EXPECT_EQ(sqlite3_column_double(Select(4).statement.get(), 0), static_cast<double>(0.1f));
    EXPECT_NE(static_cast<double>(0.1f), 0.1) << "the float keeps its own precision";
    EXPECT_EQ(Select(5).columnText(0), withZero);
    EXPECT_EQ(Select(8).columnText(0), "viewed");
    EXPECT_EQ(Select(10).columnText(0), "") << "NULL reads as empty text";
    Query blobRow = Select(9);
    ASSERT_EQ(sqlite3_column_bytes(blobRow.statement.get(), 0), 4);
    EXPECT_EQ(std::memcmp(sqlite3_column_blob(blobRow.statement.get(), 0), blob, 4), 0);
}

TEST_F(DatabaseTest, TransientValuesAreCopiedStaticBlobsAreNot)
{
    ASSERT_TRUE(db.run("CREATE TABLE t (v)"));
    Query insert = db.prepare("INSERT INTO t (rowid, v) VALUES (?, ?)");

    uint8_t bytes[] = {1, 2, 3};
    std::string text = "before";
    ASSERT_TRUE(insert.reset());
    // A transient blob is copied when it is bound, so the change to bytes[0] afterwards does not
    // reach row 1.
    Query::set(insert.statement.get(), 1, 1, TransientBlob{bytes, sizeof bytes});
    bytes[0] = 9;
    EXPECT_EQ(insert.step(), Query::Step::Done);

    ASSERT_TRUE(insert.reset());
    // A static blob is only pointed at: by now bytes[0] is 9, and the write on the next line lands
    // too, so row 2 stores 9, 8, 3.
    Query::set(insert.statement.get(), 1, 2, StaticBlob{bytes, sizeof bytes});
    bytes[1] = 8; // still bound: the statement reads the bytes when it runs
    EXPECT_EQ(insert.step(), Query::Step::Done);

    ASSERT_TRUE(insert.reset());
    // Text from a std::string is copied when bound, so row 3 keeps "before".
    Query::set(insert.statement.get(), 1, 3, text);
    text.assign("after!");
    EXPECT_EQ(insert.step(), Query::Step::Done);

    const auto blobOf = [&](int rowid) {
        Query row = Select(rowid);
        const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(row.statement.get(), 0));
        return std::vector<uint8_t>(data, data + sqlite3_column_bytes(row.statement.get(), 0));
    };
    EXPECT_EQ(blobOf(1), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(blobOf(2), (std::vector<uint8_t>{9, 8, 3}));
    EXPECT_EQ(Select(3).columnText(0), "before");
}

TEST_F(DatabaseTest, ExecuteBindsARowFromIndexOneAndRunsAgain)
{
    ASSERT_TRUE(db.run("CREATE TABLE recruits (campaign, unique_id, name, rank,"
                       " PRIMARY KEY (campaign, unique_id))"));
    Query insert = db.prepare(
        "INSERT OR REPLACE INTO recruits (campaign, unique_id, name, rank) VALUES ( ?, ?, ?, ? )");
    const std::string_view campaign = "morlicet";
    // execute binds its arguments from index 1 and runs the statement. The key is (campaign,
    // unique_id), so the fourth call replaces the first row.
    EXPECT_TRUE(insert.execute(campaign, 7L, std::string("Ada"), 3));
    EXPECT_TRUE(insert.execute(campaign, 8L, std::string("Ada"), 0));
    EXPECT_TRUE(insert.execute(std::string_view("other"), 7L, std::string("Bo"), 6));
    EXPECT_TRUE(insert.execute(campaign, 7L, std::string("Cy"), 4)) << "replaces the first row";

    Query select = db.prepare(
        "SELECT campaign, unique_id, name, rank FROM recruits ORDER BY campaign, unique_id");
    std::vector<std::string> rows;
    while (select.step() == Query::Step::Row)
        rows.push_back(select.columnText(0) + "/" + std::to_string(select.columnInt64(1)) + "/" +
                       select.columnText(2) + "/" + std::to_string(select.columnInt(3)));
    EXPECT_EQ(rows, (std::vector<std::string>{"morlicet/7/Cy/4", "morlicet/8/Ada/0", "other/7/Bo/6"}));
}

TEST_F(DatabaseTest, ExecuteClearsTheBindingsOfThePreviousRow)
{
    ASSERT_TRUE(db.run("CREATE TABLE t (a, b)"));
    Query insert = db.prepare("INSERT INTO t (a, b) VALUES (?, ?)");
    EXPECT_TRUE(insert.execute(1, 2));
    EXPECT_TRUE(insert.execute(3)); // b is unbound this time: NULL, not the old 2

    Query select = db.prepare("SELECT a, typeof(b) FROM t ORDER BY a");
    ASSERT_EQ(select.step(), Query::Step::Row);
    EXPECT_EQ(select.columnText(1), "integer");
    ASSERT_EQ(select.step(), Query::Step::Row);
    EXPECT_EQ(select.columnInt(0), 3);
    EXPECT_EQ(select.columnText(1), "null");
    EXPECT_EQ(select.step(), Query::Step::Done);
}

TEST_F(DatabaseTest, ASetOfSeveralValuesFillsConsecutiveIndices)
{
    Query query = db.prepare("SELECT ?3, ?4, ?5");
    ASSERT_TRUE(query.reset());
    // Values after the start index take the following indices, here 3, 4 and 5.
    Query::set(query.statement.get(), 3, std::string_view("x"), std::string("y"), 9L);
    ASSERT_EQ(query.step(), Query::Step::Row);
    EXPECT_EQ(query.columnText(0), "x");
    EXPECT_EQ(query.columnText(1), "y");
    EXPECT_EQ(query.columnInt64(2), 9);
}
