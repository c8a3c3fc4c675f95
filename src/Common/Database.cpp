/*
 * Wraps a SQLite connection and its prepared statements. Database::prepare returns a Query that
 * shares ownership of the statement through a shared_ptr whose deleter is sqlite3_finalize. An
 * empty Query stands for a failed prepare or a connection that is not open, and each Query member
 * checks for it and reports false, Error, zero or empty text. The static set overloads bind by
 * type: float widens to double, and std::string and C strings go through the string_view overload.
 * The usual order is reset, bind, then step until Done, reading columns while step reports Row.
 */
#include "Common/Database.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cstring>

// ---------------------------------------------------------------------------
// Query

void Query::set(sqlite3_stmt* statement, int index, int value)
{
    if (statement)
        sqlite3_bind_int(statement, index, value);
}

void Query::set(sqlite3_stmt* statement, int index, long value)
{
    if (statement)
        sqlite3_bind_int64(statement, index, static_cast<sqlite3_int64>(value));
}

void Query::set(sqlite3_stmt* statement, int index, double value)
{
    if (statement)
        sqlite3_bind_double(statement, index, value);
}

void Query::set(sqlite3_stmt* statement, int index, float value)
{
    set(statement, index, static_cast<double>(value));
}

void Query::set(sqlite3_stmt* statement, int index, const std::string& value)
{
    set(statement, index, std::string_view(value));
}

void Query::set(sqlite3_stmt* statement, int index, std::string_view value)
{
    if (statement)
        sqlite3_bind_text64(statement, index, value.data(), value.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8);
}

void Query::set(sqlite3_stmt* statement, int index, const char* value)
{
    // A null pointer binds SQL NULL, not an empty text.
    if (!value) {
        if (statement)
            sqlite3_bind_null(statement, index);
        return;
    }
    set(statement, index, std::string_view(value, std::strlen(value)));
}

void Query::set(sqlite3_stmt* statement, int index, StaticBlob value)
{
    if (statement)
        sqlite3_bind_blob64(statement, index, value.data, value.size, SQLITE_STATIC);
}

void Query::set(sqlite3_stmt* statement, int index, TransientBlob value)
{
    if (statement)
        sqlite3_bind_blob64(statement, index, value.data, value.size, SQLITE_TRANSIENT);
}

bool Query::reset()
{
    if (!statement)
        return false;
    sqlite3_reset(statement.get());
    // Clearing the bindings makes any parameter the next run leaves unbound read as NULL instead
    // of the previous row's value.
    sqlite3_clear_bindings(statement.get());
    return true;
}

Query::Step Query::step()
{
    if (!statement)
        return Step::Error;
    switch (sqlite3_step(statement.get())) {
    case SQLITE_ROW:
        return Step::Row;
    case SQLITE_DONE:
        return Step::Done;
    default:
        // Every other result code, a busy lock that outlasts the timeout included, becomes Error.
        return Step::Error;
    }
}

int Query::columnInt(int column) const
{
    return statement ? sqlite3_column_int(statement.get(), column) : 0;
}

int64_t Query::columnInt64(int column) const
{
    return statement ? sqlite3_column_int64(statement.get(), column) : 0;
}

std::string Query::columnText(int column) const
{
    if (!statement)
        return {};
    const unsigned char* text = sqlite3_column_text(statement.get(), column);
    // The text is fetched before its length, so the byte count matches the text SQLite has just
    // produced.
    const int bytes = sqlite3_column_bytes(statement.get(), column);
    // A NULL column and an empty text both come back as "".
    if (!text || bytes <= 0)
        return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes));
}

// ---------------------------------------------------------------------------
// Database

Database::~Database()
{
    // A statement still held elsewhere keeps the connection alive until it
    // is finalised.
    sqlite3_close_v2(handle);
}

bool Database::open(const std::filesystem::path& path)
{
    // Opening again first closes the previous connection, so a Database holds at most one.
    if (handle) {
        sqlite3_close_v2(handle);
        handle = nullptr;
    }
    const std::u8string name = path.u8string();
    const bool opened = sqlite3_open(reinterpret_cast<const char*>(name.c_str()), &handle) == SQLITE_OK;
    // sqlite3_open can hand back a handle even when it fails, so the timeout is set whenever one
    // exists; the destructor closes it either way.
    if (handle)
        sqlite3_busy_timeout(handle, BusyTimeoutMilliseconds);
    return opened;
}

Query Database::prepare(std::string_view sql)
{
    if (!handle)
        return {};
    sqlite3_stmt* statement = nullptr;
    // The statement stays null on a syntax error and also when the text holds no statement at all.
    sqlite3_prepare_v2(handle, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    if (!statement)
        return {};
    return Query{std::shared_ptr<sqlite3_stmt>(statement, sqlite3_finalize)};
}

bool Database::run(std::string_view sql)
{
    Query query = prepare(sql);
    // Only one step is taken, so a statement that yields rows still counts as success.
    return query.valid() && query.step() != Query::Step::Error;
}

std::optional<int> Database::version()
{
    Query query = prepare("PRAGMA user_version");
    if (!query.reset() || query.step() != Query::Step::Row)
        return std::nullopt;
    return query.columnInt(0);
}

bool Database::begin()
{
    return run("BEGIN");
}

bool Database::commit()
{
    return run("COMMIT");
}

bool Database::set_version(int version)
{
    return run(fmt::format("PRAGMA user_version={}", version));
}
