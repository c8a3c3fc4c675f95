// The renderer's drawing functions, read off the sprite queue: which
// picture, where, how large, on which layer, anchored and tinted how.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Data/Animations.h"
#include "Data/Tileset.h"
#include "Game/Game.h"
#include "Game/Headless.h"
#include "Game/Renderer.h"
#include "Game/Tilemap.h"
#include "Generated/Fonts.h"
#include "Generated/Slices.h"

namespace {

// Anchor of most world pictures: placed by their top-left corner.
constexpr Anchor TopLeft = Anchor::Left | Anchor::Top;
constexpr Anchor Centred = Anchor::CenterX | Anchor::CenterY;

// The view moves everything by (-100, -50), so a world point (300, 200) is queued at (200, 150).
class RendererDraw : public testing::Test {
protected:
    Renderer r;
    SpriteRenderer sprites;
    TextureFont font = CopyImageFont(font_comic50);
    Affine2 view = Affine2().translated(-100.0f, -50.0f);  // a camera at (100, 50)

    void SetUp() override
    {
        // Sets up the single pass whose queue queued() and clear() work on.
        ReserveSpritePasses(sprites, {10000});
        ReserveSpritePasses(font.renderer, {2000});
        r.load();
        renderer.load();
        renderer.foldAnimations();  // the animations are global and folded by the global renderer
        // The test's sprite renderer and font receive the draws, so the results can be read back
        // without a GPU.
        r.sprites = &sprites;
        r.comicFont = &font;
    }

    const std::vector<Sprite>& queued() const { return sprites.passes[0].queue; }
    void clear() { sprites.passes[0].queue.clear(); }
};

::testing::AssertionResult Placed(const Sprite& s, const Slice* slice, Layer layer, Anchor anchor, Vector2 at,
                                  float scale, uint8_t alpha = 255)
{
    // Gathers every mismatching field, so one failed check names them all; scale is read from m00
    // only, and position within 1e-3 from m02 and m12.
    std::string problems;
    if (s.slice != slice) problems += " slice";
    if (s.layer != layer) problems += " layer " + std::to_string(int(s.layer));
    if (s.anchor != anchor) problems += " anchor " + std::to_string(int(s.anchor));
    if (std::fabs(s.transform.m02 - at.x) > 1e-3f || std::fabs(s.transform.m12 - at.y) > 1e-3f)
        problems += " at " + std::to_string(s.transform.m02) + ", " + std::to_string(s.transform.m12);
    if (std::fabs(s.transform.m00 - scale) > 1e-4f) problems += " scale " + std::to_string(s.transform.m00);
    if (s.color.a != alpha) problems += " alpha " + std::to_string(int(s.color.a));
    if (problems.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "wrong" << problems;
}

} // namespace

// ---------------------------------------------------------------- things of the world

TEST_F(RendererDraw, EachThingOnItsLayerAtItsPoint)
{
    // p is the world point; at is where the view puts it on screen.
    const Vector2 p = {300.0f, 200.0f};
    const Vector2 at = {200.0f, 150.0f};  // p through the view
    // Each case draws once; static sprite shows an offset {10, 0} scaled by 2 adding 20 to x and
    // alpha 0.5 becoming 127, debris shows brain's 0.3 scale times 2.0 giving 0.6, and checkpoint
    // shows frame 15 wrapping to 1 over 14 frames.
    struct Case {
        const char* name;
        std::function<void()> draw;
        const Slice* slice;
        Layer layer;
        Anchor anchor;
        Vector2 at;
        float scale;
        uint8_t alpha;
    } const cases[] = {
        {"static sprite", [&] { r.drawStaticSprite(view, p, r.crate, Layer::Decals, 2.0f, 0.5f, {10, 0}); }, r.crate,
         Layer::Decals, TopLeft, {at.x + 20, at.y}, 2.0f, 127},
        {"debris", [&] { r.drawDebris(view, p, DebrisKind::Brain, 2, 2.0f, Layer::Debris, 1.0f); },
         r.debris[1].frames[2], Layer::Debris, TopLeft, at, 0.6f, 255},
        {"saucer", [&] { r.drawSaucer(view, p, true, false); }, r.saucers[2], Layer::Objects, TopLeft, at, 1.0f, 255},
        {"sonic boom", [&] { r.drawSonicBoom(view, p, 2.0f, 1.0f); }, r.sonicBoom, Layer::SonicBoom, TopLeft, at,
         3.6f, 255},
        {"laser bead", [&] { r.drawLaserBead(view, p, 0.0f); }, r.laserShot, Layer::Air, Centred, at, 1.5f, 255},
        {"fur ball tuft", [&] { r.drawFurBallTuft(view, p, 1, 0.5f, 1); }, r.furBallFrames[1], Layer::Turrets,
         Centred, at, 0.5f, 255},
        {"teleport", [&] { r.drawTeleport(view, p, 4, 1.0f); }, r.teleportFrames[4], Layer::Pads, TopLeft, at, 1.0f,
         255},
        {"checkpoint", [&] { r.drawCheckpointMark(view, p, 15); }, r.checkpointFrames[1], Layer::Pads, TopLeft, at,
         1.0f, 255},
        {"deep splash", [&] { r.drawWaterSplash(view, p, true, 1.0f); }, r.waterSplashes[1], Layer::Shadows, TopLeft,
         at, 0.9f, 255},
        {"brain facing up", [&] { r.drawBrain(view, p, 0.0f, 1.0f); }, r.brainFrames[0], Layer::Objects, Centred, at,
         1.0f, 255},
        {"plane shadow", [&] { r.drawPlaneShadow(view, p, 2.0f); }, r.blobPlane.slice, Layer::SkyShadows, TopLeft, at,
         2.0f, 255},
        {"variant", [&] { r.drawVariantSprite(view, p, Variant::Snowman, Layer::Objects, 1.0f, 1.0f); },
         r.variantSlices[size_t(Variant::Snowman)], Layer::Objects, TopLeft, at, VariantScale(Variant::Snowman), 255},
        {"rainbow", [&] { r.drawRainbow(view, p, float(r.rainbow->height)); }, r.rainbow, Layer::Weather, TopLeft, at,
         1.0f, 255},
    };
    // Every draw here must queue exactly one sprite, so none of these things cast a shadow.
    for (const Case& c : cases) {
        clear();
        c.draw();
        ASSERT_EQ(queued().size(), 1u) << c.name;
        EXPECT_TRUE(Placed(queued()[0], c.slice, c.layer, c.anchor, c.at, c.scale, c.alpha)) << c.name;
    }
}

// A bullet queues itself on Air and then a faint shadow (alpha 155) 40 below on Shadows; a laser's
// shadow uses the laser blob at the shot's own point.
TEST_F(RendererDraw, ShotsAndSpitCastFaintShadows)
{
    r.drawBullet(view, {300, 200}, BulletType::Bullet, 0.0f);
    ASSERT_EQ(queued().size(), 2u);
    EXPECT_TRUE(Placed(queued()[0], r.bullet, Layer::Air, Centred, {200, 150}, 0.4f));
    EXPECT_TRUE(Placed(queued()[1], r.bulletBlob, Layer::Shadows, Centred, {200, 190}, 0.75f, 155));

    clear();
    r.drawBullet(view, {300, 200}, BulletType::Laser, 0.0f);
    ASSERT_EQ(queued().size(), 2u);
    EXPECT_TRUE(Placed(queued()[1], r.blobLaser.slice, Layer::Shadows, TopLeft, {200, 150}, 0.6f, 155));

    clear();
    r.drawAcidSpit(view, {300, 200});
    ASSERT_EQ(queued().size(), 2u);
    EXPECT_TRUE(Placed(queued()[0], r.acidSpitProjectile, Layer::Air, TopLeft, {200, 150}, 0.6f));
}

// Car debris has 4 frames, so 99 clamps to 3 and -3 to 0; checkpoints wrap over 14 frames, so 30
// gives 2 and -1 gives 13; acid holes wrap over 6, so 8 gives 2.
TEST_F(RendererDraw, FrameIndicesAreClampedOrWrappedNeverReadOutside)
{
    struct Case {
        const char* name;
        std::function<void(int)> draw;
        int frame;
        const Slice* want;
    } const cases[] = {
        {"debris clamps high", [&](int f) { r.drawDebris(view, {}, DebrisKind::Car, f, 1, Layer::Debris, 1); }, 99,
         r.debris[5].frames[3]},
        {"debris clamps negative", [&](int f) { r.drawDebris(view, {}, DebrisKind::Car, f, 1, Layer::Debris, 1); }, -3,
         r.debris[5].frames[0]},
        {"tuft clamps", [&](int f) { r.drawFurBallTuft(view, {}, f, 1, 0); }, 9, r.furBallFrames[3]},
        {"teleport clamps", [&](int f) { r.drawTeleport(view, {}, f, 1); }, -1, r.teleportFrames[0]},
        {"checkpoint wraps", [&](int f) { r.drawCheckpointMark(view, {}, f); }, 30, r.checkpointFrames[2]},
        {"checkpoint wraps negative", [&](int f) { r.drawCheckpointMark(view, {}, f); }, -1, r.checkpointFrames[13]},
        {"acid hole wraps", [&](int f) { r.drawBulletHole(view, {}, BulletHoleType::Acid, f, 1); }, 8,
         r.acidSplashFrames[2]},
    };
    for (const Case& c : cases) {
        clear();
        c.draw(c.frame);
        ASSERT_EQ(queued().size(), 1u) << c.name;
        EXPECT_EQ(queued()[0].slice, c.want) << c.name;
    }
}

// Rank 7 is past the seven badges, the snowman has no carry icon or cloud picture, and weather
// with a count of 0 draws nothing; an unloaded renderer has no pictures at all.
TEST_F(RendererDraw, NothingForMissingPictures)
{
    r.drawRank(view, {}, RecruitRank(7), 1.0f);
    r.drawCarryIcon(view, {}, Variant::Snowman, 0.0f);
    r.drawCloud(view, {}, Variant::Snowman, 1.0f, 1.0f);
    r.drawBulletHole(view, {}, BulletHoleType::None, 0, 1.0f);
    r.drawBullet(view, {}, BulletType(7), 0.0f);
    r.drawVariantSprite(view, {}, Variant::None, Layer::Objects, 1.0f, 1.0f);
    r.drawWeather(game, true, 0);
    EXPECT_TRUE(queued().empty());

    Renderer empty;  // not loaded: every picture is missing
    empty.sprites = &sprites;
    empty.drawTeleport(view, {}, 0, 1.0f);
    empty.drawDebris(view, {}, DebrisKind::Alien, 0, 1, Layer::Debris, 1);
    empty.drawCheckpointMark(view, {}, 3);
    empty.renderGrenadeCount(3);
    EXPECT_TRUE(queued().empty());
}

// Major is badge 4; with scale 1.4 the badge is centred on x and raised 1.4 × 100 = 140, so y is
// 150 - 140 = 10; the 2.0 argument does not change the scale.
TEST_F(RendererDraw, RankBadgeCentredAboveTheRecruit)
{
    r.drawRank(view, {300, 200}, RecruitRank::Major, 2.0f);
    ASSERT_EQ(queued().size(), 1u);
    const Slice* badge = r.rankFrames[4];
    // T(p).S(1.4).T(-w / 2, -100)
    const Vector2 at = {200.0f - 1.4f * float(badge->width) / 2.0f, 150.0f - 140.0f};
    EXPECT_TRUE(Placed(queued()[0], badge, Layer::RankBadges, TopLeft, at, 1.4f));
}

// Takes the first variant whose carry icon has a picture; at time 0 the icon is drawn 42 above the
// carrier.
TEST_F(RendererDraw, CarryIconBobsAboveTheCarrier)
{
    Variant carried = Variant::None;
    for (int v = 1; v < VariantCount && carried == Variant::None; ++v)
        if (CarryIconVariant(Variant(v)) != Variant::None && r.variantSlices[size_t(CarryIconVariant(Variant(v)))])
            carried = Variant(v);
    ASSERT_NE(carried, Variant::None);
    r.drawCarryIcon(view, {300, 200}, carried, 0.0f);
    ASSERT_EQ(queued().size(), 1u);
    EXPECT_TRUE(Placed(queued()[0], r.variantSlices[size_t(CarryIconVariant(carried))], Layer::CarryIcons, TopLeft,
                       {200, 150 - 42}, 1.0f));
}

// With the third argument 0 the grenade sits on Objects with an opaque shadow; with 1 it is drawn
// 50 higher (150 to 100) on Air and its shadow is half alpha.
TEST_F(RendererDraw, GrenadeSpinsInTheAirAndRestsOnTheGround)
{
    const auto& frames = Animations::grenade.sequences[0].frames;
    r.drawGrenade(view, {300, 200}, 0.0f, 50.0f, 0.3f);
    ASSERT_EQ(queued().size(), 2u);
    EXPECT_TRUE(Placed(queued()[0], frames[0].slice, Layer::Objects, Centred, {200, 150}, 1.0f));
    EXPECT_EQ(queued()[1].color.a, 255);

    clear();
    r.drawGrenade(view, {300, 200}, 1.0f, 50.0f, 0.3f);  // 15 frames a second: frame 4
    ASSERT_EQ(queued().size(), 2u);
    EXPECT_TRUE(Placed(queued()[0], frames[4].slice, Layer::Air, Centred, {200, 100}, 1.0f));
    EXPECT_EQ(queued()[1].color.a, 127);
    EXPECT_EQ(queued()[1].layer, Layer::Shadows);
}

TEST_F(RendererDraw, TombstoneRisesAndHoldsItsLastFrame)
{
    const auto& frames = Animations::tombstone2.sequences[0].frames;
    r.drawTombstone(view, {300, 200}, TombstoneType::Tombstone2, 0.2f);  // frame 3
    ASSERT_EQ(queued().size(), 2u);
    EXPECT_EQ(queued()[0].slice, frames[3].slice);
    clear();
    // Long after the rise ends the last frame is held instead of wrapping back.
    r.drawTombstone(view, {300, 200}, TombstoneType::Tombstone2, 60.0f);
    EXPECT_EQ(queued()[0].slice, frames.back().slice);
}

// Facing picks one of eight sequences: 0 rad gives 0, π/2 gives 2, π gives 4 and -π/2 gives 6; the
// plain recruit is scaled 0.75, the blue one 0.85.
TEST_F(RendererDraw, RecruitShowsTheAnimationOfItsStateAndFacing)
{
    struct Case {
        const char* name;
        Renderer::Recruit recruit;
        const Slice* slice;
        bool shadow;
    } const cases[] = {
        {"standing up", {{300, 200}, false, false, false, false, 0.0f, 0.0f},
         Animations::recruitStand.sequences[0].frames[0].slice, true},
        {"walking right, frame 2", {{300, 200}, false, false, false, true, 1.5707964f, 10.5f},
         Animations::recruitWalk.sequences[2].frames[2].slice, true},
        {"wading down", {{300, 200}, false, true, false, true, 3.1415927f, 1.0f},
         Animations::recruitWade.sequences[4].frames[1].slice, false},
        {"swimming left", {{300, 200}, false, false, true, false, -1.5707964f, 0.0f},
         Animations::recruitSwim.sequences[6].frames[0].slice, false},
        {"negative time wraps", {{300, 200}, false, false, false, true, 0.0f, -1.0f},
         Animations::recruitWalk.sequences[0].frames[7].slice, true},
        {"blue", {{300, 200}, true, false, false, true, 0.0f, 0.0f}, r.recruitBlue, true},
    };
    for (const Case& c : cases) {
        clear();
        r.renderRecruit(view, 1.0f, 0.0f, c.recruit);
        // Wading and swimming recruits have no shadow blob; the others queue it second, on Shadows
        // at scale 1.5.
        ASSERT_EQ(queued().size(), c.shadow ? 2u : 1u) << c.name;
        const float scale = c.recruit.blue ? 0.85f : 0.75f;
        EXPECT_TRUE(Placed(queued()[0], c.slice, Layer::Objects, TopLeft, {200, 150}, scale)) << c.name;
        if (c.shadow) {
            EXPECT_TRUE(Placed(queued()[1], r.blobRecruit.slice, Layer::Shadows, TopLeft, {200, 150}, 1.5f)) << c.name;
        }
    }
}

// The shadow (cloud_frame_3) goes first, 250 left and 400 down of the cloud, at scale 13 and half
// the cloud's alpha: 204 from 0.8 becomes 102.
TEST_F(RendererDraw, CloudCastsItsShadowBelowAndBehind)
{
    r.drawCloud(view, {300, 200}, Variant::Cloud2, 1.0f, 0.8f);
    ASSERT_EQ(queued().size(), 2u);
    EXPECT_TRUE(Placed(queued()[0], &Slices::legacy::cloud_frame_3, Layer::SkyShadows, Centred, {-50, 550}, 13.0f, 102));
    EXPECT_TRUE(Placed(queued()[1], &Slices::legacy::cloud_frame_2, Layer::Clouds, Centred, {200, 150}, 5.0f, 204));
}

// ---------------------------------------------------------------- tile map

TEST_F(RendererDraw, MapQueuesEveryTileRowByRow)
{
    // A 3 by 2 grid of 256-pixel tiles; tile i sits at column i % 3 and row i / 3, less the view
    // offset (100, 50).
    Tilemap map(tileset1);
    map.create({3, 2}, {256, 256}, {0, 1, 2, 3, 4, 5});
    r.renderMap(map, view, Layer::Ground);
    ASSERT_EQ(queued().size(), 6u);
    for (int i = 0; i < 6; ++i) {
        const Vector2 at = {float(i % 3) * 256.0f - 100.0f, float(i / 3) * 256.0f - 50.0f};
        EXPECT_TRUE(Placed(queued()[size_t(i)], tileset1.tiles[size_t(i)].slice, Layer::Ground, TopLeft, at, 1.0f)) << i;
    }
}

TEST_F(RendererDraw, MapNeverReadsOutsideItsGridOrTheTileTable)
{
    Tilemap map(tileset1);
    // Counts that promise more cells than the grid holds, and a tile index
    // past the 62 of the table.
    map.create({3, 3}, {256, 256}, {0, 1, 62, 3});
    r.renderMap(map, view, Layer::Ground);
    // Only tiles 0, 1 and 3 are queued: 62 is skipped as past the table, and the cells beyond the
    // four given indices are never read.
    ASSERT_EQ(queued().size(), 3u);
    EXPECT_EQ(queued()[2].slice, tileset1.tiles[3].slice);

    clear();
    Tilemap none(tileset1);
    // A map never created queues nothing.
    r.renderMap(none, view, Layer::Ground);
    EXPECT_TRUE(queued().empty());
}

// ---------------------------------------------------------------- screen

TEST_F(RendererDraw, GrenadeCountDrawsBoxIconAndDigitsEvenAtZero)
{
    // At 0 the count still draws nine caption boxes, one black icon at x 24 on Hud and one digit;
    // 12 gives two digits.
    r.renderGrenadeCount(0);
    size_t boxes = 0, icons = 0;
    for (const Sprite& s : queued()) {
        if (s.layer == Layer::CaptionBoxes) ++boxes;
        if (s.slice == r.iconGrenade) {
            ++icons;
            EXPECT_EQ(s.layer, Layer::Hud);
            EXPECT_EQ(s.color, (Color{0, 0, 0, 255}));
            EXPECT_FLOAT_EQ(s.transform.m02, 24.0f);
        }
    }
    EXPECT_EQ(boxes, 9u);
    EXPECT_EQ(icons, 1u);
    ASSERT_EQ(font.renderer.passes[0].queue.size(), 1u);  // the digit
    EXPECT_EQ(font.renderer.passes[0].queue[0].layer, Layer::Hud);

    font.renderer.passes[0].queue.clear();
    r.renderGrenadeCount(12);
    EXPECT_EQ(font.renderer.passes[0].queue.size(), 2u);
}

TEST_F(RendererDraw, WeatherFallsAcrossTheScreen)
{
    Game g;
    g.map.size = {2000, 2000};
    g.cameraPosition = {100, 100};
    g.timer.time = 3.0f;
    // Fifty raindrops, each within 800 of the screen origin in x and 600 in y.
    r.drawWeather(g, true, 50);
    ASSERT_EQ(queued().size(), 50u);
    for (const Sprite& s : queued()) {
        EXPECT_EQ(s.slice, r.raindrop);
        EXPECT_EQ(s.layer, Layer::Weather);
        EXPECT_LT(std::fabs(s.transform.m02), 800.0f);
        EXPECT_LT(std::fabs(s.transform.m12), 600.0f);
    }
    clear();
    // The other kind of weather is drawn centred and at half alpha, 127.
    r.drawWeather(g, false, 5);
    ASSERT_EQ(queued().size(), 5u);
    EXPECT_EQ(queued()[0].color, (Color{255, 255, 255, 127}));
    EXPECT_EQ(queued()[0].anchor, Centred);
}

TEST_F(RendererDraw, CrosshairsAndDebugBoxes)
{
    // Four white16 bars; the first ends 10 above the point (y 140) and the last starts 10 to its
    // right (x 210).
    r.renderCrosshairs(view, 0.0f, {300, 200}, 10.0f);
    ASSERT_EQ(queued().size(), 4u);
    EXPECT_TRUE(Placed(queued()[0], r.white16, Layer::Debug, Anchor::CenterX | Anchor::Bottom, {200, 140}, 0.2f));
    EXPECT_TRUE(Placed(queued()[3], r.white16, Layer::Debug, Anchor::Left | Anchor::CenterY, {210, 150}, 1.0f));
    clear();
    // The box {-16, -8, 32, 16} at screen point (200, 150) starts at (184, 142); the 16-pixel
    // white picture is scaled 32 / 16 = 2 in x and 16 / 16 = 1 in y.
    r.drawDebugBox(view, {300, 200}, {-16, -8, 32, 16}, {255, 0, 0, 128});
    ASSERT_EQ(queued().size(), 1u);
    EXPECT_TRUE(Placed(queued()[0], r.white16, Layer::Debug, TopLeft, {184, 142}, 2.0f, 128));
    EXPECT_FLOAT_EQ(queued()[0].transform.m11, 1.0f);
}
