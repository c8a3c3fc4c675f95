// The game's one sound bank, over the generated sound table.
#pragma once

#include "Common/SoundBank.h"

extern SoundBank soundBank;

// What the game streams rather than decodes with the bank: the music, the
// levels' ambient loops (the saucers' hum among them) and the thunder. Each
// of them takes at least 0.42 MiB decoded (5 s or more), every other sound
// less than 0.39 MiB.
constexpr uint64_t streamedSoundBytes = uint64_t{400} << 10;
