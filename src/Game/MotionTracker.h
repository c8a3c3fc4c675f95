// An actor's movement record, returned by Actor::getMotionTracker: where it
// was at the end of its last think, where this think's move starts, and the
// displacement rafts carried it by since the last think.
#pragma once

#include "Common/Vector2.h"

class Body;

struct MotionTracker {
    Body* body = nullptr;
    Vector2 previous;
    Vector2 current;
    Vector2 carried;
};
