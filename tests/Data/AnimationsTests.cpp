/*
 * Checks the generated animation tables against expected values. The shapes table gives each
 * animation's facing count, scale, frames per facing, fps and looping, and the first test walks
 * it. The later tests pin which atlas picture each facing starts on, the order of whole walk
 * cycles (flattened to slice pointers by SlicesOf), and the offsets of the recruit, still and
 * vehicle animations. A further test requires any picture to have the same offset wherever it is
 * used.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Data/Animations.h"
#include "Data/Slice.h"
#include "Generated/FrameOffsets.h"
#include "Generated/Slices.h"

namespace {

// One row of expectations: directions is also the required number of sequences, and frames, fps
// and loop must hold for every one of those sequences.
struct Shape {
    const char* name;
    const Animation* animation;
    int directions;
    float scale;
    size_t frames;
    int32_t fps;
    bool loop;
};

// Only animations listed here are checked by the first two tests; one left out escapes both the
// timing check and the one-offset-per-picture check.
const Shape shapes[] = {
    {"alienStand", &Animations::alienStand, 16, 0.75f, 1, 15, true},
    {"alienWalk", &Animations::alienWalk, 16, 0.75f, 8, 15, true},
    {"recruitStand", &Animations::recruitStand, 8, 0.75f, 1, 10, true},
    {"recruitWalk", &Animations::recruitWalk, 8, 0.75f, 8, 10, true},
    {"recruitWade", &Animations::recruitWade, 8, 0.75f, 8, 5, true},
    {"recruitWadeStand", &Animations::recruitWadeStand, 8, 0.75f, 1, 10, true},
    {"recruitSwim", &Animations::recruitSwim, 8, 0.75f, 1, 10, true},
    {"robotStand", &Animations::robotStand, 8, 1.0f, 1, 8, true},
    {"robotWalk", &Animations::robotWalk, 8, 1.0f, 8, 8, true},
    {"sheepStand", &Animations::sheepStand, 8, 1.0f, 1, 8, true},
    {"sheepWalk", &Animations::sheepWalk, 8, 1.0f, 8, 8, true},
    {"tombstone1", &Animations::tombstone1, 1, 1.0f, 10, 10, false},
    {"tombstone2", &Animations::tombstone2, 1, 1.0f, 9, 10, false},
    {"grenade", &Animations::grenade, 1, 1.0f, 25, 10, false},
    {"car01", &Animations::car01, 16, 1.0f, 1, 1, false},
    {"car02", &Animations::car02, 16, 1.0f, 1, 1, false},
    {"tank", &Animations::tank, 16, 1.0f, 1, 1, false},
    {"tankTurret", &Animations::tankTurret, 16, 1.0f, 1, 1, false},
    {"rocket", &Animations::rocket, 16, 1.0f, 1, 1, false},
};

// Keeps the frames' order, so comparing against an expected vector checks the cycle's order and
// its repeated pictures, not just which pictures appear.
std::vector<const Slice*> SlicesOf(const Animation::Sequence& sequence) {
    std::vector<const Slice*> slices;
    for (const Animation::Sequence::Frame& frame : sequence.frames) slices.push_back(frame.slice);
    return slices;
}

TEST(Animations, FacingsFramesAndTiming) {
    for (const Shape& shape : shapes) {
        // Tags every failure inside this iteration with the row's name, since the loop body is
        // shared by all rows.
        SCOPED_TRACE(shape.name);
        const Animation& animation = *shape.animation;
        EXPECT_EQ(animation.directions, shape.directions);
        // Exact float comparison is enough here because 0.75 and 1.0 are exactly representable.
        EXPECT_EQ(animation.scale, shape.scale);
        // ASSERT returns from the whole test, so a wrong sequence count skips the remaining rows;
        // it guards the per-sequence loop from comparing against the wrong number of facings.
        ASSERT_EQ(animation.sequences.size(), static_cast<size_t>(shape.directions));
        for (const Animation::Sequence& sequence : animation.sequences) {
            EXPECT_EQ(sequence.frames.size(), shape.frames);
            EXPECT_EQ(sequence.fps, shape.fps);
            EXPECT_EQ(sequence.loop, shape.loop);
            for (const Animation::Sequence::Frame& frame : sequence.frames) EXPECT_NE(frame.slice, nullptr);
        }
    }
}

// A picture drawn by several frames or animations sits at one offset everywhere.
TEST(Animations, APictureHasOneOffsetEverywhere) {
    std::map<const Slice*, Vector2> offsets;
    for (const Shape& shape : shapes) {
        for (const Animation::Sequence& sequence : shape.animation->sequences) {
            for (const Animation::Sequence::Frame& frame : sequence.frames) {
                // emplace keeps the first offset seen for a slice; on a later use, added is false
                // and it->second is still that first offset, so any different offset for the same
                // picture fails.
                const auto [it, added] = offsets.emplace(frame.slice, frame.offset);
                EXPECT_EQ(it->second, frame.offset) << shape.name;
            }
        }
    }
}

TEST(Animations, SixteenFacingPicturesStartAtDown) {
    using namespace Slices::legacy;
    // For these one-frame, sixteen-facing animations, sequence k shows picture (k + 8) mod 16:
    // sequence 0 gives 8, sequence 8 gives 0, car01's 15 gives 7, the turret's 9 gives 1 and the
    // rocket's 4 gives 12.
    EXPECT_EQ(Animations::alienStand.sequences[0].frames[0].slice, &alien_frame_8);
    EXPECT_EQ(Animations::alienStand.sequences[8].frames[0].slice, &alien_frame_0);
    EXPECT_EQ(Animations::car01.sequences[15].frames[0].slice, &car01_frame_7);
    EXPECT_EQ(Animations::car02.sequences[0].frames[0].slice, &car02_frame_8);
    EXPECT_EQ(Animations::tankTurret.sequences[9].frames[0].slice, &tank_turret_frame_1);
    EXPECT_EQ(Animations::rocket.sequences[4].frames[0].slice, &rocket_frame_12);

    // Sequence 1 starts at picture 9 and steps by 16 per walk pose: 9, 25, 41, back through 25 to
    // 9, then 57, 73, 57.
    const std::vector<const Slice*> walk = {&alien_frame_9,  &alien_frame_25, &alien_frame_41, &alien_frame_25,
                                            &alien_frame_9,  &alien_frame_57, &alien_frame_73, &alien_frame_57};
    EXPECT_EQ(SlicesOf(Animations::alienWalk.sequences[1]), walk);
}

TEST(Animations, RobotAndSheepFacingsTakeFivePicturesEach) {
    using namespace Slices::legacy;
    // Eight facings of five pictures each: sequence k starts at ((k + 4) mod 8) * 5, so sequence 0
    // gives 20, sequence 4 gives 0 and sheep sequence 7 gives 15.
    EXPECT_EQ(Animations::robotStand.sequences[0].frames[0].slice, &Robot_frame_20);
    EXPECT_EQ(Animations::robotStand.sequences[4].frames[0].slice, &Robot_frame_0);
    EXPECT_EQ(Animations::sheepStand.sequences[7].frames[0].slice, &sheep_frame_15);
    // Sheep sequence 5 starts at ((5 + 4) mod 8) * 5 = 5; the cycle is base, +1, +2, +1, base, +3,
    // +4, +3.
    const std::vector<const Slice*> walk = {&sheep_frame_5, &sheep_frame_6, &sheep_frame_7, &sheep_frame_6,
                                            &sheep_frame_5, &sheep_frame_8, &sheep_frame_9, &sheep_frame_8};
    EXPECT_EQ(SlicesOf(Animations::sheepWalk.sequences[5]), walk);
}

TEST(Animations, RecruitFacings) {
    using namespace Slices::legacy;
    EXPECT_EQ(Animations::recruitStand.sequences[1].frames[0].slice, &recruit_frame_36);
    EXPECT_EQ(Animations::recruitSwim.sequences[1].frames[0].slice, &recruit_frame_87);
    // Each standing or wade-standing facing is its cycle's first picture.
    for (int k = 0; k < 8; ++k) {
        // Ties each stand facing to frame 0 of the matching walk facing, and each wade-stand
        // facing to frame 0 of the matching wade facing.
        EXPECT_EQ(Animations::recruitStand.sequences[k].frames[0].slice,
                  Animations::recruitWalk.sequences[k].frames[0].slice) << k;
        EXPECT_EQ(Animations::recruitWadeStand.sequences[k].frames[0].slice,
                  Animations::recruitWade.sequences[k].frames[0].slice) << k;
    }
    const std::vector<const Slice*> wade = {&recruit_frame_49, &recruit_frame_47, &recruit_frame_48,
                                            &recruit_frame_47, &recruit_frame_49, &recruit_frame_45,
                                            &recruit_frame_46, &recruit_frame_45};
    EXPECT_EQ(SlicesOf(Animations::recruitWade.sequences[7]), wade);
}

TEST(Animations, RecruitOffsets) {
    using namespace Slices::legacy;
    for (const Animation* animation : {&Animations::recruitStand, &Animations::recruitWalk,
                                       &Animations::recruitWade, &Animations::recruitWadeStand}) {
        for (const Animation::Sequence& sequence : animation->sequences) {
            for (const Animation::Sequence::Frame& frame : sequence.frames) {
                // Only these two pictures sit 2 units further right; every other recruit frame
                // uses (-32, -32).
                const bool shifted = frame.slice == &recruit_frame_15 || frame.slice == &recruit_frame_55;
                EXPECT_EQ(frame.offset, shifted ? Vector2(-30.0f, -32.0f) : Vector2(-32.0f, -32.0f));
            }
        }
    }
    for (const Animation::Sequence& sequence : Animations::recruitSwim.sequences) {
        // Only frame 0 is read because swim has one frame per facing per the shapes table.
        EXPECT_EQ(sequence.frames[0].offset, Vector2(-18.0f, -16.0f));
    }
    // Both shifted pictures are in use.
    EXPECT_EQ(Animations::recruitWalk.sequences[2].frames[5].slice, &recruit_frame_15);
    // Checks the shifted offset on an actual frame, not just on the picture's identity.
    EXPECT_EQ(Animations::recruitWalk.sequences[2].frames[5].offset, Vector2(-30.0f, -32.0f));
    EXPECT_EQ(Animations::recruitWade.sequences[2].frames[5].slice, &recruit_frame_55);
}

TEST(Animations, ArtOffsetsComeFromTheAtlasTables) {
    using namespace Slices::legacy;
    // Offsets are indexed by picture number: stand sequence 0 is picture 8, walk sequence 0 frame
    // 5 is 8 + 48 = 56, robot walk frame 6 is base 20 + 4 = 24, and sheep stand sequence 3 is ((3
    // + 4) mod 8) * 5 = 35.
    EXPECT_EQ(Animations::alienStand.sequences[0].frames[0].offset, FrameOffsets::alien[8]);
    EXPECT_EQ(Animations::alienWalk.sequences[0].frames[5].offset, FrameOffsets::alien[56]);
    EXPECT_EQ(Animations::robotWalk.sequences[0].frames[6].offset, FrameOffsets::robot[24]);
    EXPECT_EQ(Animations::sheepStand.sequences[3].frames[0].offset, FrameOffsets::sheep[35]);
}

TEST(Animations, StillAnimations) {
    using namespace Slices::legacy;
    const Animation::Sequence& first = Animations::tombstone1.sequences[0];
    const Animation::Sequence& second = Animations::tombstone2.sequences[0];
    EXPECT_EQ(first.frames.front().slice, &tombstone_frame_0);
    EXPECT_EQ(first.frames.back().slice, &tombstone_frame_9);
    EXPECT_EQ(second.frames.front().slice, &tombstone_frame_10);
    EXPECT_EQ(second.frames.back().slice, &tombstone_frame_18);
    // Both tombstone sequences share one offset for every frame.
    for (const auto* sequence : {&first, &second}) {
        for (const auto& frame : sequence->frames) EXPECT_EQ(frame.offset, Vector2(-26.0f, -54.0f));
    }
    const Animation::Sequence& grenade = Animations::grenade.sequences[0];
    EXPECT_EQ(grenade.frames.front().slice, &grenade_frame_0);
    EXPECT_EQ(grenade.frames.back().slice, &grenade_frame_24);
    // Every grenade frame uses a default-constructed Vector2 offset.
    for (const auto& frame : grenade.frames) EXPECT_EQ(frame.offset, Vector2());
}

TEST(Animations, VehicleOffsetsBySequence) {
    struct Case {
        const Animation* animation;
        int sequence;
        Vector2 offset;
    };
    const Case cases[] = {
        {&Animations::car01, 0, {-26.0f, -23.0f}},      {&Animations::car01, 15, {-33.0f, -21.0f}},
        {&Animations::car02, 7, {-36.0f, -31.0f}},      {&Animations::tank, 0, {-29.0f, -17.0f}},
        {&Animations::tank, 15, {-32.0f, -20.0f}},      {&Animations::tankTurret, 3, {-23.0f, -23.0f}},
        {&Animations::tankTurret, 15, {-21.0f, -36.0f}}, {&Animations::rocket, 8, {-8.0f, -15.0f}},
        {&Animations::rocket, 0, {-6.0f, -11.0f}},
    };
    for (const Case& c : cases) {
        // Vehicles have one frame per facing, so frame 0 carries the facing's offset.
        EXPECT_EQ(c.animation->sequences[c.sequence].frames[0].offset, c.offset) << "sequence " << c.sequence;
    }
    // Requires car01 and car02 to have equal offsets in all 16 facings, so car02 needs only one
    // explicit case above.
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(Animations::car01.sequences[k].frames[0].offset, Animations::car02.sequences[k].frames[0].offset);
    }
}

}  // namespace
