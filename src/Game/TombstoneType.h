// The two tombstones a fallen recruit can leave.
#pragma once

#include <cstdint>

enum class TombstoneType : uint8_t {
    Tombstone1 = 0,
    Tombstone2 = 1,
};
