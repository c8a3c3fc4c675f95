/*
 * Checks debris in two parts: makers that draw a launch description from the shared random
 * generator, and pieces that fly an arc, land, fade and leave the level. The maker tests use
 * DrawsAhead to read coming generator values in advance, use caughtUp() to check that the maker
 * consumed the same number, and restore Random::state128 afterwards. Scene tests spawn a piece
 * with the fixed launch from Fixed and set level.timer.time directly to reach chosen moments of
 * its flight before stepping.
 */
#include <gtest/gtest.h>

#include "ActorScene.h"
#include "Game/Actors/Debris.h"

using DebrisScene = ActorScene;

namespace {

// These wrappers give the saucer and terrain makers the no-argument form that the case table's
// maker pointer needs.
DebrisType SaucerPlain() { return DebrisTypeSaucer(false); }
DebrisType SaucerGolden() { return DebrisTypeSaucer(true); }
DebrisType TerrainSnow() { return DebrisTypeTerrain(TerrainType::Snow); }
DebrisType TerrainSand() { return DebrisTypeTerrain(TerrainType::Sand); }
DebrisType TerrainGrass() { return DebrisTypeTerrain(TerrainType::Grass); }

// A launch whose every value is fixed, for following one piece.
DebrisType Fixed(float lifetime, float flight)
{
    DebrisType t;
    // Divisor 2 and height 40 put the sprite 20 above its shadow at the top of the arc and scale
    // it by 1 + 1/2 = 1.5, as the flight test checks. Speed 100 places it at the launch point
    // minus 100 × t times its drawn direction.
    t.baseScale = 1.0f;
    t.arcDivisor = 2.0f;
    t.speed = 100.0f;
    t.lifetime = lifetime;
    t.height = 40.0f;
    t.flightTime = flight;
    t.kind = DebrisKind::Car;
    t.layer = Layer::Debris;
    return t;
}

} // namespace

TEST(DebrisMakers, EachKindDrawsItsColumnsAndStaysInItsRanges)
{
    // draws counts the raw generator values one launch takes. The other pairs are inclusive
    // bounds, and they are equal where a column is fixed, such as the building's flight time of
    // 1.2.
    const struct Case {
        const char* name;
        DebrisType (*maker)();
        int draws;
        float lifeLo, lifeHi, flightLo, flightHi, scaleLo, scaleHi;
        DebrisKind kind;
        Layer layer;
    } cases[] = {
        {"alien", DebrisTypeAlien, 6, 2.0f, 3.0f, 0.7f, 0.9f, 0.75f, 0.95f, DebrisKind::Alien, Layer::Debris},
        {"brain", DebrisTypeBrain, 6, 2.0f, 3.0f, 0.7f, 0.9f, 0.5f, 0.7f, DebrisKind::Brain, Layer::Debris},
        {"sheep", DebrisTypeSheep, 6, 2.0f, 3.0f, 0.7f, 0.9f, 0.5f, 0.7f, DebrisKind::Sheep, Layer::Debris},
        {"fur ball", DebrisTypeFurBall, 5, 2.0f, 3.0f, 1.4f, 1.6f, 1.0f, 1.0f, DebrisKind::FurBall, Layer::Debris},
        {"building", DebrisTypeBuilding, 4, 0.7f, 1.2f, 1.2f, 1.2f, 0.8f, 1.0f, DebrisKind::Building, Layer::Objects},
        {"car", DebrisTypeCar, 5, 2.0f, 3.0f, 0.7f, 0.9f, 1.0f, 1.0f, DebrisKind::Car, Layer::Debris},
        {"tank", DebrisTypeTank, 5, 3.0f, 4.0f, 0.7f, 0.9f, 1.0f, 1.0f, DebrisKind::Tank, Layer::Debris},
        {"robot", DebrisTypeRobot, 5, 5.0f, 6.0f, 1.0f, 1.5f, 1.0f, 1.0f, DebrisKind::Robot, Layer::Debris},
        {"saucer", SaucerPlain, 6, 3.0f, 4.0f, 1.0f, 1.2f, 0.5f, 0.7f, DebrisKind::Saucer, Layer::Objects},
        {"golden saucer", SaucerGolden, 6, 3.0f, 4.0f, 1.0f, 1.2f, 0.5f, 0.7f, DebrisKind::SaucerGold,
         Layer::Objects},
        {"laser turret", DebrisTypeLaserTurret, 4, 0.7f, 1.2f, 1.0f, 1.0f, 0.6f, 0.8f, DebrisKind::LaserTurret,
         Layer::Objects},
        {"grass", TerrainGrass, 4, 0.7f, 1.2f, 1.2f, 1.2f, 0.8f, 1.0f, DebrisKind::TerrainGrass, Layer::Debris},
        {"snow", TerrainSnow, 4, 0.7f, 1.2f, 1.2f, 1.2f, 0.8f, 1.0f, DebrisKind::TerrainSnow, Layer::Debris},
        {"sand", TerrainSand, 4, 0.7f, 1.2f, 1.2f, 1.2f, 0.8f, 1.0f, DebrisKind::TerrainSand, Layer::Debris},
        {"water", DebrisTypeWater, 4, 0.7f, 1.2f, 1.2f, 1.2f, 0.8f, 1.0f, DebrisKind::Water, Layer::Debris},
    };
    // The generator is shared, so its state is saved here and put back at the end, which leaves
    // later tests the sequence they expect.
    const Random::Xorshift128 saved = Random::state128;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 200; ++i) {
            DrawsAhead ahead;
            // Reading c.draws values ahead and then calling the maker must leave the generator at
            // the same point, so a maker that draws more or fewer fails caughtUp.
            for (int d = 0; d < c.draws; ++d) {
                ahead.raw();
            }
            const DebrisType t = c.maker();
            ASSERT_TRUE(ahead.caughtUp()) << "draws per launch";
            ASSERT_GE(t.lifetime, c.lifeLo);
            ASSERT_LE(t.lifetime, c.lifeHi);
            ASSERT_GE(t.flightTime, c.flightLo);
            ASSERT_LE(t.flightTime, c.flightHi);
            ASSERT_GE(t.baseScale, c.scaleLo);
            ASSERT_LE(t.baseScale, c.scaleHi);
            ASSERT_EQ(t.kind, c.kind);
            ASSERT_EQ(t.layer, c.layer);
        }
    }
    Random::state128 = saved;
}

TEST(DebrisMakers, DrawsGoToTheColumnsFromLeftToRight)
{
    const Random::Xorshift128 saved = Random::state128;
    DrawsAhead ahead;
    // Each maker spends its uniforms in column order: scale, arc divisor, speed, lifetime, height,
    // flight time. With u[0] = 0.5 the alien's scale is 0.75 + 0.1 = 0.85.
    const float u[6] = {ahead.uniform(), ahead.uniform(), ahead.uniform(),
                        ahead.uniform(), ahead.uniform(), ahead.uniform()};
    const DebrisType alien = DebrisTypeAlien();
    EXPECT_FLOAT_EQ(alien.baseScale, 0.75f + u[0] / 5.0f);
    EXPECT_FLOAT_EQ(alien.arcDivisor, 1.0f + u[1]);
    EXPECT_FLOAT_EQ(alien.speed, 250.0f + 50.0f * u[2]);
    EXPECT_FLOAT_EQ(alien.lifetime, 2.0f + u[3]);
    EXPECT_FLOAT_EQ(alien.height, 30.0f + 20.0f * u[4]);
    EXPECT_FLOAT_EQ(alien.flightTime, 0.7f + u[5] / 5.0f);

    DrawsAhead next;
    // The turret takes only four draws, for scale, divisor, speed and lifetime. Its height of 15
    // and flight of 1 are fixed.
    const float v[4] = {next.uniform(), next.uniform(), next.uniform(), next.uniform()};
    const DebrisType turret = DebrisTypeLaserTurret();
    EXPECT_FLOAT_EQ(turret.baseScale, 0.6f + v[0] / 5.0f);
    EXPECT_FLOAT_EQ(turret.arcDivisor, 0.35f + v[1] / 6.0f);
    EXPECT_FLOAT_EQ(turret.speed, 500.0f + 50.0f * v[2]);
    EXPECT_FLOAT_EQ(turret.lifetime, 0.7f + 0.5f * v[3]);
    EXPECT_FLOAT_EQ(turret.height, 15.0f);
    EXPECT_FLOAT_EQ(turret.flightTime, 1.0f);
    Random::state128 = saved;
}

TEST_F(DebrisScene, APieceArcsOutLandsOnTheGroundAndLeavesAfterItsLifetime)
{
    const Vector2 launch{300.0f, 300.0f};
    DrawsAhead ahead;
    // Each direction component is 0.5 minus a uniform, so it lies between -0.5 and 0.5, and the
    // fade time lies between 0.1 and 0.3.
    const Vector2 direction{0.5f - ahead.uniform(), 0.5f - ahead.uniform()};
    const float fade = 0.1f + 0.2f * ahead.uniform();
    const int frames = renderer.debrisFrameCount(DebrisKind::Car);
    ASSERT_GT(frames, 0);
    const int frame = static_cast<int>(ahead.raw() % static_cast<uint32_t>(frames));
    const float start = level.timer.time;
    Debris& piece = Spawn<Debris>(level, level, launch, Fixed(2.0f, 0.5f));
    EXPECT_TRUE(ahead.caughtUp()) << "direction x, y, fade time, frame";
    EXPECT_EQ(piece.direction, direction);
    EXPECT_FLOAT_EQ(piece.fadeTime, fade);
    EXPECT_EQ(piece.frame, frame);
    EXPECT_TRUE(level.map.dynamicBodies.empty());

    // Halfway through the flight: at the top of the arc, flying.
    level.timer.time = start + 0.25f - dt();
    // Setting the clock one step short makes this step land on start + 0.25, half of the 0.5 s
    // flight. The piece is then at the launch point minus 0.25 × 100 = 25 times its direction.
    step();
    const Vector2 expected = launch - 0.25f * 100.0f * direction;
    EXPECT_NEAR(piece.position.x, expected.x, 1e-3);
    EXPECT_NEAR(piece.position.y, expected.y, 1e-3);
    std::vector<Sprite> sprites = drawnBy(piece);
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0].layer, Layer::Shadows);
    EXPECT_EQ(sprites[1].layer, Layer::FlyingDebris);
    const float setScale = renderer.debris[static_cast<size_t>(DebrisKind::Car)].scale;
    EXPECT_NEAR(sprites[1].transform.m12, expected.y - 40.0f / 2.0f, 1e-2) << "lifted height / divisor at the top";
    EXPECT_NEAR(sprites[1].transform.m00, (1.0f + 1.0f / 2.0f) * setScale, 1e-4) << "and scaled up by 1 / divisor";
    EXPECT_NEAR(sprites[0].transform.m12, expected.y, 1e-2) << "the shadow stays on the ground";

    // After landing on dry ground: its own layer, still shadowed, no further travel.
    level.timer.time = start + 1.0f;
    // One second is past the 0.5 s flight, so the position has stopped at the launch point minus
    // 50 times the direction.
    step();
    EXPECT_TRUE(piece.landed);
    EXPECT_EQ(piece.water, WaterCheck::Result::Dry);
    const Vector2 rest = launch - 0.5f * 100.0f * direction;
    EXPECT_NEAR(piece.position.x, rest.x, 1e-3);
    EXPECT_NEAR(piece.position.y, rest.y, 1e-3);
    sprites = drawnBy(piece);
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[1].layer, Layer::Debris);
    EXPECT_EQ(sprites[1].color.a, 255);

    // Fading over its last fade time, then gone.
    level.timer.time = start + 2.0f - fade / 2.0f;
    // Drawing reads the clock without a step, so halfway through the fade the alpha is about half
    // of 255.
    EXPECT_NEAR(drawnBy(piece)[1].color.a, 127, 1);
    // Half a step short of the 2 s lifetime, this step crosses it and removes the piece.
    level.timer.time = start + 2.0f - dt() / 2.0f;
    step();
    EXPECT_FALSE(alive(&piece));
}

TEST_F(DebrisScene, APieceLandingInWaterOrOnARaftSinksAtAQuarterAlphaWithoutShadow)
{
    const BodyMaterial waters[] = {BodyMaterial::DeepWater, BodyMaterial::ShallowWater, BodyMaterial::Raft};
    for (const BodyMaterial material : waters) {
        SCOPED_TRACE(static_cast<int>(material));
        // The level is cleared each round so that only this material's water lies under the
        // landing point.
        level.clear();
        addWater({0.0f, 0.0f, 1000.0f, 1000.0f}, material);
        Debris& piece = Spawn<Debris>(level, level, Vector2{500.0f, 500.0f}, Fixed(2.0f, 0.2f));
        steps(20);
        ASSERT_TRUE(piece.landed);
        EXPECT_NE(piece.water, WaterCheck::Result::Dry);
        const std::vector<Sprite> sprites = drawnBy(piece);
        ASSERT_EQ(sprites.size(), 1u) << "no shadow";
        EXPECT_EQ(sprites[0].layer, Layer::Sunken);
        // 0.25 × 255 = 63.75, which truncates to 63.
        EXPECT_EQ(sprites[0].color.a, static_cast<uint8_t>(0.25f * 255.0f));
    }
}

TEST_F(DebrisScene, BuildingPiecesFadeOutInTheAirAndNeverLand)
{
    Debris& piece = Spawn<Debris>(level, level, Vector2{100.0f, 100.0f}, DebrisTypeBuilding());
    // The check needs the lifetime strictly below the 1.2 flight, so the piece expires while still
    // in the air.
    ASSERT_LT(piece.type.lifetime, piece.type.flightTime);
    bool sawFlying = false;
    const int taken = stepUntil([&] {
        if (!alive(&piece)) {
            return true;
        }
        const std::vector<Sprite> sprites = drawnBy(piece);
        sawFlying = sawFlying || (sprites.size() == 2u && sprites[1].layer == Layer::FlyingDebris);
        EXPECT_FALSE(piece.landed);
        return false;
    });
    ASSERT_GT(taken, 0);
    EXPECT_TRUE(sawFlying);
    EXPECT_LE(taken * dt(), 1.2f + 2.0f * dt());
}

TEST_F(DebrisScene, SpawnDebrisDrawsEachLaunchBeforeItsPieceAndZeroMakesNothing)
{
    const size_t before = level.actors.size();
    SpawnDebris(level, {0.0f, 0.0f}, DebrisTypeAlien, 0);
    EXPECT_EQ(level.actors.size(), before);

    // Running the maker once from a saved state shows its first draws. Resetting and spawning
    // three pieces then gives the first piece that same speed, so each launch is drawn before its
    // piece's own draws.
    const Random::Xorshift128 start = Random::state128;
    const DebrisType first = DebrisTypeAlien();
    Random::state128 = start;
    SpawnDebris(level, {5.0f, 6.0f}, DebrisTypeAlien, 3);
    const std::vector<Debris*> pieces = all<Debris>();
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_FLOAT_EQ(pieces[0]->type.speed, first.speed) << "the maker's draws come first";
    EXPECT_EQ(pieces[1]->position, (Vector2{5.0f, 6.0f}));
    EXPECT_NE(pieces[1]->type.speed, pieces[2]->type.speed) << "each piece has its own launch";
}

TEST_F(DebrisScene, AKindWithoutFramesDrawsNothingButLivesItsLifetime)
{
    // Emptying the car frames shows that a kind with none keeps frame 0, queues only its shadow
    // and still leaves after its 0.5 s lifetime. The frames go back before the last check.
    auto& frames = renderer.debris[static_cast<size_t>(DebrisKind::Car)].frames;
    const auto savedFrames = frames;
    frames.clear();
    Debris& piece = Spawn<Debris>(level, level, Vector2{100.0f, 100.0f}, Fixed(0.5f, 0.2f));
    EXPECT_EQ(piece.frame, 0);
    step();
    const std::vector<Sprite> sprites = drawnBy(piece);
    for (const Sprite& sprite : sprites) {
        EXPECT_EQ(sprite.layer, Layer::Shadows) << "only the shadow is queued";
    }
    const int taken = stepUntil([&] { return !alive(&piece); });
    frames = savedFrames;
    EXPECT_NEAR(taken * dt(), 0.5f, 2.0f * dt());
}
