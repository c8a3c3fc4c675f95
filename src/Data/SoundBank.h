// The game's one sound bank, over the generated sound table.
#pragma once

#include "Common/SoundBank.h"

extern SoundBank soundBank;
