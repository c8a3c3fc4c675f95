// Random names for new recruits.
#pragma once

#include <string>

// A new two-word name such as "Ace Adrian": an alias, then most often a
// first name with the same initial, else any first or last name. Draws
// three or four values from Random::xorshift96 and from nothing else, so a
// fresh run names its recruits the same way every time.
std::string GenerateRecruitName();
