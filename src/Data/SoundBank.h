// The game's one sound bank, over the generated sound table.
#pragma once

#include "Common/SoundBank.h"

extern SoundBank soundBank;

// What the game streams rather than decodes with the bank: the music and the
// long ambient loops of the levels. Each of them takes at least 1 MiB
// decoded, every other sound less than 0.6 MiB.
constexpr uint64_t streamedSoundBytes = uint64_t{1} << 20;
