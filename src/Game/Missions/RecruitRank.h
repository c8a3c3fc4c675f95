// Recruit ranks: private to general, their short names and skill rows.
#pragma once

#include <cstdint>
#include <string_view>

#include "Data/Ranks.h"

enum class RecruitRank : uint8_t {
    Private = 0,
    Sergeant = 1,
    Captain = 2,
    Lieutenant = 3,
    Major = 4,
    Colonel = 5,
    General = 6,
};

// The rank above; a general stays a general (so does any value past it).
RecruitRank NextRank(RecruitRank rank);

// The rank's row of the skill table; a value past general reads general's
// row, so a damaged rank never indexes past the table.
const RankSkills& Skills(RecruitRank rank);

// "pv", "sgt", "cpt", "lt", "maj", "col", "gen"; "?" for any other value.
std::string_view RecruitRankAbbreviation(RecruitRank rank);

// A stored rank number as a rank: below private reads private, above
// general reads general.
RecruitRank ClampRank(int64_t value);
