// The renderer's catalogue: pictures with their anchors folded into private
// slice copies, loaded without a GPU.
#include <gtest/gtest.h>

#include "Data/Animations.h"
#include "Data/Variants.h"
#include "Game/Renderer.h"
#include "Generated/Slices.h"

namespace {

// The copy's trim offsets against the source's.
Vector2 Shift(const Slice* source, const Slice* copy)
{
    // For a fold this equals the rounded hotspot, e.g. trimX 2 moved to -9 gives -11.
    return {float(copy->trimX - source->trimX), float(copy->trimY - source->trimY)};
}

// Everything but the trim offsets is the source's.
void ExpectSamePicture(const Slice& a, const Slice& b)
{
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.atlasX, b.atlasX);
    EXPECT_EQ(a.atlasY, b.atlasY);
    EXPECT_EQ(a.trimmedWidth, b.trimmedWidth);
    EXPECT_EQ(a.trimmedHeight, b.trimmedHeight);
    EXPECT_EQ(a.layer, b.layer);
}

} // namespace

// ---------------------------------------------------------------- folding

TEST(RendererFolding, CopyMovesTheTrimByTheRoundedHotspot)
{
    Renderer r;
    // Trim (2, 3) sits in the third and fourth fields, as the trim checks below read them.
    const Slice source = {40, 30, 2, 3, 100, 200, 36, 24, 1};
    // The hotspot rounds to (-11, -7) and is added to the trim, giving (-9, -4) in a copy the
    // renderer keeps; the source is left as it was.
    const Slice* copy = r.foldHotspot(&source, {-10.5f, -7.4f});
    ASSERT_NE(copy, &source);
    EXPECT_EQ(copy->trimX, 2 - 11);  // halves away from zero
    EXPECT_EQ(copy->trimY, 3 - 7);
    ExpectSamePicture(*copy, source);
    EXPECT_EQ(source.trimX, 2) << "the source is never changed";
}

// The first fold fixes the shift at (-20, -15); a later request with another hotspot gets the same
// copy unmoved, and folded() finds that copy from the source.
TEST(RendererFolding, FirstFolderDecidesAndLaterRequestsShareTheCopy)
{
    Renderer r;
    const Slice source = {40, 30, 0, 0, 0, 0, 40, 30, 0};
    const Slice* first = r.foldHotspot(&source, {-20, -15});
    const Slice* second = r.foldHotspot(&source, {-1, -1});
    EXPECT_EQ(first, second);
    EXPECT_EQ(Shift(&source, second), Vector2(-20, -15));
    EXPECT_EQ(r.folded(&source), first);
}

// A null slice folds to null, and folded() on a source never folded returns the source itself.
TEST(RendererFolding, NullUnfoldedAndAlreadyFoldedSlices)
{
    Renderer r;
    const Slice source = {8, 8, 0, 0, 0, 0, 8, 8, 0};
    EXPECT_EQ(r.foldHotspot(nullptr, {-3, -3}), nullptr);
    EXPECT_EQ(r.folded(&source), &source);
    // Folding a copy again (start-up run twice, say) must not move the
    // picture a second time.
    const Slice* copy = r.foldHotspot(&source, {-4, -4});
    // The copy is treated as already folded, so its trimX stays -4 rather than moving to -8.
    EXPECT_EQ(r.foldHotspot(copy, {-4, -4}), copy);
    EXPECT_EQ(copy->trimX, -4);
}

// After 499 more folds the first copy's address and its trimY of -3 are unchanged, so pointers
// handed out earlier stay usable while the renderer's store grows.
TEST(RendererFolding, CopiesStayPutWhileTheTableGrows)
{
    Renderer r;
    std::vector<Slice> sources(500, Slice{8, 8, 0, 0, 0, 0, 8, 8, 0});
    const Slice* first = r.foldHotspot(&sources[0], {-2, -3});
    for (size_t i = 1; i < sources.size(); ++i)
        r.foldHotspot(&sources[i], {-1, -1});
    EXPECT_EQ(r.folded(&sources[0]), first);
    EXPECT_EQ(first->trimY, -3);
}

// ---------------------------------------------------------------- loading

class RendererCatalogue : public testing::Test {
protected:
    Renderer r;
    // Loads the catalogue from the generated slice tables; no GPU is needed for these checks.
    void SetUp() override { r.load(); }
};

// Variants with no picture get null, the two cloud variants keep the source pointer, and every
// other one gets the folded copy that folded() returns for its source.
TEST_F(RendererCatalogue, VariantTableHoldsFoldedPicturesCloudsUnfoldedAndNullWithoutOne)
{
    int withSlice = 0;
    for (int v = 0; v < VariantCount; ++v) {
        const Variant variant = Variant(v);
        const Slice* source = VariantSlice(variant);
        const Slice* entry = r.variantSlices[size_t(v)];
        if (source == nullptr) {
            EXPECT_EQ(entry, nullptr) << v;
            continue;
        }
        ++withSlice;
        if (variant == Variant::Cloud1 || variant == Variant::Cloud2) {
            EXPECT_EQ(entry, source) << v;
            continue;
        }
        ASSERT_NE(entry, nullptr) << v;
        EXPECT_EQ(entry, r.folded(source)) << v;
    }
    // More than 100 variants have a picture; Variant::None has no entry.
    EXPECT_GT(withSlice, 100);
    EXPECT_EQ(r.variantSlices[size_t(Variant::None)], nullptr);
}

// Each case names the generated source, the renderer's entry and the expected trim shift from its
// fixed hotspot.
TEST_F(RendererCatalogue, FixedHotspotsLandOnTheirPictures)
{
    using namespace Slices::legacy;
    struct Case {
        const char* name;
        const Slice* source;
        const Slice* entry;
        Vector2 shift;
    } const cases[] = {
        {"teleport 0", &teleport_frame_0, r.teleportFrames[0], {-48, -52}},
        {"teleport 7", &teleport_frame_7, r.teleportFrames[7], {-48, -51}},
        {"teleport 12", &teleport_frame_12, r.teleportFrames[12], {-48, -49}},
        {"muzzle flash 2", &muzzle_flash_frame_2, r.muzzleFlashFrames[2], {-15, -27}},
        {"checkpoint 13", &pathmark_frame_13, r.checkpointFrames[13], {-16, -16}},
        {"board picture 10", &board_pictures_frame_10, r.boardPictures[10], {-25, -37}},
        {"white smoke 1", &teleport_smoke_frame_1, r.whiteSmokeFrames[1], {-21, -21}},
        {"acid splash 2", &acid_spit_frame_2, r.acidSplashFrames[2], {-10, -9}},
        {"sheep gibs 4", &sheep_gibs_frame_4, r.debris[size_t(DebrisKind::Sheep)].frames[4], {-5, -4}},
        {"floating water", &water_floating_01_frame_0, r.debris[size_t(DebrisKind::Water)].frames[0], {-60, -53}},
        {"rainbow", &rainbow_frame_0, r.rainbow, {-96, 0}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.entry, nullptr) << c.name;
        EXPECT_EQ(Shift(c.source, c.entry), c.shift) << c.name;
        // Apart from the trim, each entry must keep the source's size, atlas place, trimmed size
        // and layer.
        ExpectSamePicture(*c.entry, *c.source);
    }
}

TEST_F(RendererCatalogue, FrameSetsHaveTheirCountsAndOrder)
{
    // One count per debris kind in DebrisKind order; index 5 (Car) has 4 frames and index 1
    // (Brain) is the one scaled to 0.3.
    const int debrisCounts[DebrisKindCount] = {10, 9, 8, 5, 11, 4, 11, 6, 8, 7, 8, 4, 4, 4, 1};
    for (int k = 0; k < DebrisKindCount; ++k)
        EXPECT_EQ(r.debrisFrameCount(DebrisKind(k)), debrisCounts[k]) << k;
    EXPECT_FLOAT_EQ(r.debris[size_t(DebrisKind::Brain)].scale, 0.3f);
    EXPECT_EQ(r.rankFrames.size(), 7u);
    EXPECT_EQ(r.furBallFrames.size(), 4u);
    EXPECT_EQ(r.bulletSprayFrames.size(), 4u);
    EXPECT_EQ(r.bloodSplatterFrames.size(), 7u);
    EXPECT_EQ(r.bulletHoleFrames(BulletHoleType::Acid), 6);
    EXPECT_EQ(r.bulletHoleFrames(BulletHoleType::Laser), 1);
    // The brain pictures start facing down: up is picture 8.
    EXPECT_EQ(r.brainFrames[0], &Slices::legacy::brain_frame_8);
    EXPECT_EQ(r.brainFrames[8], &Slices::legacy::brain_frame_0);
    // Unfolded pictures are the atlas's own.
    EXPECT_EQ(r.rankFrames[3], &Slices::legacy::ranks_frame_3);
    EXPECT_EQ(r.furBallFrames[1], &Slices::legacy::furball_frame_1);
    EXPECT_EQ(r.explosions[4], &Slices::fx::explosion_05_splat);
}

// Shadow blobs use the same folded copies that folded() returns, rather than folding their
// pictures again; the tank's blob is stretched more in y (2.6) than in x (1.7).
TEST_F(RendererCatalogue, ShadowBlobsTakeTheVariantsAnchorsWithoutNewCopies)
{
    const Renderer::ShadowBlob& recruit = r.blobRecruit;
    EXPECT_EQ(recruit.slice, r.folded(&Slices::legacy::blob_recruit_frame_0));
    EXPECT_EQ(recruit.scale, Vector2(1.5f, 1.5f));
    EXPECT_EQ(r.blobTank.scale, Vector2(1.7f, 2.6f));
    EXPECT_EQ(r.saucers[3], r.folded(&Slices::legacy::saucer_gold_wreck_frame_0));
}

// The money and pill pictures are folded during load, so folded() returns a copy instead of the
// source.
TEST_F(RendererCatalogue, PickupPicturesAreFoldedForLookUp)
{
    EXPECT_NE(r.folded(&Slices::legacy::money_frame_0), &Slices::legacy::money_frame_0);
    EXPECT_NE(r.folded(&Slices::legacy::pills_frame_3), &Slices::legacy::pills_frame_3);
}

// Cloud1 maps to frames 0 and 1 and Cloud2 to frames 2 and 3; with true the second of the pair
// comes back, the one drawCloud puts on the sky shadow layer.
TEST_F(RendererCatalogue, CloudSlicesOnlyForTheTwoCloudVariants)
{
    EXPECT_EQ(r.cloudSlice(Variant::Cloud1, false), &Slices::legacy::cloud_frame_0);
    EXPECT_EQ(r.cloudSlice(Variant::Cloud1, true), &Slices::legacy::cloud_frame_1);
    EXPECT_EQ(r.cloudSlice(Variant::Cloud2, false), &Slices::legacy::cloud_frame_2);
    EXPECT_EQ(r.cloudSlice(Variant::Cloud2, true), &Slices::legacy::cloud_frame_3);
    EXPECT_EQ(r.cloudSlice(Variant::Snowman, false), nullptr);
}

// A second load must return the same copies at the same shift, not fold the already shifted
// pictures again.
TEST_F(RendererCatalogue, LoadingAgainGivesTheSameCatalogue)
{
    const Slice* teleport = r.teleportFrames[3];
    const Slice* variant = r.variantSlices[size_t(Variant::Snowman)];
    const Vector2 shift = Shift(&Slices::legacy::teleport_frame_3, teleport);
    r.load();
    EXPECT_EQ(r.teleportFrames[3], teleport);
    EXPECT_EQ(r.variantSlices[size_t(Variant::Snowman)], variant);
    EXPECT_EQ(Shift(&Slices::legacy::teleport_frame_3, r.teleportFrames[3]), shift);
}

TEST_F(RendererCatalogue, AnimationFramesCarryTheirOffsetsOnceEvenWhenFoldedTwice)
{
    // The global animations are folded by the global renderer only, as at
    // start-up; twice, as two start-ups in one test process would.
    renderer.load();
    renderer.foldAnimations();
    renderer.foldAnimations();
    // The stand animation's first frame points at the folded copy of recruit_frame_14, shifted
    // (-32, -32) once, not (-64, -64).
    const Animation::Sequence::Frame& frame = Animations::recruitStand.sequences[0].frames[0];
    const Slice* source = &Slices::legacy::recruit_frame_14;
    EXPECT_EQ(frame.slice, renderer.folded(source));
    EXPECT_EQ(Shift(source, frame.slice), Vector2(-32, -32));
}
