/*
 * Tests the lookups that give a Variant its picture slice, hotspot, scale, collision boxes, wreck
 * variant and carry icon. Most tests walk all 256 values through V, so values without a named
 * enumerator are checked against the defaults too: null picture, zero hotspot, scale 1, the shared
 * empty box list, and None. Box lists are returned by reference and compared by address to show
 * they are built once and shared when empty.
 */
#include <gtest/gtest.h>

#include <set>

#include "Data/Slice.h"
#include "Data/Variants.h"
#include "Generated/Slices.h"

namespace {

// Casts a plain number to Variant, so loops can reach values that have no named enumerator.
Variant V(int value) {
    return static_cast<Variant>(value);
}

// Values 57 to 192 inclusive, which is the 136 the picture count below starts from.
constexpr bool HasPicture(int value) {
    return value >= 57 && value <= 192;
}

TEST(VariantSlice, OnlyValues57To192HavePictures) {
    std::set<const Slice*> distinct;
    for (int value = 0; value < 256; ++value) {
        const Slice* slice = VariantSlice(V(value));
        EXPECT_EQ(slice != nullptr, HasPicture(value)) << "variant " << value;
        // Only non-null slices are collected, so the distinct count covers the pictured values
        // alone.
        if (slice != nullptr) distinct.insert(slice);
    }
    // The permanent smudges 112 to 114 reuse the fading smudges' pictures.
    EXPECT_EQ(distinct.size(), 136u - 3u);
}

// Pins rows whose slice name differs from the variant name: WallVertical draws the top frame,
// WallVerticalTop draws the bottom frame, and WhiteCar draws car02. A change to any of these rows
// fails here.
TEST(VariantSlice, PicturesThatDoNotFollowTheirNames) {
    using namespace Slices::legacy;
    EXPECT_EQ(VariantSlice(Variant::Manor), &manor_frame_0);
    EXPECT_EQ(VariantSlice(Variant::WallVertical), &wall_vertical_top_frame_0);
    EXPECT_EQ(VariantSlice(Variant::WallVerticalTop), &wall_vertical_bottom_frame_0);
    EXPECT_EQ(VariantSlice(Variant::WallVerticalBottom), &wall_vertical_frame_0);
    EXPECT_EQ(VariantSlice(Variant::Cloud2), &cloud_frame_2);
    EXPECT_EQ(VariantSlice(Variant::Tombstone01), &tombstone_frame_8);
    EXPECT_EQ(VariantSlice(Variant::Tombstone02), &tombstone_frame_9);
    EXPECT_EQ(VariantSlice(Variant::Tombstone03), &tombstone_frame_17);
    EXPECT_EQ(VariantSlice(Variant::Tombstone04), &tombstone_frame_18);
    EXPECT_EQ(VariantSlice(Variant::WhiteCar), &car02_frame_0);
    EXPECT_EQ(VariantSlice(Variant::OrangeCar), &car01_frame_0);
    EXPECT_EQ(VariantSlice(Variant::CarHum), &tank_frame_0);
    EXPECT_EQ(VariantSlice(Variant::RosebudPro), &rosebud_black_frame_0);
    EXPECT_EQ(VariantSlice(Variant::ManorWreck), &manor_frame_1);
    EXPECT_EQ(VariantSlice(Variant::FlagpoleShadow), &flagpole_shadow_frame_0);
}

TEST(VariantSlice, PermanentSmudgesLookLikeTheFadingOnes) {
    for (int i = 0; i < 3; ++i) {
        // Values 112 to 114 must match 109 to 111 in both picture and hotspot.
        EXPECT_EQ(VariantSlice(V(112 + i)), VariantSlice(V(109 + i)));
        EXPECT_EQ(VariantHotspot(V(112 + i)), VariantHotspot(V(109 + i)));
    }
}

TEST(VariantHotspot, OffsetsOfTheTableAndZeroElsewhere) {
    EXPECT_EQ(VariantHotspot(Variant::Manor), Vector2(-256.0f, -224.0f));
    EXPECT_EQ(VariantHotspot(Variant::Flagpole), Vector2(-30.0f, -288.0f));
    EXPECT_EQ(VariantHotspot(Variant::BloodGreen1), Vector2(-8.0f, -7.5f));
    EXPECT_EQ(VariantHotspot(Variant::BloodRed3), Vector2(-13.5f, -14.5f));
    EXPECT_EQ(VariantHotspot(Variant::SaucerWreck), Vector2(-232.0f, 32.0f));
    EXPECT_EQ(VariantHotspot(Variant::Tombstone04), Vector2(-26.0f, -54.0f));
    // 192 has a picture yet no hotspot offset; the other values have no picture at all.
    for (const int value : {0, 1, 56, 192, 193, 255}) {
        EXPECT_EQ(VariantHotspot(V(value)), Vector2()) << "variant " << value;
    }
}

TEST(VariantScale, ListedScalesAndOneForEveryOtherValue) {
    struct Scaled {
        float scale;
        std::initializer_list<int> values;
    };
    const Scaled listed[] = {
        {0.6f, {106, 166, 167, 168, 169, 170, 171}},
        {0.7f, {105, 152, 165, 173}},
        {0.8f, {115, 116, 117, 118, 190}},
        {1.2f, {101}},
        {1.3f, {64, 187}},
        {1.4f, {58, 119, 120, 121, 122, 181}},
        {1.5f, {96, 97, 100, 192}},
        {1.7f, {99}},
        {1.8f, {98}},
        {2.0f, {95}},
    };
    // Every value starts at scale 1 and the listed groups overwrite their entries. No value
    // appears in two groups.
    float expected[256];
    for (float& scale : expected) scale = 1.0f;
    for (const Scaled& group : listed) {
        for (const int value : group.values) expected[value] = group.scale;
    }
    for (int value = 0; value < 256; ++value) {
        // Uses exact float equality, so the lookup must return the very same float constants
        // listed above.
        EXPECT_EQ(VariantScale(V(value)), expected[value]) << "variant " << value;
    }
}

TEST(VariantBoxes, SeventyVariantsHaveBoxesAndTheRestShareOneEmptyList) {
    const std::vector<Box>& none = VariantBoxes(Variant::None);
    EXPECT_TRUE(none.empty());
    int withBoxes = 0;
    for (int value = 0; value < 256; ++value) {
        const std::vector<Box>& boxes = VariantBoxes(V(value));
        // An empty list must be the same object as None's list, not merely an equal one.
        if (boxes.empty()) {
            EXPECT_EQ(&boxes, &none) << "variant " << value;
        } else {
            // Boxes appear only on pictured values, and 70 of the 136 have them.
            EXPECT_TRUE(HasPicture(value)) << "variant " << value;
            EXPECT_NE(&boxes, &none);
            ++withBoxes;
        }
    }
    EXPECT_EQ(withBoxes, 70);
    EXPECT_EQ(&VariantBoxes(Variant::BlobGrenade), &none);
}

TEST(VariantBoxes, ListsAreBuiltOnceAndKeptAsStored) {
    const std::vector<Box>& hall = VariantBoxes(Variant::FactoryHall1);
    // The same address on a second call shows the list is kept, not rebuilt on each lookup.
    EXPECT_EQ(&VariantBoxes(Variant::FactoryHall1), &hall);
    ASSERT_EQ(hall.size(), 8u);
    // FactoryHall1's coordinates are not whole numbers, so they are compared within 0.005.
    EXPECT_NEAR(hall[0].x, -73.85f, 0.005f);
    EXPECT_NEAR(hall[7].h, 49.23f, 0.005f);

    const std::vector<Box>& manor = VariantBoxes(Variant::Manor);
    ASSERT_EQ(manor.size(), 3u);
    EXPECT_EQ(manor[0], (Box{-105.0f, -32.0f, 224.0f, 48.0f}));
    EXPECT_EQ(manor[2], (Box{-80.0f, 48.0f, 144.0f, 32.0f}));

    // The full-height wall segment the levels stack at 244-unit intervals.
    const std::vector<Box>& wall = VariantBoxes(Variant::WallVerticalBottom);
    ASSERT_EQ(wall.size(), 1u);
    // The box is 248 units high, from -2 to 246, so it reaches 2 units past each end of the
    // 244-unit interval.
    EXPECT_EQ(wall[0], (Box{39.0f, -2.0f, 28.0f, 248.0f}));

    EXPECT_EQ(VariantBoxes(Variant::MetalBarn).size(), 4u);
    EXPECT_EQ(VariantBoxes(Variant::SaucerWreck).size(), 4u);
    EXPECT_EQ(VariantBoxes(Variant::Saucer).size(), 1u);
    EXPECT_EQ(VariantBoxes(Variant::Flagpole).size(), 1u);
    EXPECT_TRUE(VariantBoxes(Variant::FlagpoleShadow).empty());
    EXPECT_TRUE(VariantBoxes(Variant::ManorWreck).empty());
}

TEST(VariantBoxes, EveryBoxHasArea) {
    for (int value = 0; value < 256; ++value) {
        for (const Box& box : VariantBoxes(V(value))) {
            EXPECT_GT(box.w, 0.0f) << "variant " << value;
            EXPECT_GT(box.h, 0.0f) << "variant " << value;
        }
    }
}

TEST(DestroyedVariant, OnlyTheNineBuildingsLeaveWrecks) {
    for (int value = 0; value < 256; ++value) {
        // Only values 57 to 65 have wrecks, each 123 values higher: 57 gives 180 and 65 gives 188.
        // Every other value gives None.
        const Variant expected = value >= 57 && value <= 65 ? V(value + 123) : Variant::None;
        EXPECT_EQ(DestroyedVariant(V(value)), expected) << "variant " << value;
    }
    EXPECT_EQ(DestroyedVariant(Variant::SmallHall), Variant::SmallHallWreck);
    EXPECT_EQ(DestroyedVariant(Variant::Saucer), Variant::None);
}

TEST(CarryIconVariant, OnlyTheBatteryHasAnIcon) {
    for (int value = 0; value < 256; ++value) {
        // Only value 173, the battery pickup, maps to an icon, namely value 174. Every other value
        // gives None.
        const Variant expected = value == 173 ? Variant::PickupPortableBatteryIcon : Variant::None;
        EXPECT_EQ(CarryIconVariant(V(value)), expected) << "variant " << value;
    }
    EXPECT_EQ(static_cast<int>(CarryIconVariant(Variant::PickupPortableBattery)), 174);
}

}  // namespace
