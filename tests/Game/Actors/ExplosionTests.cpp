/*
 * Checks the explosion types and the Explosion and SonicBoom actors. Each ExplosionType maker
 * draws random numbers for lifetime, debris count and sprite. The type test calls every maker 400
 * times and checks its fixed damage and radius, its lifetime range, that each debris count and
 * sprite in range occurs, and how many draws it takes. ExplosionScene::explode places an Explosion
 * and adds it to the level. The scene tests then step the level to check damage timing, debris
 * kinds, effects, sounds and the boom's drawn ring.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "ActorScene.h"
#include "Game/Actors/Debris.h"
#include "Game/Actors/Explosion.h"
#include "Game/Actors/SonicBoom.h"

namespace {

// These wrappers give the saucer maker the no-argument form that the case table stores.
ExplosionType PlainSaucer() { return ExplosionTypeSaucer(false); }
ExplosionType GoldenSaucer() { return ExplosionTypeSaucer(true); }

size_t CountKind(const FXList& fx, FXKind kind)
{
    return static_cast<size_t>(
        std::count_if(fx.records.begin(), fx.records.end(), [kind](const FX& r) { return r.kind == kind; }));
}

} // namespace

class ExplosionScene : public ActorScene {
protected:
    // place is called before the actor is handed to the level.
    Explosion& explode(Vector2 p, const ExplosionType& type)
    {
        auto explosion = std::make_unique<Explosion>(level, p, type);
        explosion->place();
        return *static_cast<Explosion*>(level.addActor(std::move(explosion)));
    }
};

TEST(ExplosionTypes, EachKindHasItsDamageRadiusLifetimeDebrisAndPicture)
{
    // Each case gives the fixed damage and radius, the lifetime bounds, the smallest and largest
    // debris counts, the draws the maker takes and the sprites that must all appear.
    const struct Case {
        const char* name;
        ExplosionType (*maker)();
        float damage, radius, lifeLo, lifeHi;
        int countLo, countHi, draws;
        std::vector<ExplosionSprite> sprites;
        bool debris;
    } cases[] = {
        {"grenade", ExplosionTypeGrenade, 2.0f, 100.0f, 1.4f, 1.9f, 10, 13, 3,
         {ExplosionSprite::Boom, ExplosionSprite::Bang}, true},
        {"building", ExplosionTypeBuilding, 3.0f, 130.0f, 1.4f, 1.9f, 10, 13, 3,
         {ExplosionSprite::Boom, ExplosionSprite::Crash, ExplosionSprite::Destroy}, true},
        {"robot", ExplosionTypeRobot, 2.2f, 100.0f, 2.0f, 4.0f, 4, 5, 3,
         {ExplosionSprite::Boom, ExplosionSprite::Crash, ExplosionSprite::Bang, ExplosionSprite::Destroy}, true},
        {"car", ExplosionTypeCar, 3.0f, 100.0f, 2.0f, 4.0f, 4, 5, 3,
         {ExplosionSprite::Boom, ExplosionSprite::Crash, ExplosionSprite::Bang, ExplosionSprite::Destroy}, true},
        {"tank", ExplosionTypeTank, 3.0f, 100.0f, 2.0f, 4.0f, 5, 6, 3,
         {ExplosionSprite::Boom, ExplosionSprite::Crash, ExplosionSprite::Bang, ExplosionSprite::Destroy}, true},
        {"saucer", PlainSaucer, 3.0f, 150.0f, 2.0f, 4.0f, 10, 13, 3, {ExplosionSprite::Boom, ExplosionSprite::Bang}, true},
        {"golden saucer", GoldenSaucer, 0.0f, 150.0f, 2.0f, 4.0f, 20, 20, 2,
         {ExplosionSprite::Boom, ExplosionSprite::Bang}, true},
        {"laser turret", ExplosionTypeLaserTurret, 2.0f, 90.0f, 1.4f, 1.4f + 1.0f / 3.0f, 6, 7, 3,
         {ExplosionSprite::Boom, ExplosionSprite::Crash, ExplosionSprite::Destroy}, true},
        {"fur ball", ExplosionTypeFurBall, 0.0f, 10.0f, 1.4f, 1.9f, 10, 13, 2, {ExplosionSprite::Splat}, true},
    };
    // Saving and restoring the random state keeps the 3600 maker calls (9 cases × 400) from
    // shifting the draws seen by later tests.
    const Random::Xorshift128 saved = Random::state128;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<int, int> counts;
        std::map<ExplosionSprite, int> sprites;
        for (int i = 0; i < 400; ++i) {
            DrawsAhead ahead;
            for (int d = 0; d < c.draws; ++d) {
                ahead.raw();
            }
            const ExplosionType t = c.maker();
            // Reading exactly c.draws ahead must match what the maker consumed, so c.draws is the
            // maker's draw count.
            ASSERT_TRUE(ahead.caughtUp()) << "draws per type";
            ASSERT_FLOAT_EQ(t.damage, c.damage);
            ASSERT_FLOAT_EQ(t.radius, c.radius);
            ASSERT_GE(t.lifetime, c.lifeLo);
            ASSERT_LE(t.lifetime, c.lifeHi);
            ASSERT_NE(t.sounds.count, 0u);
            ASSERT_EQ(t.debrisMaker != nullptr, c.debris);
            ++counts[t.debrisCount];
            ++sprites[t.sprite];
        }
        // The map keys are sorted, so the first and last keys are the smallest and largest counts.
        // With size countHi - countLo + 1, every value between them occurred; the golden saucer's
        // 20 to 20 gives one key.
        EXPECT_EQ(counts.begin()->first, c.countLo);
        EXPECT_EQ(counts.rbegin()->first, c.countHi);
        EXPECT_EQ(counts.size(), static_cast<size_t>(c.countHi - c.countLo + 1)) << "every count occurs";
        EXPECT_EQ(sprites.size(), c.sprites.size()) << "every picture occurs";
        for (const ExplosionSprite s : c.sprites) {
            EXPECT_GT(sprites[s], 0);
        }
    }
    Random::state128 = saved;
}

TEST_F(ExplosionScene, AGrenadeBlastHurtsEveryoneInItsRadiusOnceThrowsClodsAndLeaves)
{
    const Vector2 at{500.0f, 500.0f};
    // Boxes of 20: the last one's near edge lies 1 unit outside the circle.
    TestActor& centre = addTarget(ActorType::Recruit, BodyMaterial::Recruit, at);
    TestActor& near = addTarget(ActorType::Alien, BodyMaterial::Creature, at + Vector2{50.0f, 0.0f});
    // Its box reaches to 99 from the centre, inside the radius of 100, while the 111 box starts at
    // 101.
    TestActor& edge = addTarget(ActorType::Sheep, BodyMaterial::Creature, at + Vector2{0.0f, 109.0f});
    TestActor& outside = addTarget(ActorType::Alien, BodyMaterial::Creature, at + Vector2{111.0f, 0.0f});
    TestActor* targets[] = {&centre, &near, &edge};

    const float start = level.timer.time;
    Explosion& blast = explode(at, ExplosionTypeGrenade());
    const float lifetime = blast.type.lifetime;
    EXPECT_TRUE(played(Sounds::GrenadeExplode()));
    EXPECT_EQ(CountKind(level.fx, FXKind::Explosion), 1u) << "the picture and flash at creation";
    EXPECT_EQ(CountKind(level.fx, FXKind::ExplosionSmoke), 10u);
    const std::vector<Debris*> pieces = all<Debris>();
    EXPECT_EQ(static_cast<int>(pieces.size()), blast.type.debrisCount);
    for (const Debris* piece : pieces) {
        EXPECT_EQ(piece->type.kind, DebrisKind::TerrainGrass) << "the map's terrain, grass by default";
    }
    // A point 99 off on both axes lies inside the blast's square of side 200.
    EXPECT_EQ(level.map.getAt(at + Vector2{99.0f, 99.0f}).size(), 1u) << "its own box of twice the radius";

    float damagedAt = -1.0f;
    // Steps until the blast is gone, recording the first step at which the centre target lost
    // energy.
    const int taken = stepUntil([&] {
        if (damagedAt < 0.0f && centre.energy.value < 1.0f) {
            damagedAt = level.timer.time;
        }
        return !alive(&blast);
    });
    ASSERT_GT(taken, 0);
    // The damage delay is 0.2 + 0.125 × a uniform draw, so damage lands between 0.2 and 0.325 s,
    // plus at most one step.
    EXPECT_GT(damagedAt - start, 0.2f);
    EXPECT_LE(damagedAt - start, 0.325f + dt());
    for (const TestActor* target : targets) {
        EXPECT_FLOAT_EQ(target->energy.value, 1.0f - 2.0f) << "the full damage at any distance, once";
    }
    EXPECT_FLOAT_EQ(outside.energy.value, 1.0f);
    EXPECT_GT(level.timer.time - start, lifetime);
    // The blast leaves on a step past its lifetime, within two steps.
    EXPECT_LT(level.timer.time - start, lifetime + 2.0f * dt());
    EXPECT_TRUE(level.map.getAt(at + Vector2{99.0f, 99.0f}).empty()) << "its body left the map";
}

TEST_F(ExplosionScene, TheConstructorDrawsTheDelayThenTheSoundThenEachPiece)
{
    const ExplosionType type = ExplosionTypeCar();
    DrawsAhead ahead;
    // The constructor draws the delay first, then one draw for the sound, then nine draws for each
    // debris piece.
    const float delay = 0.2f + 0.125f * ahead.uniform();
    ahead.raw();  // the sound
    for (int i = 0; i < type.debrisCount; ++i) {
        for (int d = 0; d < 5 + 4; ++d) {  // a car launch, then the piece's own draws
            ahead.raw();
        }
    }
    Explosion& blast = explode({0.0f, 0.0f}, type);
    EXPECT_FLOAT_EQ(blast.damageDelay, delay);
    // caughtUp confirms the constructor made no extra or missing draws.
    EXPECT_TRUE(ahead.caughtUp());
}

TEST_F(ExplosionScene, AGrenadeOverWaterOrARaftThrowsDropsAndSandyMapsThrowSand)
{
    const struct {
        const char* name;
        BodyMaterial water;
        TerrainType terrain;
        DebrisKind kind;
    } cases[] = {
        {"deep water", BodyMaterial::DeepWater, TerrainType::Grass, DebrisKind::Water},
        {"raft", BodyMaterial::Raft, TerrainType::Grass, DebrisKind::Water},
        {"sand", BodyMaterial::None, TerrainType::Sand, DebrisKind::TerrainSand},
        {"snow", BodyMaterial::None, TerrainType::Snow, DebrisKind::TerrainSnow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The level is cleared between cases. The terrain is reset to grass after the loop because
        // the map persists beyond it.
        level.clear();
        level.map.terrainType = c.terrain;
        // Water 5 units away takes precedence over the grass terrain and gives water debris.
        if (c.water != BodyMaterial::None) {
            addWater({205.0f, 195.0f, 50.0f, 50.0f}, c.water);  // 5 units from the point
        }
        explode({200.0f, 200.0f}, ExplosionTypeGrenade());
        const std::vector<Debris*> pieces = all<Debris>();
        ASSERT_FALSE(pieces.empty());
        for (const Debris* piece : pieces) {
            EXPECT_EQ(piece->type.kind, c.kind);
        }
    }
    level.map.terrainType = TerrainType::Grass;
}

TEST_F(ExplosionScene, AFurBallPopAndAGoldenSaucerHurtNobody)
{
    TestActor& close = addTarget(ActorType::Recruit, BodyMaterial::Recruit, {0.0f, 0.0f});
    explode({0.0f, 0.0f}, ExplosionTypeFurBall());
    // Both types have damage 0, so the target at the blast point keeps full energy through 60
    // steps.
    explode({0.0f, 0.0f}, ExplosionTypeSaucer(true));
    int golden = 0;
    for (const Debris* piece : all<Debris>()) {
        golden += piece->type.kind == DebrisKind::SaucerGold ? 1 : 0;
    }
    // 20 golden pieces, as in the types table.
    EXPECT_EQ(golden, 20);
    steps(60);
    EXPECT_FLOAT_EQ(close.energy.value, 1.0f);
    EXPECT_TRUE(played(Sounds::FurBallPop()));
    EXPECT_TRUE(played(Sounds::SaucerExplode()));
}

TEST_F(ExplosionScene, ASonicBoomFlashesHurtsWithin140OnceGrowsFadesAndBubblesOnlyOverDeepWater)
{
    for (const bool overWater : {false, true}) {
        SCOPED_TRACE(overWater ? "deep water" : "land");
        level.clear();
        // Resetting the channels makes played report only this case's sounds.
        game.resetChannels();
        if (overWater) {
            addWater({0.0f, 0.0f, 400.0f, 400.0f}, BodyMaterial::DeepWater);
        }
        const Vector2 at{200.0f, 200.0f};
        // A box of 20 at 135 has its near edge at 125, inside 140; at 151 the near edge is at 141,
        // just outside.
        TestActor& inside = addTarget(ActorType::Recruit, BodyMaterial::Recruit, at + Vector2{0.0f, 135.0f});
        TestActor& outside = addTarget(ActorType::Recruit, BodyMaterial::Recruit, at + Vector2{0.0f, 151.0f});
        DrawsAhead ahead;
        // Four uniform draws in order give lifetime 1.4–1.9, damage delay 0.2–0.325, grow time
        // 0.1–0.25 and fade time 0.1–0.3, followed by one draw for the sound.
        const float lifetime = 1.4f + 0.5f * ahead.uniform();
        const float delay = 0.2f + 0.125f * ahead.uniform();
        const float grow = 0.1f + 0.15f * ahead.uniform();
        const float fade = 0.1f + 0.2f * ahead.uniform();
        ahead.raw();  // the sound
        const float start = level.timer.time;
        auto owned = std::make_unique<SonicBoom>(level, at);
        owned->place();
        SonicBoom& boom = *static_cast<SonicBoom*>(level.addActor(std::move(owned)));
        EXPECT_TRUE(ahead.caughtUp());
        EXPECT_FLOAT_EQ(boom.lifetime, lifetime);
        EXPECT_FLOAT_EQ(boom.damageDelay, delay);
        EXPECT_FLOAT_EQ(boom.growTime, grow);
        EXPECT_FLOAT_EQ(boom.fadeTime, fade);
        EXPECT_EQ(boom.actorType(), ActorType::Explosion);
        EXPECT_EQ(CountKind(level.fx, FXKind::Flash), 1u);
        EXPECT_TRUE(played(Sounds::SonicBoom()));

        // The ring widens over the grow time and keeps its full size after.
        step();
        // The first sprite's m00 serves as the ring's size.
        const float firstSize = drawnBy(boom).at(0).transform.m00;
        // Setting the timer directly samples the drawing at chosen times without stepping the
        // level.
        level.timer.time = start + grow + 0.01f;
        const float fullSize = drawnBy(boom).at(0).transform.m00;
        EXPECT_LT(firstSize, fullSize);
        level.timer.time = start + lifetime - fade / 2.0f;
        const Sprite fading = drawnBy(boom).at(0);
        EXPECT_FLOAT_EQ(fading.transform.m00, fullSize);
        // Halfway through the fade, alpha is about half of 255.
        EXPECT_NEAR(fading.color.a, 127, 1);
        // Puts the timer back one step after start, so stepping runs the boom's full life and
        // damage.
        level.timer.time = start + dt();

        const int taken = stepUntil([&] { return !alive(&boom); });
        ASSERT_GT(taken, 0);
        EXPECT_FLOAT_EQ(inside.energy.value, 1.0f - 0.6f);
        EXPECT_FLOAT_EQ(outside.energy.value, 1.0f);
        // Bubbles appear only in the deep-water case.
        EXPECT_EQ(CountKind(level.fx, FXKind::Bubbles) > 0, overWater);
    }
}
