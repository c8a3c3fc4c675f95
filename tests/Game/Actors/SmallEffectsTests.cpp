/*
 * Checks the short-lived effect actors against the random draws they make when they are built and
 * against level time. Each test first predicts those draws, with DrawsAhead or a copied
 * Xorshift128 state, and then spawns the actor so the predicted values can be compared field by
 * field. Stepping the level then shows, through sprites, fields and fx records, how the actor
 * grows, fades, follows or repeats. The global random state is shared by all tests, so any test
 * that draws by hand puts the saved state back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ActorScene.h"
#include "Game/Actors/BloodStain.h"
#include "Game/Actors/BulletHole.h"
#include "Game/Actors/MuzzleFlash.h"
#include "Game/Actors/SmokeGenerator.h"
#include "Game/Actors/Uniform.h"

using SmallEffects = ActorScene;

// BloodVariant returns the …1 picture for small and the …3 picture for large. None and the value
// 7, which is past the named colours, both give Variant::None.
TEST(BloodVariantTable, EachColourHasASmallAndALargeStainAndNoneHasNone)
{
    const struct {
        BloodColor color;
        Variant small;
        Variant large;
    } cases[] = {
        {BloodColor::Red, Variant::BloodRed1, Variant::BloodRed3},
        {BloodColor::Green, Variant::BloodGreen1, Variant::BloodGreen3},
        {BloodColor::Pink, Variant::BloodPink1, Variant::BloodPink3},
        {BloodColor::None, Variant::None, Variant::None},
        {static_cast<BloodColor>(7), Variant::None, Variant::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.color));
        EXPECT_EQ(BloodVariant(c.color, false), c.small);
        EXPECT_EQ(BloodVariant(c.color, true), c.large);
    }
}

TEST_F(SmallEffects, ABloodStainSpreadsStaysFadesAndLeaves)
{
    steps(3);
    const float start = level.timer.time;
    DrawsAhead ahead;
    // Lifetime is drawn in 20 to 25 s and fade time in 2 to 4 s, in that order.
    const float lifetime = 20.0f + 5.0f * ahead.uniform();
    const float fade = 2.0f + 2.0f * ahead.uniform();
    BloodStain& stain = Spawn<BloodStain>(level, level, Vector2{50.0f, 60.0f}, Variant::BloodRed1);
    EXPECT_TRUE(ahead.caughtUp()) << "two draws: lifetime, then fade time";
    EXPECT_FLOAT_EQ(stain.lifetime, lifetime);
    EXPECT_FLOAT_EQ(stain.fadeTime, fade);
    // The stain has no boxes and is never in dynamicBodies, so collision queries never see it.
    EXPECT_EQ(stain.getBody()->boxes.size(), 0u);
    EXPECT_EQ(level.map.dynamicBodies.size(), 0u) << "a stain never enters the map";

    step();
    // After its first think the stain sleeps until it expires, at creation time plus lifetime.
    EXPECT_NEAR(stain.nextThinkTime, start + lifetime, 1e-3) << "it sleeps until it expires";
    std::vector<Sprite> sprites = drawnBy(stain);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].layer, Layer::Blood);
    // The horizontal scale, read from the sprite transform, is used as the stain's size while it
    // grows.
    const float scaleAtOneStep = sprites[0].transform.m00;

    steps(5);  // 6 steps = 0.1 s > 0.075 s
    sprites = drawnBy(stain);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_GT(sprites[0].transform.m00, scaleAtOneStep * 2.0f) << "still growing after one step";
    const float fullScale = sprites[0].transform.m00;
    EXPECT_EQ(sprites[0].color.a, 255);
    step();
    EXPECT_FLOAT_EQ(drawnBy(stain)[0].transform.m00, fullScale) << "fully grown after 0.075 s";

    // Halfway through its fade.
    level.timer.time = start + lifetime - fade / 2.0f;
    EXPECT_NEAR(drawnBy(stain)[0].color.a, 127, 1);
    level.timer.time = start + lifetime - fade - 0.01f;
    EXPECT_EQ(drawnBy(stain)[0].color.a, 255) << "no fade before the last fade time";

    // Setting the time 1 ms short of expiry lets the next step pass it.
    level.timer.time = start + lifetime - 0.001f;
    step();
    EXPECT_FALSE(alive(&stain));
}

TEST_F(SmallEffects, BulletHolesDrawTheirDrawsInFieldOrderAndANoneHoleLeavesAtOnce)
{
    const struct {
        BulletHoleType type;
        bool lives;
        int frames;
    } cases[] = {
        {BulletHoleType::None, false, 1},
        {BulletHoleType::Laser, true, 1},
        {BulletHoleType::Acid, true, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        ASSERT_EQ(renderer.bulletHoleFrames(c.type), c.frames);
        DrawsAhead ahead;
        // A None hole gets no lifetime draw. It still draws its fade time and its frame, and with
        // one frame raw % 1 is always 0.
        const float lifetime = c.lives ? 6.0f + 4.0f * ahead.uniform() : 0.0f;
        const float fade = 0.5f + 0.5f * ahead.uniform();
        const int frame = static_cast<int>(ahead.raw() % static_cast<uint32_t>(c.frames));
        BulletHole& hole = Spawn<BulletHole>(level, level, c.type, Vector2{10.0f, 10.0f});
        EXPECT_TRUE(ahead.caughtUp());
        EXPECT_FLOAT_EQ(hole.lifetime, lifetime);
        EXPECT_FLOAT_EQ(hole.fadeTime, fade);
        EXPECT_EQ(hole.frame, frame);

        // A None hole is never drawn and is gone after one step. The others stay until their
        // lifetime has passed.
        EXPECT_EQ(drawnBy(hole).size(), c.lives ? 1u : 0u);
        step();
        EXPECT_EQ(alive(&hole), c.lives);
        if (c.lives) {
            const std::vector<Sprite> sprites = drawnBy(hole);
            ASSERT_EQ(sprites.size(), 1u);
            EXPECT_EQ(sprites[0].layer, Layer::BulletHoles);
            // Jumping ahead by the hole's lifetime puts the next step at its expiry.
            level.timer.time += lifetime;
            step();
            EXPECT_FALSE(alive(&hole));
        }
    }
}

TEST(DrawModuloTest, NoFramesGivesFrameZeroWithoutARemainderByZeroAndStillDraws)
{
    // The global state is saved here and restored at the end, so later tests see the same sequence
    // of random numbers.
    const Random::Xorshift128 saved = Random::state128;
    Random::Xorshift128 expected = Random::state128;
    // Advancing a copy by one draw gives the state DrawModulo(0) must leave behind: it still draws
    // once but returns 0 instead of taking a remainder by zero.
    Random::next(expected);
    EXPECT_EQ(DrawModulo(0), 0);
    EXPECT_EQ(Random::state128.w, expected.w) << "the draw is made all the same";
    // A negative count also gives 0.
    EXPECT_EQ(DrawModulo(-3), 0);
    Random::state128 = saved;
}

TEST_F(SmallEffects, AMuzzleFlashFollowsItsShooterForSixHundredthsAndStaysWhenTheShooterGoes)
{
    TestActor& gun = addTarget(ActorType::Recruit, BodyMaterial::Recruit, {100.0f, 100.0f});
    ASSERT_EQ(renderer.muzzleFlashFrames.size(), 4u);
    DrawsAhead ahead;
    const int frame = static_cast<int>(ahead.raw() % 4u);
    // The flash keeps its offset (5, -7) from the gun at (100, 100), so it starts at (105, 93).
    // When the gun moves to x 120, the flash moves to x 125.
    MuzzleFlash& flash = Spawn<MuzzleFlash>(level, level, &gun, Vector2{5.0f, -7.0f});
    EXPECT_TRUE(ahead.caughtUp());
    EXPECT_EQ(flash.frame, frame);
    EXPECT_EQ(flash.position, (Vector2{105.0f, 93.0f}));
    // The flash has no body, so it takes no part in collisions.
    EXPECT_EQ(flash.getBody(), nullptr);
    const float start = level.timer.time;

    gun.body.setPosition({120.0f, 100.0f});
    step();
    EXPECT_EQ(flash.position, (Vector2{125.0f, 93.0f})) << "follows the moving gun";
    const std::vector<Sprite> sprites = drawnBy(flash);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].layer, Layer::Objects);
    EXPECT_FLOAT_EQ(sprites[0].transform.m00, 1.2f);

    level.removeActor(&gun);
    step();
    ASSERT_FALSE(alive(&gun));
    // Once the owner is gone the flash clears its pointer and stays where it last was.
    EXPECT_EQ(flash.owner, nullptr);
    step();
    EXPECT_EQ(flash.position, (Vector2{125.0f, 93.0f})) << "stays where it was";

    // The flash lasts 0.06 s, which is 3.6 steps, so it goes within two steps after that time.
    const int more = stepUntil([&] { return !alive(&flash); });
    ASSERT_GT(more, 0);
    EXPECT_GT(level.timer.time, start + 0.06f);
    EXPECT_LT(level.timer.time, start + 0.06f + 2.0f * dt());
}

TEST_F(SmallEffects, ASmokeGeneratorPuffsAtItsGapsUntilTheLevelEnds)
{
    // With both bounds at 0.5 s the gap between puffs never varies.
    SmokeGenerator& steady = Spawn<SmokeGenerator>(level, level, Vector2{0.0f, 0.0f}, 0.5f, 0.5f);
    EXPECT_EQ(steady.getBody(), nullptr);
    step();
    std::vector<float> puffs;
    for (int i = 0; i < 200; ++i) {
        step();
        const double now = level.timer.time;
        // A puff made in this step carries the current time as its start time, so an exact match
        // picks out this step's puffs.
        if (std::any_of(level.fx.records.begin(), level.fx.records.end(),
                        [now](const FX& fx) { return fx.startTime == now; })) {
            puffs.push_back(level.timer.time);
        }
    }
    // 200 steps are about 3.3 s, enough for at least six puffs half a second apart.
    ASSERT_GE(puffs.size(), 6u);
    for (size_t i = 1; i < puffs.size(); ++i) {
        EXPECT_NEAR(puffs[i] - puffs[i - 1], 0.5f, 1.5f * dt()) << "a fixed rhythm";
    }
    EXPECT_TRUE(alive(&steady));

    // A wider range: the next gap is one uniform draw between the bounds.
    SmokeGenerator& ragged = Spawn<SmokeGenerator>(level, level, Vector2{0.0f, 0.0f}, 0.5f, 1.5f);
    DrawsAhead ahead;
    // The gap is the lower bound plus one uniform draw scaled by the width of the range, here 0.5
    // + 1.0 × u.
    const float gap = 0.5f + ahead.uniform();
    const float now = level.timer.time;
    // One direct call to think both emits a Smoke record at the current time and returns the time
    // to the next puff.
    EXPECT_FLOAT_EQ(ragged.think(), gap);
    EXPECT_TRUE(ahead.caughtUp());
    EXPECT_EQ(level.fx.records.back().kind, FXKind::Smoke);
    EXPECT_FLOAT_EQ(static_cast<float>(level.fx.records.back().startTime), now);
}
