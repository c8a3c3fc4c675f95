/*
 * Checks a SQLite file with quick_check and mends a file whose damage lies only in index pages.
 * OnlyIndexesDamaged pulls every page number out of the check's lines and tests each against the
 * pages of every table's tree, which dbstat lists one table at a time. RebuildIndexes builds a
 * copy in an in-memory connection: tables from their stored SQL, rows read with NOT INDEXED, then
 * indexes, views, triggers and the user version. It checks that copy, writes it over the file
 * through SQLite's backup API, and then checks the file again.
 */
#include "Common/DatabaseRepair.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cctype>
#include <set>
#include <string_view>

namespace {

// Every number that follows the word "page" in a line of the check.
std::vector<uint64_t> PagesNamed(std::string_view line)
{
    std::vector<uint64_t> pages;
    // at + 5 < size leaves room for a character after "page ". For "On tree page 7 cell 3" the
    // match at "page" reads 7, and the result is {7}.
    for (size_t at = 0; at + 5 < line.size(); ++at) {
        const bool word = (line[at] == 'p' || line[at] == 'P') && line.compare(at + 1, 4, "age ") == 0;
        if (!word || !std::isdigit(static_cast<unsigned char>(line[at + 5])))
            continue;
        uint64_t page = 0;
        for (at += 5; at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])); ++at)
            page = page * 10 + static_cast<uint64_t>(line[at] - '0');
        pages.push_back(page);
    }
    return pages;
}

// The pages of every table's tree, the schema's own included; nothing when
// they cannot be listed. Each tree is walked on its own, so that a damaged
// index does not stand in the way.
std::optional<std::set<uint64_t>> TablePages(Database& database)
{
    // sqlite_schema is not listed in itself, so it is added by hand.
    std::vector<std::string> tables = {"sqlite_schema"};
    Query names = database.prepare("SELECT name FROM sqlite_schema WHERE type = 'table'");
    if (!names.reset())
        return std::nullopt;
    while (names.step() == Query::Step::Row)
        tables.push_back(names.columnText(0));

    // Page 1 always counts as a table page because it holds the file header and the schema's root.
    std::set<uint64_t> pages = {1};
    Query query = database.prepare("SELECT pageno FROM dbstat WHERE name = ?");
    for (const std::string& table : tables) {
        // An empty Query, as when dbstat cannot be prepared, fails here and yields nothing, so a
        // caller treats the file as damaged elsewhere.
        if (!query.reset())
            return std::nullopt;
        Query::set(query.statement.get(), 1, table);
        Query::Step step = query.step();
        for (; step == Query::Step::Row; step = query.step())
            pages.insert(static_cast<uint64_t>(query.columnInt64(0)));
        // A walk that ends in an error means a table's tree could not be read in full.
        if (step != Query::Step::Done)
            return std::nullopt;
    }
    return pages;
}

std::string Quoted(std::string_view name)
{
    std::string quoted = "\"";
    for (const char c : name)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// The statements that made the file's tables, or its indexes, views and
// triggers; SQLite's own objects are left to SQLite.
std::vector<std::pair<std::string, std::string>> Schema(Database& database, std::string_view types)
{
    // The NOT LIKE pattern escapes the underscore so that it matches literally. ORDER BY rowid
    // replays the objects in the order they were created.
    Query query = database.prepare(fmt::format(
        "SELECT name, sql FROM sqlite_schema WHERE type IN ({}) AND sql IS NOT NULL "
        "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid",
        types));
    std::vector<std::pair<std::string, std::string>> entries;
    // When the query fails, the list comes back empty.
    if (!query.reset())
        return entries;
    while (query.step() == Query::Step::Row)
        entries.emplace_back(query.columnText(0), query.columnText(1));
    return entries;
}

// Copies a table's rows, read without any index, into the same table of
// the copy; false when a row cannot be read or written.
bool CopyRows(Database& from, Database& into, const std::string& table)
{
    // NOT INDEXED forces a scan of the table's own tree, so no damaged index is read.
    Query read = from.prepare(fmt::format("SELECT * FROM {} NOT INDEXED", Quoted(table)));
    if (!read.reset())
        return false;
    const int columns = sqlite3_column_count(read.statement.get());
    std::string values;
    for (int c = 0; c < columns; ++c)
        values += c ? ", ?" : "?";
    Query write = into.prepare(fmt::format("INSERT INTO {} VALUES ({})", Quoted(table), values));
    if (!write.valid())
        return false;
    Query::Step step = read.step();
    for (; step == Query::Step::Row; step = read.step()) {
        // reset clears the previous row's bindings before the next row is bound.
        write.reset();
        for (int c = 0; c < columns; ++c)
            sqlite3_bind_value(write.statement.get(), c + 1, sqlite3_column_value(read.statement.get(), c));
        if (write.step() != Query::Step::Done)
            return false;
    }
    // A read that stops on an error instead of Done reports false.
    return step == Query::Step::Done;
}

// The file made anew in memory: the same tables, rows, indexes, views,
// triggers and version.
bool BuildCopy(Database& database, Database& copy, std::string& reason)
{
    const std::optional<int> version = database.version();
    // ":memory:" opens a new private database that lives only as long as the copy's connection.
    if (!version || !copy.open(":memory:")) {
        reason = "cannot read the schema";
        return false;
    }
    const auto tables = Schema(database, "'table'");
    // Tables and their rows come first, and indexes, views and triggers only afterwards. This way
    // triggers do not fire during the copy and each index is built from rows already in place.
    for (const auto& [name, sql] : tables) {
        if (!copy.run(sql) || !CopyRows(database, copy, name)) {
            reason = fmt::format("cannot copy the rows of {}: {}", name, sqlite3_errmsg(database.handle));
            return false;
        }
    }
    for (const auto& [name, sql] : Schema(database, "'index', 'view', 'trigger'")) {
        if (!copy.run(sql)) {
            reason = fmt::format("cannot make {} anew: {}", name, sqlite3_errmsg(copy.handle));
            return false;
        }
    }
    if (!copy.set_version(*version)) {
        reason = "cannot set the version";
        return false;
    }
    // The copy is checked before anything in the original file is touched.
    const auto check = QuickCheck(copy);
    if (!check || !check->empty()) {
        reason = "the rebuilt file does not check out";
        return false;
    }
    return true;
}

} // namespace

std::optional<std::vector<std::string>> QuickCheck(Database& database)
{
    Query query = database.prepare("PRAGMA quick_check");
    if (!query.reset())
        return std::nullopt;
    std::vector<std::string> lines;
    Query::Step step = query.step();
    for (; step == Query::Step::Row; step = query.step()) {
        // One row may hold several lines.
        const std::string text = query.columnText(0);
        size_t start = 0;
        // Running end up to the text's size treats the end as one more line break. Empty pieces
        // are skipped, so "a\n\nb" gives "a" and "b".
        for (size_t end = 0; end <= text.size(); ++end) {
            if (end < text.size() && text[end] != '\n')
                continue;
            if (end > start)
                lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
    }
    if (step != Query::Step::Done)
        return std::nullopt;
    // A lone "ok" means the file is sound and is reported as no lines.
    if (lines.size() == 1 && lines[0] == "ok")
        lines.clear();
    return lines;
}

bool OnlyIndexesDamaged(Database& database, const std::vector<std::string>& damage)
{
    const std::optional<std::set<uint64_t>> tablePages = TablePages(database);
    if (!tablePages)
        return false;
    for (const std::string& line : damage) {
        // Header lines such as "*** in database main ***" name no page and are passed over.
        if (line.starts_with("*** in database "))
            continue;
        const std::vector<uint64_t> pages = PagesNamed(line);
        // A line that names no page cannot be placed, so it counts as damage outside the indexes.
        if (pages.empty())
            return false;
        for (const uint64_t page : pages) {
            // Any named page inside a table's tree means rows may be damaged.
            if (tablePages->count(page))
                return false;
        }
    }
    return true;
}

bool RebuildIndexes(Database& database, std::string& reason)
{
    Database copy;
    if (!BuildCopy(database, copy, reason))
        return false;
    // The backup runs from the in-memory copy into the file's main database. The copy's connection
    // outlives the backup because it is only destroyed when this function returns.
    sqlite3_backup* backup = sqlite3_backup_init(database.handle, "main", copy.handle, "main");
    if (!backup) {
        reason = sqlite3_errmsg(database.handle);
        return false;
    }
    // A count of -1 copies every page in a single step.
    const int stepped = sqlite3_backup_step(backup, -1);
    // The backup is finished before its result is judged, so it is released on failure too.
    sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE) {
        reason = sqlite3_errstr(stepped);
        return false;
    }
    // The file is checked again after the pages have been written.
    const auto check = QuickCheck(database);
    if (!check || !check->empty()) {
        reason = "the file does not check out after the rebuild";
        return false;
    }
    return true;
}
