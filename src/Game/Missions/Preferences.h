// The progress store: finished levels and the recruit roster of each
// campaign, kept in one SQLite file ("Progress.db" in the data folder).
//
// A file that cannot be used (not a database, unreadable, damaged, of a
// shape the statements do not fit) leaves the store unusable: loads give
// empty lists and nothing is ever written over what the file holds. Damage
// confined to the indexes is mended on opening, since the rows are whole.
// A save that fails part-way is rolled back, so the rows stored before stay
// whole. The first such fault is reported once on standard error.
#pragma once

#include <filesystem>
#include <string_view>

#include "Common/Database.h"
#include "Game/Missions/CampaignProgress.h"
#include "Game/Missions/CampaignRoster.h"
#include "Game/Missions/IdentityDb.h"

struct Preferences {
    Database database;            // usable once the schema is in place
    std::filesystem::path path;   // of the open file, for messages
    bool complained = false;      // a fault has been reported already

    // Opens or creates the file, sets it up and brings its schema to the
    // current version; false when the store cannot be used.
    bool open(const std::filesystem::path& file);
    // Checks the file; damaged indexes are made anew from the rows. False,
    // leaving the store unusable, for damage anywhere else.
    bool checkIntegrity();
    // Creates the tables that are missing and writes the current version,
    // all or nothing; false, leaving the store unusable, when the version
    // cannot be read or the file not be changed.
    bool migrate();

    // Replaces the progress's level names by the campaign's stored ones.
    void loadProgress(std::string_view campaign, CampaignProgress& progress);
    // Records one finished level with the current time; a level stored
    // already keeps its first time.
    bool finishLevel(std::string_view campaign, std::string_view level);
    // Replaces the campaign's stored levels by the progress's, all or nothing.
    bool setProgress(std::string_view campaign, const CampaignProgress& progress);

    // Replaces the roster's identities by the campaign's stored recruits and
    // raises the next id of the identities above every stored id.
    void loadRoster(std::string_view campaign, CampaignRoster& roster,
                    IdentityDb& identities = identityDb);
    // Replaces the campaign's stored recruits by the roster's, all or nothing.
    bool saveRoster(std::string_view campaign, const CampaignRoster& roster);

private:
    // The prepared statement; a text that does not prepare leaves the store
    // unusable and gives an empty Query.
    Query prepare(std::string_view sql);
    // Marks the store unusable, saying why (once per run).
    void giveUp(std::string_view reason);
    // Reports a save that did not happen.
    void failedToSave(std::string_view reason);
    // Writes the message on standard error unless one was written before.
    void complain(std::string_view message);
};
