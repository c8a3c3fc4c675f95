// Checking a database file, and mending one whose damage lies only in its
// indexes: an index holds nothing of its own, so it can be made anew from
// its table's rows, while damage anywhere else is beyond repair here.
#pragma once

#include "Common/Database.h"

#include <optional>
#include <string>
#include <vector>

// The lines of "PRAGMA quick_check": empty for a sound file; nothing when
// the check itself fails, as it does where a table's pages cannot be read.
std::optional<std::vector<std::string>> QuickCheck(Database& database);

// True when every page that the check's lines name belongs to no table:
// the tables, and so every row, are whole. A line that names no page, or
// a file whose pages cannot be told apart, counts as damage elsewhere.
bool OnlyIndexesDamaged(Database& database, const std::vector<std::string>& damage);

// Makes every index anew from the rows, which are read without any index.
// The new file is put together and checked in memory first and then
// replaces the file's pages in one transaction, so a failure at any step
// leaves the file as it was. False, with SQLite's reason, on failure.
bool RebuildIndexes(Database& database, std::string& reason);
