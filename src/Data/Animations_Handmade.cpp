// The grenade, the vehicles and the rocket, whose frame offsets were set by hand.
#include "Data/Animations.h"

#include "Data/Slice.h"
#include "Generated/Slices.h"

namespace {

using Frame = Animation::Sequence::Frame;
namespace L = Slices::legacy;

// All 25 pictures make up the single sequence of GrenadeAnimation, in this order.
const Slice* const grenadeSlices[25] = {
    &L::grenade_frame_0, &L::grenade_frame_1, &L::grenade_frame_2, &L::grenade_frame_3,
    &L::grenade_frame_4, &L::grenade_frame_5, &L::grenade_frame_6, &L::grenade_frame_7,
    &L::grenade_frame_8, &L::grenade_frame_9, &L::grenade_frame_10, &L::grenade_frame_11,
    &L::grenade_frame_12, &L::grenade_frame_13, &L::grenade_frame_14, &L::grenade_frame_15,
    &L::grenade_frame_16, &L::grenade_frame_17, &L::grenade_frame_18, &L::grenade_frame_19,
    &L::grenade_frame_20, &L::grenade_frame_21, &L::grenade_frame_22, &L::grenade_frame_23,
    &L::grenade_frame_24,
};

// Indexed by picture number; VehicleAnimation maps sequence k to picture (k + 8) mod 16.
const Slice* const car01Slices[16] = {
    &L::car01_frame_0, &L::car01_frame_1, &L::car01_frame_2, &L::car01_frame_3,
    &L::car01_frame_4, &L::car01_frame_5, &L::car01_frame_6, &L::car01_frame_7,
    &L::car01_frame_8, &L::car01_frame_9, &L::car01_frame_10, &L::car01_frame_11,
    &L::car01_frame_12, &L::car01_frame_13, &L::car01_frame_14, &L::car01_frame_15,
};

// Uses the same offsets as car01, so its pictures must line up with car01's picture for picture.
const Slice* const car02Slices[16] = {
    &L::car02_frame_0, &L::car02_frame_1, &L::car02_frame_2, &L::car02_frame_3,
    &L::car02_frame_4, &L::car02_frame_5, &L::car02_frame_6, &L::car02_frame_7,
    &L::car02_frame_8, &L::car02_frame_9, &L::car02_frame_10, &L::car02_frame_11,
    &L::car02_frame_12, &L::car02_frame_13, &L::car02_frame_14, &L::car02_frame_15,
};

// Indexed by picture number; the matching offsets are indexed by sequence instead.
const Slice* const tankSlices[16] = {
    &L::tank_frame_0, &L::tank_frame_1, &L::tank_frame_2, &L::tank_frame_3,
    &L::tank_frame_4, &L::tank_frame_5, &L::tank_frame_6, &L::tank_frame_7,
    &L::tank_frame_8, &L::tank_frame_9, &L::tank_frame_10, &L::tank_frame_11,
    &L::tank_frame_12, &L::tank_frame_13, &L::tank_frame_14, &L::tank_frame_15,
};

// Laid out like the tank pictures, and paired with offsets of their own.
const Slice* const tankTurretSlices[16] = {
    &L::tank_turret_frame_0, &L::tank_turret_frame_1, &L::tank_turret_frame_2, &L::tank_turret_frame_3,
    &L::tank_turret_frame_4, &L::tank_turret_frame_5, &L::tank_turret_frame_6, &L::tank_turret_frame_7,
    &L::tank_turret_frame_8, &L::tank_turret_frame_9, &L::tank_turret_frame_10, &L::tank_turret_frame_11,
    &L::tank_turret_frame_12, &L::tank_turret_frame_13, &L::tank_turret_frame_14, &L::tank_turret_frame_15,
};

// Indexed by picture number, like the vehicle pictures.
const Slice* const rocketSlices[16] = {
    &L::rocket_frame_0, &L::rocket_frame_1, &L::rocket_frame_2, &L::rocket_frame_3,
    &L::rocket_frame_4, &L::rocket_frame_5, &L::rocket_frame_6, &L::rocket_frame_7,
    &L::rocket_frame_8, &L::rocket_frame_9, &L::rocket_frame_10, &L::rocket_frame_11,
    &L::rocket_frame_12, &L::rocket_frame_13, &L::rocket_frame_14, &L::rocket_frame_15,
};

// Offsets of the 16 facings in sequence order (sequence k shows picture
// (k + 8) mod 16); both cars share theirs.
constexpr Vector2 carOffsets[16] = {
    {-26.0f, -23.0f}, {-34.0f, -22.0f}, {-39.0f, -24.0f}, {-45.0f, -22.0f},
    {-43.0f, -18.0f}, {-44.0f, -19.0f}, {-41.0f, -26.0f}, {-36.0f, -31.0f},
    {-27.0f, -32.0f}, {-32.0f, -32.0f}, {-32.0f, -30.0f}, {-34.0f, -25.0f},
    {-31.0f, -20.0f}, {-31.0f, -19.0f}, {-32.0f, -20.0f}, {-33.0f, -21.0f},
};
// Entry k goes with picture (k + 8) mod 16, so entry 0 places tank picture 8.
constexpr Vector2 tankOffsets[16] = {
    {-29.0f, -17.0f}, {-44.0f, -20.0f}, {-52.0f, -21.0f}, {-56.0f, -21.0f},
    {-52.0f, -19.0f}, {-56.0f, -23.0f}, {-51.0f, -26.0f}, {-40.0f, -31.0f},
    {-28.0f, -24.0f}, {-35.0f, -26.0f}, {-39.0f, -23.0f}, {-35.0f, -23.0f},
    {-32.0f, -14.0f}, {-38.0f, -16.0f}, {-42.0f, -17.0f}, {-32.0f, -20.0f},
};
// Indexed by sequence like the others: entry 0 places turret picture 8.
constexpr Vector2 tankTurretOffsets[16] = {
    {-16.0f, -38.0f}, {-18.0f, -34.0f}, {-20.0f, -30.0f}, {-23.0f, -23.0f},
    {-24.0f, -18.0f}, {-24.0f, -18.0f}, {-21.0f, -17.0f}, {-19.0f, -19.0f},
    {-17.0f, -19.0f}, {-21.0f, -20.0f}, {-33.0f, -19.0f}, {-42.0f, -19.0f},
    {-44.0f, -19.0f}, {-41.0f, -24.0f}, {-31.0f, -32.0f}, {-21.0f, -36.0f},
};
// Indexed by sequence: entry 0 places rocket picture 8.
constexpr Vector2 rocketOffsets[16] = {
    {-6.0f, -11.0f}, {-10.0f, -11.0f}, {-11.0f, -9.0f}, {-12.0f, -9.0f},
    {-13.0f, -8.0f}, {-13.0f, -11.0f}, {-11.0f, -12.0f}, {-12.0f, -13.0f},
    {-8.0f, -15.0f}, {-8.0f, -16.0f}, {-12.0f, -16.0f}, {-14.0f, -15.0f},
    {-15.0f, -13.0f}, {-14.0f, -9.0f}, {-14.0f, -8.0f}, {-8.0f, -10.0f},
};

// One still picture per facing: sequence k shows picture (k + 8) mod 16.
Animation VehicleAnimation(const Slice* const (&slices)[16], const Vector2 (&offsets)[16]) {
    // Sixteen facings at scale 1, one sequence per facing.
    Animation animation{.directions = 16, .scale = 1.0f, .sequences = {}};
    for (int k = 0; k < 16; ++k) {
        // Only the picture index is rotated, not the offset: k = 0 pairs slices[8] with
        // offsets[0], and k = 8 pairs slices[0] with offsets[8]; each sequence is a single still
        // frame.
        animation.sequences.push_back({.frames = {{slices[(k + 8) % 16], offsets[k]}}, .fps = 1, .loop = false});
    }
    return animation;
}

Animation GrenadeAnimation() {
    // A single sequence played once at 10 frames per second, so its 25 frames last 2.5 seconds.
    Animation::Sequence spin{.frames = {}, .fps = 10, .loop = false};
    // A zero offset puts each picture's untrimmed top-left corner at the drawing position itself.
    for (const Slice* slice : grenadeSlices) spin.frames.push_back({slice, {0.0f, 0.0f}});
    // One facing, so only sequence 0 exists.
    return {.directions = 1, .scale = 1.0f, .sequences = {spin}};
}

}  // namespace

namespace Animations {

Animation grenade = GrenadeAnimation();
// car01 and car02 differ only in their pictures; they share carOffsets.
Animation car01 = VehicleAnimation(car01Slices, carOffsets);
Animation car02 = VehicleAnimation(car02Slices, carOffsets);
Animation tank = VehicleAnimation(tankSlices, tankOffsets);
// The turret is a separate 16-facing animation whose offsets place it relative to the drawing
// position on their own.
Animation tankTurret = VehicleAnimation(tankTurretSlices, tankTurretOffsets);
Animation rocket = VehicleAnimation(rocketSlices, rocketOffsets);

}  // namespace Animations
