// The progress store: finished levels and the recruit roster of each
// campaign, kept in one SQLite file ("Progress.db" in the data folder).
//
// A file that cannot be used (not a database, unreadable, damaged, of a
// shape the statements do not fit) leaves the store unusable: loads give
// empty lists and nothing is ever written over what the file holds. Damage
// confined to the indexes is mended on opening, since the rows are whole.
// A save that fails part-way is rolled back, so the rows stored before stay
// whole. A fault that makes the store unusable is reported once on standard
// error.
//
// Another program may hold a lock on the file (a reader, a backup tool, the
// game's level check or soak run, which open it beside a running game but
// save nothing). A second copy of the game that plays never opens it: only
// one copy at a time uses a data folder (see FolderLock). While the file is
// locked, every save is kept in memory and written with the next save, or
// at exit by close; each failed save is reported, and so is the first
// success after one. A file locked when it is opened is opened again by
// openAgain, which the game calls when it next needs it.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Common/Database.h"
#include "Game/Missions/CampaignProgress.h"
#include "Game/Missions/CampaignRoster.h"
#include "Game/Missions/IdentityDb.h"

struct Preferences {
    // A finished level and the time it was won, Unix seconds.
    struct FinishedLevel {
        std::string level;
        long time = 0;
    };
    // What one campaign holds that the file does not have yet.
    struct Unsaved {
        bool replaceLevels = false;          // the stored levels go first (setProgress)
        std::vector<FinishedLevel> levels;   // to add, in the order won
        std::optional<std::vector<RecruitIdentity>> recruits; // the roster to store
    };

    Database database;            // usable once the schema is in place
    std::filesystem::path path;   // of the open file, for messages
    bool complained = false;      // a fault has been reported already
    bool locked = false;          // the open met another program's lock; openAgain retries
    bool saveFailed = false;      // the last save failed, so a success is reported
    std::map<std::string, Unsaved, std::less<>> unsaved; // by campaign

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
    // Opens a file that was locked at opening; true when it opened now. The
    // caller then loads what the file holds and merges it with its own
    // progress and roster before it saves them: nothing was loaded before.
    bool openAgain();

    // Records one finished level with the current time; a level stored
    // already keeps its first time. Like every save, it also writes what
    // earlier saves could not; true when all of it is stored.
    bool finishLevel(std::string_view campaign, std::string_view level);
    // Replaces the campaign's stored levels by the progress's, all or nothing.
    bool setProgress(std::string_view campaign, const CampaignProgress& progress);

    // Replaces the roster's identities by the campaign's stored recruits and
    // raises the next id of the identities above every stored id.
    void loadRoster(std::string_view campaign, CampaignRoster& roster,
                    IdentityDb& identities = identityDb);
    // Replaces the campaign's stored recruits by the roster's, all or nothing.
    bool saveRoster(std::string_view campaign, const CampaignRoster& roster);

    // Writes what is not stored yet, at exit; true when nothing is left.
    bool close();

private:
    // Whether saves are kept: the store is usable, or waits for a lock.
    bool keepsSaves() const { return database.usable || locked; }
    // Writes everything unsaved in one transaction; true when it is stored.
    bool saveUnsaved();
    // Writes one campaign's unsaved part inside the open transaction.
    bool write(std::string_view campaign, const Unsaved& part);
    // The prepared statement; a text that does not prepare leaves the store
    // unusable and gives an empty Query.
    Query prepare(std::string_view sql);
    // The same for a save, where another program's lock only fails this
    // save: what it holds is kept for the next.
    Query prepareToSave(std::string_view sql);
    // Marks the store unusable, saying why (once per run). When another
    // program's lock is the reason (while opening or loading), the store
    // keeps saves and waits for openAgain instead.
    void giveUp(std::string_view reason, int code);
    // The same for the connection's last error.
    void giveUpOnLastError();
    // Reports a save that did not happen; whether what it held is kept.
    void failedToSave(std::string_view reason, bool kept);
    // Writes the message on standard error unless one was written before.
    void complain(std::string_view message);
};
