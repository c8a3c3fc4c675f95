// Directional sprite animations of characters, vehicles, grenades and
// tombstones: for each facing a sequence of atlas pictures with offsets.
#pragma once

#include <cstdint>
#include <vector>

#include "Common/Vector2.h"

struct Slice;

struct Animation {
    struct Sequence {
        struct Frame {
            const Slice* slice = nullptr;
            // Where the picture's untrimmed top-left corner lies relative to
            // the drawing position, in pixels at scale 1.
            Vector2 offset;
        };

        std::vector<Frame> frames;
        int32_t fps = 0;    // frames per second an owner advances the position by
        bool loop = false;  // meant to repeat (drawing wraps either way)
    };

    // 16, 8 or 1: sequence k is the facing AngleToDirection16 or
    // AngleToDirection8 returns as k; a 1-facing animation has sequence 0 only.
    uint8_t directions = 1;
    float scale = 1.0f;
    std::vector<Sequence> sequences;
};

// Built by static initialisation; start-up replaces the frames' slices with
// the renderer's anchored copies, and nothing changes them afterwards.
namespace Animations {

extern Animation alienStand;
extern Animation alienWalk;
extern Animation recruitStand;
extern Animation recruitWalk;
extern Animation recruitWade;
extern Animation recruitWadeStand;
extern Animation recruitSwim;
extern Animation robotStand;
extern Animation robotWalk;
extern Animation sheepStand;
extern Animation sheepWalk;
extern Animation tombstone1;
extern Animation tombstone2;
extern Animation grenade;
extern Animation car01;
extern Animation car02;
extern Animation tank;
extern Animation tankTurret;
extern Animation rocket;

}  // namespace Animations
