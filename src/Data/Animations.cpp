// Characters and tombstones. The vehicles, the rocket and the grenade are
// in Animations_Handmade.cpp.
#include "Data/Animations.h"

#include <functional>

#include "Data/Slice.h"
#include "Generated/FrameOffsets.h"
#include "Generated/Slices.h"

namespace {

using Frame = Animation::Sequence::Frame;
namespace L = Slices::legacy;

// Sixteen facings times five walk pictures: picture p + 16 * w is walk picture w of the facing
// whose still picture is p, so the highest index AlienAnimation reaches is 15 + 16 * 4 = 79.
const Slice* const alienSlices[80] = {
    &L::alien_frame_0, &L::alien_frame_1, &L::alien_frame_2, &L::alien_frame_3,
    &L::alien_frame_4, &L::alien_frame_5, &L::alien_frame_6, &L::alien_frame_7,
    &L::alien_frame_8, &L::alien_frame_9, &L::alien_frame_10, &L::alien_frame_11,
    &L::alien_frame_12, &L::alien_frame_13, &L::alien_frame_14, &L::alien_frame_15,
    &L::alien_frame_16, &L::alien_frame_17, &L::alien_frame_18, &L::alien_frame_19,
    &L::alien_frame_20, &L::alien_frame_21, &L::alien_frame_22, &L::alien_frame_23,
    &L::alien_frame_24, &L::alien_frame_25, &L::alien_frame_26, &L::alien_frame_27,
    &L::alien_frame_28, &L::alien_frame_29, &L::alien_frame_30, &L::alien_frame_31,
    &L::alien_frame_32, &L::alien_frame_33, &L::alien_frame_34, &L::alien_frame_35,
    &L::alien_frame_36, &L::alien_frame_37, &L::alien_frame_38, &L::alien_frame_39,
    &L::alien_frame_40, &L::alien_frame_41, &L::alien_frame_42, &L::alien_frame_43,
    &L::alien_frame_44, &L::alien_frame_45, &L::alien_frame_46, &L::alien_frame_47,
    &L::alien_frame_48, &L::alien_frame_49, &L::alien_frame_50, &L::alien_frame_51,
    &L::alien_frame_52, &L::alien_frame_53, &L::alien_frame_54, &L::alien_frame_55,
    &L::alien_frame_56, &L::alien_frame_57, &L::alien_frame_58, &L::alien_frame_59,
    &L::alien_frame_60, &L::alien_frame_61, &L::alien_frame_62, &L::alien_frame_63,
    &L::alien_frame_64, &L::alien_frame_65, &L::alien_frame_66, &L::alien_frame_67,
    &L::alien_frame_68, &L::alien_frame_69, &L::alien_frame_70, &L::alien_frame_71,
    &L::alien_frame_72, &L::alien_frame_73, &L::alien_frame_74, &L::alien_frame_75,
    &L::alien_frame_76, &L::alien_frame_77, &L::alien_frame_78, &L::alien_frame_79,
};

// Pictures 0 to 39 are walking, 40 to 79 wading and 80 to 87 swimming; each wading picture is its
// walking picture plus 40.
const Slice* const recruitSlices[88] = {
    &L::recruit_frame_0, &L::recruit_frame_1, &L::recruit_frame_2, &L::recruit_frame_3,
    &L::recruit_frame_4, &L::recruit_frame_5, &L::recruit_frame_6, &L::recruit_frame_7,
    &L::recruit_frame_8, &L::recruit_frame_9, &L::recruit_frame_10, &L::recruit_frame_11,
    &L::recruit_frame_12, &L::recruit_frame_13, &L::recruit_frame_14, &L::recruit_frame_15,
    &L::recruit_frame_16, &L::recruit_frame_17, &L::recruit_frame_18, &L::recruit_frame_19,
    &L::recruit_frame_20, &L::recruit_frame_21, &L::recruit_frame_22, &L::recruit_frame_23,
    &L::recruit_frame_24, &L::recruit_frame_25, &L::recruit_frame_26, &L::recruit_frame_27,
    &L::recruit_frame_28, &L::recruit_frame_29, &L::recruit_frame_30, &L::recruit_frame_31,
    &L::recruit_frame_32, &L::recruit_frame_33, &L::recruit_frame_34, &L::recruit_frame_35,
    &L::recruit_frame_36, &L::recruit_frame_37, &L::recruit_frame_38, &L::recruit_frame_39,
    &L::recruit_frame_40, &L::recruit_frame_41, &L::recruit_frame_42, &L::recruit_frame_43,
    &L::recruit_frame_44, &L::recruit_frame_45, &L::recruit_frame_46, &L::recruit_frame_47,
    &L::recruit_frame_48, &L::recruit_frame_49, &L::recruit_frame_50, &L::recruit_frame_51,
    &L::recruit_frame_52, &L::recruit_frame_53, &L::recruit_frame_54, &L::recruit_frame_55,
    &L::recruit_frame_56, &L::recruit_frame_57, &L::recruit_frame_58, &L::recruit_frame_59,
    &L::recruit_frame_60, &L::recruit_frame_61, &L::recruit_frame_62, &L::recruit_frame_63,
    &L::recruit_frame_64, &L::recruit_frame_65, &L::recruit_frame_66, &L::recruit_frame_67,
    &L::recruit_frame_68, &L::recruit_frame_69, &L::recruit_frame_70, &L::recruit_frame_71,
    &L::recruit_frame_72, &L::recruit_frame_73, &L::recruit_frame_74, &L::recruit_frame_75,
    &L::recruit_frame_76, &L::recruit_frame_77, &L::recruit_frame_78, &L::recruit_frame_79,
    &L::recruit_frame_80, &L::recruit_frame_81, &L::recruit_frame_82, &L::recruit_frame_83,
    &L::recruit_frame_84, &L::recruit_frame_85, &L::recruit_frame_86, &L::recruit_frame_87,
};

// Eight facings of five pictures each, in blocks of five; FivePictureAnimation reaches at most 5 *
// 7 + 4 = 39.
const Slice* const robotSlices[40] = {
    &L::Robot_frame_0, &L::Robot_frame_1, &L::Robot_frame_2, &L::Robot_frame_3,
    &L::Robot_frame_4, &L::Robot_frame_5, &L::Robot_frame_6, &L::Robot_frame_7,
    &L::Robot_frame_8, &L::Robot_frame_9, &L::Robot_frame_10, &L::Robot_frame_11,
    &L::Robot_frame_12, &L::Robot_frame_13, &L::Robot_frame_14, &L::Robot_frame_15,
    &L::Robot_frame_16, &L::Robot_frame_17, &L::Robot_frame_18, &L::Robot_frame_19,
    &L::Robot_frame_20, &L::Robot_frame_21, &L::Robot_frame_22, &L::Robot_frame_23,
    &L::Robot_frame_24, &L::Robot_frame_25, &L::Robot_frame_26, &L::Robot_frame_27,
    &L::Robot_frame_28, &L::Robot_frame_29, &L::Robot_frame_30, &L::Robot_frame_31,
    &L::Robot_frame_32, &L::Robot_frame_33, &L::Robot_frame_34, &L::Robot_frame_35,
    &L::Robot_frame_36, &L::Robot_frame_37, &L::Robot_frame_38, &L::Robot_frame_39,
};

// Laid out like the robot pictures: eight blocks of five, one block per facing.
const Slice* const sheepSlices[40] = {
    &L::sheep_frame_0, &L::sheep_frame_1, &L::sheep_frame_2, &L::sheep_frame_3,
    &L::sheep_frame_4, &L::sheep_frame_5, &L::sheep_frame_6, &L::sheep_frame_7,
    &L::sheep_frame_8, &L::sheep_frame_9, &L::sheep_frame_10, &L::sheep_frame_11,
    &L::sheep_frame_12, &L::sheep_frame_13, &L::sheep_frame_14, &L::sheep_frame_15,
    &L::sheep_frame_16, &L::sheep_frame_17, &L::sheep_frame_18, &L::sheep_frame_19,
    &L::sheep_frame_20, &L::sheep_frame_21, &L::sheep_frame_22, &L::sheep_frame_23,
    &L::sheep_frame_24, &L::sheep_frame_25, &L::sheep_frame_26, &L::sheep_frame_27,
    &L::sheep_frame_28, &L::sheep_frame_29, &L::sheep_frame_30, &L::sheep_frame_31,
    &L::sheep_frame_32, &L::sheep_frame_33, &L::sheep_frame_34, &L::sheep_frame_35,
    &L::sheep_frame_36, &L::sheep_frame_37, &L::sheep_frame_38, &L::sheep_frame_39,
};

// TombstoneAnimation takes an inclusive run of these indices; nothing checks that the run stays
// below 20.
const Slice* const tombstoneSlices[20] = {
    &L::tombstone_frame_0, &L::tombstone_frame_1, &L::tombstone_frame_2, &L::tombstone_frame_3,
    &L::tombstone_frame_4, &L::tombstone_frame_5, &L::tombstone_frame_6, &L::tombstone_frame_7,
    &L::tombstone_frame_8, &L::tombstone_frame_9, &L::tombstone_frame_10, &L::tombstone_frame_11,
    &L::tombstone_frame_12, &L::tombstone_frame_13, &L::tombstone_frame_14, &L::tombstone_frame_15,
    &L::tombstone_frame_16, &L::tombstone_frame_17, &L::tombstone_frame_18, &L::tombstone_frame_19,
};

// The order in which a walk cycle visits the five pictures of a facing.
constexpr int WalkCycle[] = {0, 1, 2, 1, 0, 3, 4, 3};

// The offset comes from the generated table at the same index as the picture, so f must lie in 0
// to 79; there is no bounds check.
Frame AlienFrame(int f) {
    return {alienSlices[f], FrameOffsets::alien[f]};
}

// Recruit pictures 80 to 87 are the swimming ones; two walking and wading
// pictures sit two pixels further right than the rest.
Frame RecruitFrame(int f) {
    // Nothing checks the upper end: f must stay below 88.
    if (f >= 80) return {recruitSlices[f], {-18.0f, -16.0f}};
    // 55 is 15 + 40, the wading copy of walking picture 15, so both get the same shift.
    if (f == 15 || f == 55) return {recruitSlices[f], {-30.0f, -32.0f}};
    return {recruitSlices[f], {-32.0f, -32.0f}};
}

// Offsets come from the generated table at the same index, so f must be below 40.
Frame RobotFrame(int f) {
    return {robotSlices[f], FrameOffsets::robot[f]};
}

// Like RobotFrame: the generated offset at the same index, with f below 40.
Frame SheepFrame(int f) {
    return {sheepSlices[f], FrameOffsets::sheep[f]};
}

// Every tombstone picture shares one offset: its top-left corner lies 26 pixels left of and 54
// pixels above the drawing position.
Frame TombstoneFrame(int f) {
    return {tombstoneSlices[f], {-26.0f, -54.0f}};
}

// An animation whose sequence k holds the frames framesOf(k); all sequences
// share fps and loop.
Animation MakeAnimation(uint8_t directions, float scale, int32_t fps, bool loop,
                        const std::function<std::vector<Frame>(int)>& framesOf) {
    // Sequences are appended in facing order, so sequence k is facing k; framesOf runs once per
    // facing, here while the animation is built.
    Animation animation{.directions = directions, .scale = scale, .sequences = {}};
    // The braced list fills frames, fps and loop in that order.
    for (int k = 0; k < directions; ++k) animation.sequences.push_back({framesOf(k), fps, loop});
    return animation;
}

// The pictures of each facing's sequence, facing by facing.
using Cycles = std::vector<std::vector<int>>;

// Keeps the order and any repeats of the picture list, which the walk cycles rely on, because they
// revisit pictures.
std::vector<Frame> Frames(Frame (*frame)(int), const std::vector<int>& pictures) {
    std::vector<Frame> frames;
    for (const int picture : pictures) frames.push_back(frame(picture));
    return frames;
}

// Alien pictures: facing k is picture (k + 8) mod 16; walking adds 16 per step.
Animation AlienAnimation(int steps) {
    // Sixteen facings at scale 0.75 and 15 frames per second; steps must be at most 8, the length
    // of WalkCycle.
    return MakeAnimation(16, 0.75f, 15, true, [steps](int k) {
        std::vector<Frame> frames;
        // For example, k = 0 and s = 1 give WalkCycle[1] = 1 and picture 8 + 16 = 24; k = 8 and s
        // = 0 give picture 0.
        for (int s = 0; s < steps; ++s) frames.push_back(AlienFrame((k + 8) % 16 + 16 * WalkCycle[s]));
        return frames;
    });
}

// Robots and sheep: five pictures per facing, facing k starting at 5 * ((k + 4) mod 8).
Animation FivePictureAnimation(Frame (*frame)(int), int steps) {
    // Eight facings at scale 1 and 8 frames per second; steps must be at most 8.
    return MakeAnimation(8, 1.0f, 8, true, [frame, steps](int k) {
        std::vector<Frame> frames;
        // For example, k = 0 starts at 5 * 4 = 20, and s = 2 adds WalkCycle[2] = 2 to give picture
        // 22; k = 4 starts at picture 0.
        for (int s = 0; s < steps; ++s) frames.push_back(frame(5 * ((k + 4) % 8) + WalkCycle[s]));
        return frames;
    });
}

// cycles needs one list per facing, eight in all, because cycles[k] is indexed without a check.
Animation RecruitAnimation(int32_t fps, const Cycles& cycles) {
    // The lambda holds cycles by reference; MakeAnimation calls it only before it returns, while
    // the braced lists at the call sites still exist.
    return MakeAnimation(8, 0.75f, fps, true, [&cycles](int k) { return Frames(RecruitFrame, cycles[k]); });
}

// One facing, 10 frames per second, played once; pictures first to last inclusive, so first
// greater than last gives no frames.
Animation TombstoneAnimation(int first, int last) {
    return MakeAnimation(1, 1.0f, 10, false, [first, last](int) {
        std::vector<Frame> frames;
        for (int f = first; f <= last; ++f) frames.push_back(TombstoneFrame(f));
        return frames;
    });
}

}  // namespace

namespace Animations {

// With one step each facing shows WalkCycle[0] = 0, its first picture (k + 8) mod 16.
Animation alienStand = AlienAnimation(1);
// Eight steps play the whole cycle 0, 1, 2, 1, 0, 3, 4, 3 at 15 frames per second.
Animation alienWalk = AlienAnimation(8);

// Each facing's standing picture is the first picture of its walk cycle below.
Animation recruitStand = RecruitAnimation(10, {{14}, {36}, {18}, {22}, {31}, {27}, {0}, {9}});
// Each row follows the WalkCycle pattern a, b, c, b, a, d, e, d over one facing's block of five
// pictures; the blocks are not in facing order: facing 6 uses 0 to 4, facing 7 uses 5 to 9, facing
// 0 uses 10 to 14, facing 2 uses 15 to 19, facing 3 uses 20 to 24, facing 5 uses 25 to 29, facing
// 4 uses 30 to 34 and facing 1 uses 35 to 39.
Animation recruitWalk = RecruitAnimation(10, {
    {14, 13, 12, 13, 14, 10, 11, 10},
    {36, 38, 35, 38, 36, 39, 37, 39},
    {18, 17, 19, 17, 18, 15, 16, 15},
    {22, 20, 23, 20, 22, 21, 24, 21},
    {31, 32, 33, 32, 31, 34, 30, 34},
    {27, 29, 25, 29, 27, 28, 26, 28},
    {0, 1, 2, 1, 0, 3, 4, 3},
    {9, 7, 8, 7, 9, 5, 6, 5},
});
// Every entry is the walking entry of the same place plus 40, played at half the walking rate, 5
// frames per second.
Animation recruitWade = RecruitAnimation(5, {
    {54, 53, 52, 53, 54, 50, 51, 50},
    {76, 78, 75, 78, 76, 79, 77, 79},
    {58, 57, 59, 57, 58, 55, 56, 55},
    {62, 60, 63, 60, 62, 61, 64, 61},
    {71, 72, 73, 72, 71, 74, 70, 74},
    {67, 69, 65, 69, 67, 68, 66, 68},
    {40, 41, 42, 41, 40, 43, 44, 43},
    {49, 47, 48, 47, 49, 45, 46, 45},
});
// The first wading picture of each facing.
Animation recruitWadeStand = RecruitAnimation(10, {{54}, {76}, {58}, {62}, {71}, {67}, {40}, {49}});
// One picture per facing, with the swimming pictures in the same facing order as the walking
// blocks: facing 6 gets 80, facing 7 gets 81, facing 0 gets 82, and so on.
Animation recruitSwim = RecruitAnimation(10, {{82}, {87}, {83}, {84}, {86}, {85}, {80}, {81}});

// One step gives each facing the first picture of its block, 5 * ((k + 4) mod 8).
Animation robotStand = FivePictureAnimation(RobotFrame, 1);
Animation robotWalk = FivePictureAnimation(RobotFrame, 8);
// Built exactly like the robot animations, from the sheep pictures.
Animation sheepStand = FivePictureAnimation(SheepFrame, 1);
Animation sheepWalk = FivePictureAnimation(SheepFrame, 8);

// Ten frames at 10 frames per second last one second and are not repeated.
Animation tombstone1 = TombstoneAnimation(0, 9);
// Nine frames, from 10 to 18, last 0.9 seconds.
Animation tombstone2 = TombstoneAnimation(10, 18);

}  // namespace Animations
