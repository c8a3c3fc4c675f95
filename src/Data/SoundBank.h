// The game's one sound bank, over the generated sound table.
#pragma once

#include "Common/SoundBank.h"

extern SoundBank soundBank;

// What the game streams rather than decodes with the bank: the music. Every
// track takes more than 4 MiB decoded, every other sound less than 3 MiB.
constexpr uint64_t streamedSoundBytes = uint64_t{4} << 20;
