// A thin layer over SQLite: a connection and prepared statements whose
// parameters are bound by type.
//
// A statement that failed to prepare leaves its Query empty; an empty Query
// is never reset, bound or stepped, and its operations report failure.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// Bytes bound without a copy: they must stay valid until the statement is
// reset or finalised.
struct StaticBlob {
    const void* data = nullptr;
    uint32_t size = 0;
};

// Bytes that SQLite copies when they are bound.
struct TransientBlob {
    const void* data = nullptr;
    uint32_t size = 0;
};

struct Query {
    enum class Step { Row, Done, Error };

    // Shared by every copy; the last holder finalises the statement.
    std::shared_ptr<sqlite3_stmt> statement;

    bool valid() const { return statement != nullptr; }

    // Binds one value to the 1-based parameter index. Text and blobs are
    // bound with their length, so embedded zero bytes are kept. Nothing is
    // bound to a null statement.
    static void set(sqlite3_stmt* statement, int index, int value);
    static void set(sqlite3_stmt* statement, int index, long value);
    static void set(sqlite3_stmt* statement, int index, double value);
    static void set(sqlite3_stmt* statement, int index, float value);
    static void set(sqlite3_stmt* statement, int index, const std::string& value);
    static void set(sqlite3_stmt* statement, int index, std::string_view value);
    static void set(sqlite3_stmt* statement, int index, const char* value);
    static void set(sqlite3_stmt* statement, int index, StaticBlob value);
    static void set(sqlite3_stmt* statement, int index, TransientBlob value);

    // Binds the values to index, index + 1, ... in order.
    template <typename First, typename Second, typename... Rest>
    static void set(sqlite3_stmt* statement, int index, const First& first, const Second& second,
                    const Rest&... rest)
    {
        set(statement, index, first);
        set(statement, index + 1, second, rest...);
    }

    // Resets the statement and clears its bindings; false without one.
    bool reset();
    // Runs the statement one step.
    Step step();

    // Resets, clears the bindings, binds the values from index 1 on and
    // steps once; true when the step ran without error.
    template <typename... Values>
    bool execute(const Values&... values)
    {
        if (!reset())
            return false;
        if constexpr (sizeof...(Values) > 0)
            set(statement.get(), 1, values...);
        return step() != Step::Error;
    }

    // Columns of the current row. A NULL text reads as the empty text.
    int columnInt(int column) const;
    int64_t columnInt64(int column) const;
    std::string columnText(int column) const;
};

// How long a statement waits for a lock that another connection holds
// before it gives up: short enough that a save at a mission's end does not
// stall play noticeably, long enough for another program's own commit.
constexpr int BusyTimeoutMilliseconds = 100;

struct Database {
    sqlite3* handle = nullptr; // null until opened
    bool usable = false;       // set by the store that owns the connection

    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    // Opens or creates the file; true when SQLite accepted it. A lock held
    // by another connection is waited for up to BusyTimeoutMilliseconds.
    bool open(const std::filesystem::path& path);

    // An empty Query when the text does not prepare or nothing is open.
    Query prepare(std::string_view sql);
    // Prepares and steps once; true when the step ran without error.
    bool run(std::string_view sql);

    // The schema version ("PRAGMA user_version"), which may be any 32-bit
    // number, negative ones too; nothing when it cannot be read.
    std::optional<int> version();
    bool begin();
    bool commit();
    bool set_version(int version);
};
