/*
 * Tests of a grenade's throw, flight, landing, fuse and scorch mark, each run on the ActorScene
 * fixture's level. throwGrenade builds a grenade, places it and hands it to the level. The test
 * then advances the level clock with stepUntil, step and steps, and reads what the level holds:
 * the grenade's fields, the sprites it draws, the sounds played, the FX records, and the
 * explosions and decals it leaves. Some tests set level.timer.time directly to look at one moment
 * without stepping. The last two tests build decals straight from ExplosionSmudge::create and from
 * level data.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ActorScene.h"
#include "Game/Actors/Decal.h"
#include "Game/Actors/Explosion.h"
#include "Game/Actors/ExplosionSmudge.h"
#include "Game/Actors/Grenade.h"

class GrenadeScene : public ActorScene {
protected:
    // Returns a reference into the level, which owns the grenade once it is moved in; later checks
    // test alive() before they read a grenade that may have exploded or sunk.
    Grenade& throwGrenade(Vector2 from, Vector2 to)
    {
        auto grenade = std::make_unique<Grenade>(level, from, to);
        grenade->place();
        return *static_cast<Grenade*>(level.addActor(std::move(grenade)));
    }

    // Counts the level's water-splash FX records; the water test expects one for a grenade that
    // sinks and none for one that lands on a raft.
    size_t splashes() const
    {
        size_t n = 0;
        for (const FX& fx : level.fx.records) {
            n += fx.kind == FXKind::WaterSplash ? 1 : 0;
        }
        return n;
    }
};

TEST_F(GrenadeScene, AThrowAt300StopsAt140LandsAfter1556AndExplodesAfter2556)
{
    const Vector2 from{100.0f, 400.0f};
    const float start = level.timer.time;
    Grenade& grenade = throwGrenade(from, from + Vector2{180.0f, -240.0f});  // 300 away
    // The throw is 300 away (180 by 240), but its landing time is 140 / 90 = 1.5556 s after the
    // throw: the flight is cut to 140 units at 90 units a second.
    EXPECT_NEAR(grenade.landingTime - start, 140.0f / 90.0f, 1e-5);

    const int flying = stepUntil([&] { return grenade.landed; });
    ASSERT_GT(flying, 0);
    const float landedAfter = level.timer.time - start;
    // It lands in the step that first reaches 1.5556 s, so no later than one step after that time.
    EXPECT_GE(landedAfter, 1.5555556f);
    EXPECT_LT(landedAfter, 1.5555556f + dt() + 1e-4f);
    // It first moves in the step after the throw, a step after the clock it
    // measures its flight by started, so it comes to rest one step's travel
    // short of the full 140.
    const float travelled = 140.0f - 90.0f * dt();
    // The rest point lies along the throw's direction: each unit of travel moves it 0.6 in x and
    // -0.8 in y, that is 180 / 300 and -240 / 300.
    const Vector2 rest = from + Vector2{180.0f, -240.0f} * (travelled / 300.0f);
    EXPECT_NEAR(grenade.body.getPosition().x, rest.x, 1e-2);
    EXPECT_NEAR(grenade.body.getPosition().y, rest.y, 1e-2);
    EXPECT_TRUE(played(Sounds::GrenadeHitGround()));
    EXPECT_FALSE(played(Sounds::GrenadeHitWater()));

    // It lies still on the ground until the fuse runs out.
    const std::vector<Sprite> lying = drawnBy(grenade);
    // On the ground it draws two sprites, the first on the Objects layer; in flight the first is
    // on the Air layer.
    ASSERT_EQ(lying.size(), 2u);
    EXPECT_EQ(lying[0].layer, Layer::Objects);
    Vector2 last = grenade.body.getPosition();
    // Records the position in every step the grenade is still there, so last ends as the place it
    // lay in its final step.
    const int waiting = stepUntil([&] {
        if (!alive(&grenade)) {
            return true;
        }
        last = grenade.body.getPosition();
        return false;
    });
    ASSERT_GT(waiting, 0);
    const float explodedAfter = level.timer.time - start;
    // The fuse runs one second from landing: 1.5556 + 1 = 2.5556 s after the throw.
    EXPECT_GT(explodedAfter, 2.5555556f);
    EXPECT_LT(explodedAfter, 2.5555556f + dt() + 1e-4f);
    EXPECT_NEAR(last.x, rest.x, 1e-2) << "it did not move after landing";

    const std::vector<Explosion*> explosions = all<Explosion>();
    ASSERT_EQ(explosions.size(), 1u);
    // One explosion of damage 2 and radius 100 at the rest point, and one full-scale scorch decal
    // on the Smudges layer.
    EXPECT_FLOAT_EQ(explosions[0]->type.damage, 2.0f);
    EXPECT_FLOAT_EQ(explosions[0]->type.radius, 100.0f);
    EXPECT_NEAR(explosions[0]->body.getPosition().x, rest.x, 1e-2);
    const std::vector<Decal*> smudges = all<Decal>();
    ASSERT_EQ(smudges.size(), 1u);
    EXPECT_EQ(smudges[0]->layer, Layer::Smudges);
    EXPECT_FLOAT_EQ(smudges[0]->scale, 1.0f);
    // The grenade's body has left the map, so the explosion's body is the only one at that point.
    EXPECT_TRUE(level.map.getAt(rest).size() == 1u) << "only the explosion's body is left there";
}

TEST_F(GrenadeScene, ItArcsUpToFortyFiveUnitsPerSecondOfFlight)
{
    Grenade& grenade = throwGrenade({0.0f, 0.0f}, {140.0f, 0.0f});
    // A 140-unit throw flies for 140 / 90 = 1.5556 s, so at the midpoint the sprite is lifted 45 ×
    // 1.5556 = 70 above the body.
    const float flight = grenade.landingTime - grenade.startTime;
    // Halfway: the top of the arc.
    level.timer.time = grenade.startTime + flight / 2.0f;
    const std::vector<Sprite> top = drawnBy(grenade);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].layer, Layer::Air);
    // m12 is the sprite's drawn y; its distance above the body's y is the height of the arc.
    EXPECT_NEAR(grenade.body.getPosition().y - top[0].transform.m12, 45.0f * flight, 1e-2);
    EXPECT_NEAR(45.0f * flight, 70.0f, 1e-3);
}

TEST_F(GrenadeScene, AThrowAtYourFeetLandsInTheFirstThinkAndWaits)
{
    // Thrown at its own position it has no distance to fly: one step lands it on that very point,
    // and 60 more steps leave it lying unexploded.
    Grenade& grenade = throwGrenade({50.0f, 50.0f}, {50.0f, 50.0f});
    step();
    EXPECT_TRUE(grenade.landed);
    EXPECT_EQ(grenade.body.getPosition(), (Vector2{50.0f, 50.0f}));
    EXPECT_EQ(drawnBy(grenade).size(), 2u);
    steps(60);
    EXPECT_TRUE(alive(&grenade));
}

TEST_F(GrenadeScene, InWaterItSinksWithoutExplodingButOnARaftItWaitsAndExplodes)
{
    const struct {
        const char* name;
        BodyMaterial material;
        bool sinks;
    } cases[] = {
        {"shallow water", BodyMaterial::ShallowWater, true},
        {"deep water", BodyMaterial::DeepWater, true},
        {"raft", BodyMaterial::Raft, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts on an empty level with fresh sound channels, so the sounds and splashes
        // counted belong to that case alone.
        level.clear();
        game.resetChannels();
        // The water covers x 200 to 300 and y 0 to 100; the 100-unit throw from (150, 50) is under
        // the 140 cap and comes down at (250, 50), inside it.
        addWater({200.0f, 0.0f, 100.0f, 100.0f}, c.material);
        Grenade& grenade = throwGrenade({150.0f, 50.0f}, {250.0f, 50.0f});
        // Stops when the grenade either sinks, leaving the level, or comes to rest; in both cases
        // the water sound plays and the ground sound does not.
        ASSERT_GT(stepUntil([&] { return !alive(&grenade) || grenade.landed; }), 0);
        EXPECT_TRUE(played(Sounds::GrenadeHitWater()));
        EXPECT_FALSE(played(Sounds::GrenadeHitGround()));
        EXPECT_EQ(alive(&grenade), !c.sinks);
        EXPECT_EQ(splashes(), c.sinks ? 1u : 0u);
        if (c.sinks) {
            // One more step lets the map drop the grenade's body; the 200 steps after that show it
            // never explodes and leaves no scorch mark.
            step();
            EXPECT_TRUE(level.map.getAt({250.0f, 50.0f}).size() == 1u) << "only the water";
            steps(200);
            EXPECT_TRUE(all<Explosion>().empty());
            EXPECT_TRUE(all<Decal>().empty());
        } else {
            // On a raft it lies and waits as it would on land, then explodes once.
            ASSERT_GT(stepUntil([&] { return !alive(&grenade); }), 0);
            EXPECT_EQ(all<Explosion>().size(), 1u);
        }
    }
}

TEST_F(GrenadeScene, AnEnemyOrSheepOnALandedGrenadeSetsItOffButNotARecruitOrAPassOverInFlight)
{
    const struct {
        ActorType type;
        bool setsOff;
    } cases[] = {
        {ActorType::Alien, true},   {ActorType::Brain, true},   {ActorType::FurBall, true},
        {ActorType::Robot, true},   {ActorType::Sheep, true},   {ActorType::Recruit, false},
        {ActorType::Vehicle, false}, {ActorType::RecruitImpostor, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        level.clear();
        // One stands halfway along the flight, one where it lands.
        addTarget(c.type, BodyMaterial::Creature, {50.0f, 0.0f}, 10.0f, 10.0f);
        // The flight from 0 to 100 passes over the first target at 50; passing over must neither
        // set it off nor stop it.
        Grenade& grenade = throwGrenade({0.0f, 0.0f}, {100.0f, 0.0f});
        // The loop ends when the grenade lands or is gone, and it must have landed.
        const int flight = stepUntil([&] { return grenade.landed || !alive(&grenade); });
        ASSERT_GT(flight, 0);
        EXPECT_TRUE(grenade.landed) << "the flight passes over";
        // A second target of the same type stands on the landing point, and one step decides:
        // enemies and sheep set it off, while recruits, vehicles and recruit impostors leave it
        // lying.
        addTarget(c.type, BodyMaterial::Creature, {100.0f, 0.0f}, 10.0f, 10.0f);
        step();
        EXPECT_EQ(!alive(&grenade), c.setsOff);
    }
}

TEST_F(GrenadeScene, AtAnotherTimeScaleTheFlightTakesTheSameGameTime)
{
    // At time scale 2 each step covers half as much game time, so the 1-second flight of 90 units
    // at 90 a second takes 120 steps, plus the step before the grenade first moves.
    level.timer.timeScale = 2.0f;
    const float start = level.timer.time;
    Grenade& grenade = throwGrenade({0.0f, 0.0f}, {90.0f, 0.0f});
    const int taken = stepUntil([&] { return grenade.landed; });
    EXPECT_EQ(taken, 120 + 1) << "twice the steps of half the length";
    EXPECT_NEAR(level.timer.time - start, 1.0f, dt() + 1e-4f);
    EXPECT_NEAR(grenade.body.getPosition().x, 90.0f - 90.0f * dt(), 1e-2) << "one (shorter) step short";
    level.timer.timeScale = 1.0f;
}

TEST_F(GrenadeScene, NoSmudgeWithin50OfWaterAndOnDryLandOneThatFadesAfterTenMinutes)
{
    // The water spans x 0 to 100, so x 149 is 49 from its edge and x 151 is 51; create refuses
    // within 50, returns null and adds no decal.
    addWater({0.0f, 0.0f, 100.0f, 100.0f}, BodyMaterial::ShallowWater);
    EXPECT_EQ(ExplosionSmudge::create(level, {149.0f, 50.0f}, 1.0f, 1.0f), nullptr) << "49 units from the shore";
    EXPECT_TRUE(all<Decal>().empty());

    // Predicts create's random draws: the raw value mod 3 picks one of the three smudge variants
    // from ExplosionSmudge1 on, and a uniform draw u gives the fade time 0.5 + 0.5u.
    DrawsAhead ahead;
    const Variant variant = static_cast<Variant>(static_cast<int>(Variant::ExplosionSmudge1) + ahead.raw() % 3u);
    const float fade = 0.5f + 0.5f * ahead.uniform();
    const float start = level.timer.time;
    Decal* smudge = ExplosionSmudge::create(level, {151.0f, 50.0f}, 0.75f, 0.5f);
    ASSERT_NE(smudge, nullptr);
    // create made exactly those two draws, in that order.
    EXPECT_TRUE(ahead.caughtUp());
    EXPECT_EQ(smudge->variant, variant);
    EXPECT_FLOAT_EQ(smudge->fadeTime, fade);
    // 600 s is the ten-minute lifetime; the smudge has neither a body nor energy.
    EXPECT_FLOAT_EQ(smudge->lifetime, 600.0f);
    EXPECT_EQ(smudge->getBody(), nullptr);
    EXPECT_EQ(smudge->getEnergy(), nullptr);

    step();
    // After its first think it sleeps to the end of its lifetime instead of thinking every step.
    EXPECT_NEAR(smudge->nextThinkTime, start + 600.0f, 1e-2) << "it sleeps until its time is up";
    Sprite sprite = drawnBy(*smudge).at(0);
    EXPECT_EQ(sprite.layer, Layer::Smudges);
    // The 0.5 passed to create is the starting alpha: 0.5 × 255 = 127.5, stored as 127.
    EXPECT_EQ(sprite.color.a, static_cast<uint8_t>(0.5f * 255.0f));
    // Halfway through the fade before the end, the alpha has fallen to about 0.25 × 255 = 63.75.
    level.timer.time = start + 600.0f - fade / 2.0f;
    sprite = drawnBy(*smudge).at(0);
    EXPECT_NEAR(sprite.color.a, 0.25f * 255.0f, 1.5f);
    // Half a step before the end, so the next step passes 600 s and removes the smudge.
    level.timer.time = start + 600.0f - dt() / 2.0f;
    step();
    EXPECT_FALSE(alive(smudge));
}

TEST_F(GrenadeScene, ALevelDecalStaysForGoodWithItsAlpha)
{
    // A decal placed by level data: its Alpha property is read from text, and with the Permanent
    // variant it sets no next think.
    LevelData::Object object;
    object.type = Class::Decal;
    object.position = {10.0f, 20.0f};
    object.variant = Variant::ExplosionSmudge1Permanent;
    object.properties = {{PropertyName::Alpha, "0.4"}};
    Decal& decal = Spawn<Decal>(level, level, object);
    step();
    // -1 means no next think: it stays for good, so 10000 s later it still draws on the Decals
    // layer with alpha 0.4 × 255.
    EXPECT_EQ(decal.nextThinkTime, -1.0f);
    level.timer.time += 10000.0f;
    const Sprite sprite = drawnBy(decal).at(0);
    EXPECT_EQ(sprite.layer, Layer::Decals);
    EXPECT_EQ(sprite.color.a, static_cast<uint8_t>(0.4f * 255.0f));

    // Without the Alpha property, opacity defaults to 1.
    object.properties.clear();
    Decal& plain = Spawn<Decal>(level, level, object);
    EXPECT_FLOAT_EQ(plain.opacity, 1.0f);
}
