// The level report: a designer's check of a campaign against the built-in
// levels, printed at start-up with "--report". For each campaign item it
// shows the level played and what that level holds (squad starts, enemy
// generators, saucers, vehicles, teleports, mines, grenade crates), with
// warnings for missing start marks and triggers, saucer objectives the
// squad may have no means to fulfil, and links to objects that do not
// exist; it ends with the levels the campaign never plays. It reads the
// built-in records only and creates no actors.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct LevelData;

// The report of the campaign of that name, one entry per line.
std::vector<std::string> LevelReport(std::string_view campaignName);
// The report on standard output.
void LogLevelReport(std::string_view campaignName);

// The notes of one level's row after its counts: missing start mark, win
// and lose triggers, the saucer reach and the unresolved links.
std::vector<std::string> LevelReportNotes(const LevelData& level);
