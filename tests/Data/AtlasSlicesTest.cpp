// The atlas tables against the packed texture file they describe.
#include "Data/Assets.h"
#include "Data/AtlasTexture.h"
#include "Generated/SliceList.h"
#include "Generated/Slices.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using AtlasTexture::LayerSize;
// Four square RGBA layers of 2048 texels each: 2048 * 2048 * 4 bytes * 4 layers = 67,108,864
// bytes, the size a full decode must reach.
constexpr size_t AtlasBytes = AtlasTexture::Bytes;

// Pairs each slice with its "group::name" text, so a failing check can say which slice broke it.
struct NamedSlice {
    std::string name;
    const Slice* slice;
};

// Each entry that MORLICET_FOR_EACH_SLICE expands becomes {"group::name", &Slices::group::name},
// in the macro's order. The static vector is built on first call and shared by every later test.
const std::vector<NamedSlice>& AllSlices() {
#define MORLICET_NAMED_SLICE(group, name) {#group "::" #name, &Slices::group::name},
    static const std::vector<NamedSlice> all = {MORLICET_FOR_EACH_SLICE(MORLICET_NAMED_SLICE)};
#undef MORLICET_NAMED_SLICE
    return all;
}

// On a failed or wrong-sized decode this vector is shorter than AtlasBytes. Tests that read texels
// therefore assert its size first, so Stored never indexes past its end.
const std::vector<uint8_t>& Atlas() { return AtlasTexture::Pixels(); }

// x and y inside the trimmed rectangle
uint8_t AlphaAt(const Slice& s, int x, int y) { return AtlasTexture::Stored(s, x, y)[3]; }

// Pixels decodes into a buffer one byte longer than AtlasBytes. A block that is too long therefore
// shows up as a larger size instead of being cut to fit.
TEST(AtlasSlices, TextureFileDecodesToFourFullLayers) { EXPECT_EQ(Atlas().size(), AtlasBytes); }

// The nine fields are compared in the order width, height, trimX, trimY, atlasX, atlasY,
// trimmedWidth, trimmedHeight, layer. For example, alien_frame_8 is a 34x68 picture whose 32x64
// visible part starts at (0,2) in the picture and sits at (2012,1) on layer 0.
TEST(AtlasSlices, TellingRowsAreExact) {
    struct Row {
        const Slice* slice;
        std::array<int32_t, 9> expected;
    };
    const Row rows[] = {
        {&Slices::tileset::green01, {256, 256, 0, 0, 1, 148, 256, 256, 2}},
        {&Slices::legacy::manor_frame_0, {381, 431, 3, 6, 1, 111, 370, 425, 1}},
        {&Slices::fx::explosion_01_boom, {575, 368, 77, 85, 185, 263, 498, 283, 0}},
        {&Slices::legacy::alien_frame_8, {34, 68, 0, 2, 2012, 1, 32, 64, 0}},
        {&Slices::ui::white16, {16, 16, 0, 0, 809, 1148, 16, 16, 0}},
    };
    for (const Row& row : rows) {
        const Slice& s = *row.slice;
        const std::array<int32_t, 9> got = {s.width,  s.height,       s.trimX,         s.trimY, s.atlasX,
                                            s.atlasY, s.trimmedWidth, s.trimmedHeight, s.layer};
        EXPECT_EQ(got, row.expected);
    }
}

TEST(AtlasSlices, LayersHoldTheirCounts) {
    // The per-layer counts below add up to this total: 681 + 195 + 50 + 11 = 937.
    ASSERT_EQ(AllSlices().size(), 937u);
    std::array<int, 4> counts{};
    for (const NamedSlice& s : AllSlices()) {
        // The layer range is asserted before counts is indexed, so a bad layer stops the test
        // instead of writing outside the four-entry array.
        ASSERT_GE(s.slice->layer, 0) << s.name;
        ASSERT_LT(s.slice->layer, 4) << s.name;
        ++counts[s.slice->layer];
    }
    EXPECT_EQ(counts, (std::array<int, 4>{681, 195, 50, 11}));
}

// Two containments are checked: the stored rectangle within its 2048-texel layer, and the trimmed
// box within the untrimmed picture. For explosion_01_boom, 77 + 498 = 575 fits its width of 575,
// and 85 + 283 = 368 fits its height of 368.
TEST(AtlasSlices, RectanglesLieInsideTheirLayerAndPicture) {
    for (const NamedSlice& n : AllSlices()) {
        const Slice& s = *n.slice;
        SCOPED_TRACE(n.name);
        EXPECT_GE(s.trimmedWidth, 0);
        EXPECT_GE(s.trimmedHeight, 0);
        EXPECT_TRUE(s.atlasX >= 0 && s.atlasY >= 0 && s.atlasX + s.trimmedWidth <= LayerSize &&
                    s.atlasY + s.trimmedHeight <= LayerSize);
        EXPECT_TRUE(s.trimX >= 0 && s.trimY >= 0 && s.trimX + s.trimmedWidth <= s.width &&
                    s.trimY + s.trimmedHeight <= s.height);
    }
}

TEST(AtlasSlices, NoTwoRectanglesOverlap) {
    const std::vector<NamedSlice>& all = AllSlices();
    // Each unordered pair is visited once: 937 * 936 / 2 = 438,516 pairs.
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            const Slice &a = *all[i].slice, &b = *all[j].slice;
            if (a.layer != b.layer) continue;
            // The intervals are half-open, so two rectangles that only share an edge do not count
            // as overlapping.
            const bool overlap = a.atlasX < b.atlasX + b.trimmedWidth && b.atlasX < a.atlasX + a.trimmedWidth &&
                                 a.atlasY < b.atlasY + b.trimmedHeight && b.atlasY < a.atlasY + a.trimmedHeight;
            EXPECT_FALSE(overlap) << all[i].name << " overlaps " << all[j].name;
        }
}

// Each stored rectangle is the tight box of the picture's visible pixels:
// every one of its four edges holds a pixel with nonzero alpha.
TEST(AtlasSlices, TrimmedRectanglesAreTight) {
    ASSERT_EQ(Atlas().size(), AtlasBytes);
    for (const NamedSlice& n : AllSlices()) {
        const Slice& s = *n.slice;
        // Empty slices have no edges to test, and with them the reads below would use row or
        // column -1.
        if (s.trimmedWidth == 0 || s.trimmedHeight == 0) continue;
        bool top = false, bottom = false, left = false, right = false;
        for (int x = 0; x < s.trimmedWidth; ++x) {
            top |= AlphaAt(s, x, 0) != 0;
            bottom |= AlphaAt(s, x, s.trimmedHeight - 1) != 0;
        }
        for (int y = 0; y < s.trimmedHeight; ++y) {
            left |= AlphaAt(s, 0, y) != 0;
            right |= AlphaAt(s, s.trimmedWidth - 1, y) != 0;
        }
        EXPECT_TRUE(top && bottom && left && right) << n.name;
    }
}

TEST(AtlasSlices, White16IsOpaqueWhite) {
    ASSERT_EQ(Atlas().size(), AtlasBytes);
    const Slice& s = Slices::ui::white16;
    for (int y = 0; y < s.trimmedHeight; ++y)
        for (int x = 0; x < s.trimmedWidth; ++x) {
            // Every texel must be exactly 255 in all four channels, alpha included.
            ASSERT_EQ(AtlasTexture::Stored(s, x, y), (AtlasTexture::Rgba{255, 255, 255, 255})) << x << "," << y;
        }
}

// The fill recorded for each slice is what its stored texels, the gutter
// that linear filtering reaches included, have in common: a renderer draws
// an Opaque slice unblended and a Uniform one as a single colour.
TEST(AtlasSlices, FillsSayWhatEveryTexelAndTheGutterHaveInCommon) {
    ASSERT_EQ(Atlas().size(), AtlasBytes);
    for (const NamedSlice& n : AllSlices()) {
        const Slice& s = *n.slice;
        // A slice with no stored texels has nothing in common to report, so it must be recorded as
        // Mixed.
        if (s.trimmedWidth == 0 || s.trimmedHeight == 0) {
            EXPECT_EQ(s.fill, SliceFill::Mixed) << n.name;
            continue;
        }
        // The one-texel gutter ring is read only when the rectangle touches no layer border, since
        // x = -1 at the left edge would land on the previous row. For green01 at (1,148), size
        // 256: 1 > 0, 148 > 0, 257 < 2048 and 404 < 2048, so x and y run from -1 to 256.
        const bool inLayer = s.atlasX > 0 && s.atlasY > 0 && s.atlasX + s.trimmedWidth < LayerSize &&
                             s.atlasY + s.trimmedHeight < LayerSize;
        const int gutter = inLayer ? 1 : 0;
        const AtlasTexture::Rgba first = AtlasTexture::Stored(s, 0, 0);
        bool same = true, full = true;
        for (int y = -gutter; y < s.trimmedHeight + gutter; ++y)
            for (int x = -gutter; x < s.trimmedWidth + gutter; ++x) {
                const AtlasTexture::Rgba p = AtlasTexture::Stored(s, x, y);
                same = same && p == first;
                full = full && p[3] == 255;
            }
        // Uniform is checked first, so a slice that is one opaque colour throughout counts as
        // Uniform, not Opaque.
        const SliceFill want = same ? SliceFill::Uniform : full ? SliceFill::Opaque : SliceFill::Mixed;
        EXPECT_EQ(s.fill, want) << n.name;
    }
    EXPECT_EQ(Slices::ui::white16.fill, SliceFill::Uniform);
    EXPECT_EQ(Slices::legacy::mainmenu02_padding_frame_0.fill, SliceFill::Uniform);
    EXPECT_EQ(Slices::legacy::playmenu_play_frame_0.fill, SliceFill::Opaque);
    EXPECT_EQ(Slices::legacy::cloud_frame_1.fill, SliceFill::Mixed);
}

TEST(AtlasSlices, EveryTileIsAFullOpaqueSquare) {
    for (const NamedSlice& n : AllSlices()) {
        // rfind with position 0 can only match at the start, which makes this a prefix test.
        if (n.name.rfind("tileset::", 0) != 0) continue;
        const Slice& s = *n.slice;
        EXPECT_EQ((std::array<int32_t, 4>{s.width, s.height, s.trimmedWidth, s.trimmedHeight}),
                  (std::array<int32_t, 4>{256, 256, 256, 256}))
            << n.name;
    }
}

TEST(AtlasSlices, EffectListsHoldTheirMembersInOrder) {
    // Each effect list holds pointers to its numbered slices in numeric order.
    EXPECT_EQ(Slices::fx::water_circle[0], &Slices::fx::water_circle_1);
    EXPECT_EQ(Slices::fx::bullet_hole[0], &Slices::fx::bullet_hole_1);
    const Slice* const spray[] = {&Slices::fx::bullet_spray_1, &Slices::fx::bullet_spray_2,
                                  &Slices::fx::bullet_spray_3, &Slices::fx::bullet_spray_4};
    const Slice* const debris[] = {&Slices::fx::bullet_debris_1, &Slices::fx::bullet_debris_2,
                                   &Slices::fx::bullet_debris_3, &Slices::fx::bullet_debris_4};
    const Slice* const blood[] = {&Slices::fx::blood_splatter_big_1, &Slices::fx::blood_splatter_big_2,
                                  &Slices::fx::blood_splatter_big_3, &Slices::fx::blood_splatter_big_4,
                                  &Slices::fx::blood_splatter_big_5, &Slices::fx::blood_splatter_big_6,
                                  &Slices::fx::blood_splatter_big_7};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Slices::fx::bullet_spray[i], spray[i]);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Slices::fx::bullet_debris[i], debris[i]);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Slices::fx::blood_splatter_big[i], blood[i]);
}

// Ids number the two fonts first (0 and 1), then the images from 2, sorted by group and then by
// name. The images run from 2 to 938, which is 937 ids, one per slice.
TEST(AtlasIds, GroupsAndByteWiseOrder) {
    namespace I = Assets::Images;
    EXPECT_EQ(Assets::Fonts::CollectorComic, 0);
    EXPECT_EQ(Assets::Fonts::TGL_0_1451Eng, 1);
    EXPECT_EQ(I::fx::blood_splatter_big_1, 2);
    EXPECT_EQ(I::fx::water_circle_1, 27);
    EXPECT_EQ(I::legacy::Robot_frame_0, 28);  // upper case sorts first
    EXPECT_EQ(I::legacy::water_splash_recruit_frame_1, 870);
    EXPECT_EQ(I::redo::bullet, 871);
    EXPECT_EQ(I::redo::icon_grenade_fly, 875);
    EXPECT_EQ(I::tileset::airfield01, 876);
    EXPECT_EQ(I::tileset::water16, 937);
    EXPECT_EQ(I::ui::white16, 938);
    // "alien_frame_10" sorts before "alien_frame_2" because the character '1' is less than '2'.
    EXPECT_LT(I::legacy::alien_frame_10, I::legacy::alien_frame_2);  // bytes, not numbers
    // The list ids follow name order: bullet_debris (9 to 12) comes before bullet_hole (13), which
    // comes before bullet_spray (14 to 17).
    EXPECT_EQ(I::fx::bullet_spray, (std::vector<int32_t>{14, 15, 16, 17}));
    EXPECT_EQ(I::fx::bullet_debris, (std::vector<int32_t>{9, 10, 11, 12}));
    EXPECT_EQ(I::fx::blood_splatter_big, (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(I::fx::bullet_hole, (std::vector<int32_t>{13}));
    EXPECT_EQ(I::fx::water_circle, (std::vector<int32_t>{27}));
}

}  // namespace
