/*
 * Gives each recruit rank its next rank, skill row and short name, bounding rank numbers by the
 * highest rank so a value past general never reads outside the tables.
 */
#include "Game/Missions/RecruitRank.h"

#include <algorithm>
#include <array>

namespace {

// General's number, 6, the upper bound of every clamp here.
constexpr int HighestRank = static_cast<int>(RecruitRank::General);

constexpr std::array<std::string_view, RecruitRankCount> abbreviations = {
    "pv", "sgt", "cpt", "lt", "maj", "col", "gen",
};

} // namespace

RecruitRank NextRank(RecruitRank rank)
{
    const int next = static_cast<int>(rank) + 1;
    // A general, 6, gives 7, which the clamp brings back to 6.
    return ClampRank(next);
}

const RankSkills& Skills(RecruitRank rank)
{
    const int row = std::min(static_cast<int>(rank), HighestRank);
    return recruitRankSkills[static_cast<size_t>(row)];
}

std::string_view RecruitRankAbbreviation(RecruitRank rank)
{
    const auto index = static_cast<size_t>(rank);
    // No clamp here: a value such as 7 gives "?".
    return index < abbreviations.size() ? abbreviations[index] : std::string_view("?");
}

RecruitRank ClampRank(int64_t value)
{
    return static_cast<RecruitRank>(std::clamp<int64_t>(value, 0, HighestRank));
}
