// Level entry and results: a level found by name, entered from a campaign
// item and loaded into the played game with its squad; a finished level's
// squad written back into the roster and the progress store.
//
// A level is always played from a copy: `level` receives a copy of the
// built-in record, and LoadCurrentLevel rebuilds `game` from that copy.
#pragma once

#include <string_view>

#include "Common/Vector2.h"
#include "Data/Campaigns.h"
#include "Data/LevelData.h"

// The copy of the level being played.
extern LevelData level;
// The index of the built-in level in `level` (meaningless while testLevel).
extern int levelIndex;
// The campaign item the level was entered with, or null.
extern const CampaignItem* currentItem;
// The test level is being played instead of a built-in one.
extern bool testLevel;
// The main campaign's finished level items, as the frame loop counts them.
extern int levelsCompleted;
// The level an opening scene plays before, entered when the scene ends; -1
// and null when none waits.
extern int pendingLevelIndex;
extern const CampaignItem* pendingItem;

// The index of the built-in level of that name, or -1. The name is matched
// exactly with ".xml" appended first, then by its letters and digits alone
// (capitals lowered); a name that already ends in ".xml" is found as well.
int FindLevel(std::string_view name);
// The numbered list of built-in levels on standard error, one per line.
void LogLevelNames();

// Loads the built-in level of the index (wrapped into range: -1 is the
// last) for the campaign item, which may be null, and sets the level off:
// a scene's cutscene starts, a mission shows its briefing first, anything
// else plays at once.
void EnterLevel(int index, const CampaignItem* item);
// Rebuilds `game` from `level`.
void LoadCurrentLevel();
// Where the cameras start: the first player start's position, else the
// centre of the playable area.
Vector2 LevelStartTarget(const LevelData& level);

// Writes the squad back after a level: the survivors (promoted when the
// level was won) into the roster, the assigned recruits who did not come
// back marked dead and dropped; the roster is saved.
void RecordSquad(bool promote);
// Opens the progress store again when another program held it locked at
// start-up, and takes in what it holds: the stored levels and recruits
// first, this run's after them. Called before each save and at exit.
void OpenProgressAgain();
// Rewrites the main campaign's progress as its first n level items
// finished (n limited to the campaign) and stores it.
void SetLevelsCompleted(int n);
