// The pictures of units and vehicles as their animations use them: every
// facing looks different, the walking frames move the legs, feet stand on
// the shadow drawn under them, and the pieces a body bursts into differ.
#include "Data/Animations.h"
#include "Data/AtlasTexture.h"
#include "Data/Variants.h"
#include "Generated/SliceList.h"
#include "Generated/Slices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using AtlasTexture::Rgba;
using AtlasTexture::Untrimmed;
namespace L = Slices::legacy;

// A picture placed on its anchor: pixel (x, y) relative to the anchor.
struct Placed {
    const Slice* slice;
    int offsetX, offsetY;  // where the untrimmed top-left corner lies

    Rgba at(int x, int y) const { return Untrimmed(*slice, x - offsetX, y - offsetY); }
};

Placed FromFrame(const Animation::Sequence::Frame& frame) {
    return {frame.slice, static_cast<int>(std::lround(frame.offset.x)), static_cast<int>(std::lround(frame.offset.y))};
}

// Drawn around its middle, as the brains and the debris are.
Placed Centred(const Slice& slice) { return {&slice, -slice.width / 2, -slice.height / 2}; }

// The share of the two pictures' visible pixels, laid over each other on
// their anchors, where only one of them shows or their colours clearly
// differ: 0 for the same picture, 1 for pictures that do not overlap.
double Difference(const Placed& a, const Placed& b) {
    const int x0 = std::min(a.offsetX, b.offsetX), y0 = std::min(a.offsetY, b.offsetY);
    const int x1 = std::max(a.offsetX + a.slice->width, b.offsetX + b.slice->width);
    const int y1 = std::max(a.offsetY + a.slice->height, b.offsetY + b.slice->height);
    int shown = 0, differing = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Rgba p = a.at(x, y), q = b.at(x, y);
            const bool inA = p[3] > 127, inB = q[3] > 127;
            if (!inA && !inB) continue;
            ++shown;
            int distance = 0;
            for (int c = 0; c < 3; ++c) distance += std::abs(p[c] - q[c]);
            if (inA != inB || distance > 90) ++differing;
        }
    return shown ? double(differing) / shown : 0;
}

struct FrameSet {
    std::string name;
    std::vector<Placed> frames;
};

// Frame `index` of every facing of an animation.
FrameSet Facings(const char* name, const Animation& animation, size_t index = 0) {
    FrameSet set{name, {}};
    for (const Animation::Sequence& sequence : animation.sequences)
        set.frames.push_back(FromFrame(sequence.frames[index]));
    return set;
}

// Every frame of a one-facing animation.
FrameSet Frames(const char* name, const Animation& animation) {
    FrameSet set{name, {}};
    for (const Animation::Sequence::Frame& frame : animation.sequences[0].frames)
        set.frames.push_back(FromFrame(frame));
    return set;
}

// The smallest difference between two frames of the set, and which.
double SmallestDifference(const FrameSet& set, std::string& which) {
    double smallest = 2;
    for (size_t i = 0; i < set.frames.size(); ++i)
        for (size_t j = i + 1; j < set.frames.size(); ++j) {
            const double d = Difference(set.frames[i], set.frames[j]);
            if (d < smallest) {
                smallest = d;
                which = std::to_string(i) + " and " + std::to_string(j);
            }
        }
    return smallest;
}

// A unit turned another way must look turned: the pictures of any two
// facings differ in at least this share of their pixels. Frames that only
// move a pair of eyes or a visor across the same body differ in far fewer.
constexpr double FacingsDiffer = 0.2;

TEST(AtlasWorldArt, EveryFacingLooksDifferent) {
    ASSERT_EQ(AtlasTexture::Pixels().size(), AtlasTexture::Bytes);
    FrameSet brains{"brain", {}};
    for (int d = 0; d < 16; ++d) {
        static const Slice* const frames[16] = {
            &L::brain_frame_8, &L::brain_frame_9, &L::brain_frame_10, &L::brain_frame_11,
            &L::brain_frame_12, &L::brain_frame_13, &L::brain_frame_14, &L::brain_frame_15,
            &L::brain_frame_0, &L::brain_frame_1, &L::brain_frame_2, &L::brain_frame_3,
            &L::brain_frame_4, &L::brain_frame_5, &L::brain_frame_6, &L::brain_frame_7};
        brains.frames.push_back(Centred(*frames[d]));
    }
    const FrameSet sets[] = {
        Facings("alienStand", Animations::alienStand),
        Facings("alienWalk full step", Animations::alienWalk, 2),
        Facings("recruitStand", Animations::recruitStand),
        Facings("recruitWade", Animations::recruitWade, 2),
        Facings("recruitSwim", Animations::recruitSwim),
        Facings("robotStand", Animations::robotStand),
        Facings("sheepStand", Animations::sheepStand),
        Facings("car01", Animations::car01),
        Facings("car02", Animations::car02),
        Facings("tank", Animations::tank),
        Facings("tankTurret", Animations::tankTurret),
        Facings("rocket", Animations::rocket),
        brains,
    };
    for (const FrameSet& set : sets) {
        std::string which;
        const double smallest = SmallestDifference(set, which);
        EXPECT_GE(smallest, FacingsDiffer) << set.name << ": facings " << which << " differ in only " << smallest;
    }
}

// The five poses of a walk (standing, a half and a full step with either
// foot forward) all differ: the legs move. A half step differs least from
// standing, so the bar is lower than between facings.
constexpr double StepsDiffer = 0.06;

TEST(AtlasWorldArt, WalkingPosesMoveTheLegs) {
    ASSERT_EQ(AtlasTexture::Pixels().size(), AtlasTexture::Bytes);
    const struct {
        const char* name;
        const Animation* walk;
    } walks[] = {{"alienWalk", &Animations::alienWalk}, {"recruitWalk", &Animations::recruitWalk},
                 {"recruitWade", &Animations::recruitWade}, {"robotWalk", &Animations::robotWalk},
                 {"sheepWalk", &Animations::sheepWalk}};
    for (const auto& walk : walks)
        for (size_t k = 0; k < walk.walk->sequences.size(); ++k) {
            // Positions 0, 1, 2, 5 and 6 of the cycle hold the five poses.
            const std::vector<Animation::Sequence::Frame>& cycle = walk.walk->sequences[k].frames;
            FrameSet poses{walk.name, {}};
            for (size_t position : {0, 1, 2, 5, 6}) poses.frames.push_back(FromFrame(cycle[position]));
            std::string which;
            const double smallest = SmallestDifference(poses, which);
            EXPECT_GE(smallest, StepsDiffer) << walk.name << " facing " << k << ": poses " << which
                                             << " differ in only " << smallest;
        }
}

// The name of a legacy slice, for messages.
std::string NameOf(const Slice* slice) {
#define MORLICET_SLICE_NAME(group, name) \
    if (slice == &Slices::group::name) return #name;
    MORLICET_FOR_EACH_SLICE(MORLICET_SLICE_NAME)
#undef MORLICET_SLICE_NAME
    return "?";
}

// A unit or vehicle drawn too big for the corner its anchor fixes would be
// cut off at the picture's edge: no solid pixel may lie on the edge.
TEST(AtlasWorldArt, NothingIsCutOffAtThePictureEdge) {
    ASSERT_EQ(AtlasTexture::Pixels().size(), AtlasTexture::Bytes);
    const Animation* const animations[] = {
        &Animations::alienWalk,  &Animations::recruitWalk, &Animations::recruitWade, &Animations::recruitSwim,
        &Animations::robotWalk,  &Animations::sheepWalk,   &Animations::car01,       &Animations::car02,
        &Animations::tank,       &Animations::tankTurret,  &Animations::rocket};
    std::vector<const Slice*> slices;
    for (const Animation* animation : animations)
        for (const Animation::Sequence& sequence : animation->sequences)
            for (const Animation::Sequence::Frame& frame : sequence.frames) slices.push_back(frame.slice);
    for (const Slice* s : {&L::brain_frame_0, &L::brain_frame_4, &L::brain_frame_8, &L::brain_frame_12})
        slices.push_back(s);
    for (const Slice* s : slices) {
        int top = 0, bottom = 0, left = 0, right = 0;
        for (int x = 0; x < s->width; ++x) {
            top += Untrimmed(*s, x, 0)[3] > 127;
            bottom += Untrimmed(*s, x, s->height - 1)[3] > 127;
        }
        for (int y = 0; y < s->height; ++y) {
            left += Untrimmed(*s, 0, y)[3] > 127;
            right += Untrimmed(*s, s->width - 1, y)[3] > 127;
        }
        EXPECT_EQ(top + bottom + left + right, 0) << NameOf(s) << " is cut off at the top " << top << ", bottom "
                                                  << bottom << ", left " << left << ", right " << right;
    }
}

// The lowest visible row of a picture, relative to its anchor, at a scale.
double Bottom(const Placed& p, double scale) {
    const Slice& s = *p.slice;
    for (int y = s.height - 1; y >= 0; --y)
        for (int x = 0; x < s.width; ++x)
            if (Untrimmed(s, x, y)[3] > 127) return (p.offsetY + y + 1) * scale;
    return p.offsetY * scale;
}

// Units are drawn from above and in front: their feet stand lower than
// their anchor, on the shadow blob the game draws under them with its own
// offset and scale, whichever way they face.
TEST(AtlasWorldArt, FeetStandOnTheShadow) {
    ASSERT_EQ(AtlasTexture::Pixels().size(), AtlasTexture::Bytes);
    const struct {
        const char* name;
        const Animation* stand;
        Variant blob;
        double blobScaleY;  // the renderer's scale for this kind's blob
    } units[] = {{"recruit", &Animations::recruitStand, Variant::BlobRecruit, 1.5},
                 {"alien", &Animations::alienStand, Variant::BlobAlien, 1.1},
                 {"robot", &Animations::robotStand, Variant::BlobRobot, 2},
                 {"sheep", &Animations::sheepStand, Variant::BlobSheep, 1.5}};
    for (const auto& unit : units) {
        const Slice& blob = *VariantSlice(unit.blob);
        const double top = (VariantHotspot(unit.blob).y + blob.trimY) * unit.blobScaleY;
        const double bottom = top + blob.trimmedHeight * unit.blobScaleY;
        for (size_t k = 0; k < unit.stand->sequences.size(); ++k) {
            const double feet = Bottom(FromFrame(unit.stand->sequences[k].frames[0]), unit.stand->scale);
            EXPECT_TRUE(feet > top + (bottom - top) * 0.3 && feet < bottom + 2)
                << unit.name << " facing " << k << ": feet at " << feet << ", shadow from " << top << " to " << bottom;
        }
    }
}

// A body bursts into different pieces, not one piece repeated, and every
// step of a tombstone rising shows.
TEST(AtlasWorldArt, GibsAndDeathFramesDiffer) {
    ASSERT_EQ(AtlasTexture::Pixels().size(), AtlasTexture::Bytes);
    const auto centred = [](const char* name, std::initializer_list<const Slice*> slices) {
        FrameSet set{name, {}};
        for (const Slice* s : slices) set.frames.push_back(Centred(*s));
        return set;
    };
    const FrameSet sets[] = {
        centred("alien_gibs", {&L::alien_gibs_frame_0, &L::alien_gibs_frame_1, &L::alien_gibs_frame_2,
                               &L::alien_gibs_frame_3, &L::alien_gibs_frame_4, &L::alien_gibs_frame_5,
                               &L::alien_gibs_frame_6, &L::alien_gibs_frame_7, &L::alien_gibs_frame_8,
                               &L::alien_gibs_frame_9}),
        centred("brain_gibs", {&L::brain_gibs_frame_0, &L::brain_gibs_frame_1, &L::brain_gibs_frame_2,
                               &L::brain_gibs_frame_3, &L::brain_gibs_frame_4, &L::brain_gibs_frame_5,
                               &L::brain_gibs_frame_6, &L::brain_gibs_frame_7, &L::brain_gibs_frame_8}),
        centred("sheep_gibs", {&L::sheep_gibs_frame_0, &L::sheep_gibs_frame_1, &L::sheep_gibs_frame_2,
                               &L::sheep_gibs_frame_3, &L::sheep_gibs_frame_4, &L::sheep_gibs_frame_5,
                               &L::sheep_gibs_frame_6, &L::sheep_gibs_frame_7}),
        centred("robot_debris", {&L::robot_debris_frame_0, &L::robot_debris_frame_1, &L::robot_debris_frame_2,
                                 &L::robot_debris_frame_3, &L::robot_debris_frame_4, &L::robot_debris_frame_5}),
        Frames("tombstone1", Animations::tombstone1),
        Frames("tombstone2", Animations::tombstone2),
    };
    for (const FrameSet& set : sets) {
        std::string which;
        const double smallest = SmallestDifference(set, which);
        EXPECT_GE(smallest, StepsDiffer) << set.name << ": frames " << which << " differ in only " << smallest;
    }
}

}  // namespace
