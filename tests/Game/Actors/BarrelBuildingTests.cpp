// Barrels and buildings blowing up in a small level built in code: when
// they go off, what their explosions reach, and what they leave behind.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "ActorScene.h"
#include "Game/Actors/Barrel.h"
#include "Game/Actors/Building.h"
#include "Game/Actors/Decal.h"
#include "Game/Actors/Explosion.h"
#include "Game/Actors/Projectile.h"
#include "Game/Actors/SmokeGenerator.h"
#include "Game/Actors/StaticActors.h"
#include "Game/Actors/StaticProp.h"
#include "Game/Energy.h"

namespace {

// Builds a level object of the given class and variant at the position, always with id 1, plus any
// properties.
LevelData::Object Object(Class type, Vector2 position, Variant variant, std::vector<LevelData::Property> properties = {})
{
    LevelData::Object object;
    object.type = type;
    object.id = 1;
    object.position = position;
    object.variant = variant;
    object.properties = std::move(properties);
    return object;
}

// Fixture that adds scenery through CreateStaticActor and inspects the map's static index.
class Props : public ActorScene {
protected:
    template <typename T>
    T& add(const LevelData::Object& object)
    {
        // The factory's actor goes into the level, and the reference is cast to the type the test
        // expects.
        return static_cast<T&>(*level.addActor(CreateStaticActor(level, object)));
    }
    Barrel& barrel(Vector2 p) { return add<Barrel>(Object(Class::Barrel, p, Variant::Barrel2)); }
    // A null energy leaves the Energy property out altogether, which is different from passing
    // "0".
    Building& building(Vector2 p, const char* energy)
    {
        std::vector<LevelData::Property> properties;
        if (energy != nullptr) {
            properties.push_back({PropertyName::Energy, energy});
        }
        return add<Building>(Object(Class::Building, p, Variant::MetalHut, properties));
    }
    // Static bodies are listed in bodySectors, so a count of one means the body is in the static
    // index.
    bool inStaticIndex(Body* body) const { return level.map.bodySectors.count(body) != 0; }
};

} // namespace

// Each case runs in its own Game, and every object is given an Energy of "4". A building takes it
// as its start energy, a barrel still starts at 1, a barrier gets the shared infinite energy and a
// decal gets none.
TEST(CreateStaticActor, EachSceneryClassMakesItsKind)
{
    enum class EnergyKind { None, Infinite, Own };
    struct Case {
        Class type;
        Variant variant;
        bool (*isKind)(Actor*);
        // The material expected on the body in the static index; it is not checked for classes
        // without a body.
        BodyMaterial material;  // of a body in the static index
        bool hasBody;
        EnergyKind energy;
        // Only read when energy is Own.
        float startEnergy;
    } const cases[] = {
        {Class::Barrel, Variant::Barrel1, [](Actor* a) { return typeid(*a) == typeid(Barrel); }, BodyMaterial::Barrel,
         true, EnergyKind::Own, 1.0f},
        {Class::Barrier, Variant::Menhir, [](Actor* a) { return typeid(*a) == typeid(Barrier); }, BodyMaterial::Solid,
         true, EnergyKind::Infinite, 1.0f},
        {Class::Building, Variant::Hut, [](Actor* a) { return typeid(*a) == typeid(Building); },
         BodyMaterial::Building, true, EnergyKind::Own, 4.0f},
        {Class::Decal, Variant::RoadLine1, [](Actor* a) { return typeid(*a) == typeid(Decal); }, BodyMaterial::None,
         false, EnergyKind::None, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ClassName(c.type));
        Game game;
        const Vector2 p = {700.0f, 300.0f};
        std::unique_ptr<Actor> actor =
            CreateStaticActor(game, Object(c.type, p, c.variant, {{PropertyName::Energy, "4"}}));
        ASSERT_NE(actor, nullptr);
        EXPECT_TRUE(c.isKind(actor.get()));
        EXPECT_EQ(actor->actorType(), ActorType::None);
        Body* body = actor->getBody();
        ASSERT_EQ(body != nullptr, c.hasBody);
        if (body != nullptr) {
            EXPECT_EQ(body->material, c.material);
            EXPECT_EQ(body->getPosition(), p);
            // The body's boxes come from the variant, so a barrel's size depends on which barrel
            // variant it is.
            EXPECT_EQ(body->boxes, VariantBoxes(c.variant));
            EXPECT_EQ(game.map.bodySectors.count(body), 1u) << "in the static index";
            EXPECT_TRUE(game.map.dynamicBodies.empty());
            // Takes the body out of the map before the end of the iteration, because the actor is
            // declared after the game and is destroyed first.
            game.map.remove(body);
        }
        Energy* energy = actor->getEnergy();
        switch (c.energy) {
        case EnergyKind::None:
            EXPECT_EQ(energy, nullptr);
            break;
        case EnergyKind::Infinite:
            EXPECT_EQ(energy, &EnergyInfinite::instance());
            break;
        case EnergyKind::Own:
            ASSERT_NE(energy, nullptr);
            EXPECT_NE(energy, &EnergyInfinite::instance());
            EXPECT_EQ(energy->get(), c.startEnergy);
            break;
        }
    }
    Game game;
    // Classes that are not scenery make no actor and put nothing in the static index.
    for (const Class other : {Class::Mark, Class::Car, Class::Saucer, Class::Cloud, Class::TriggerWin, Class::Empty}) {
        EXPECT_EQ(CreateStaticActor(game, Object(other, {}, Variant::Hut)), nullptr) << ClassName(other);
    }
    EXPECT_TRUE(game.map.bodySectors.empty());
}

TEST_F(Props, ABarrelExplodesWithin02SecondsOfItsEnergyFallingBelowZero)
{
    Barrel& first = barrel({500.0f, 500.0f});
    ASSERT_EQ(first.body.material, BodyMaterial::Barrel);
    ASSERT_TRUE(inStaticIndex(&first.body));
    EXPECT_EQ(first.body.boxes, VariantBoxes(Variant::Barrel2));
    EXPECT_EQ(first.energy.get(), 1.0f);

    // Every hit counts, but at exactly 0 the barrel holds.
    steps(3);
    // 0.3 + 0.7 brings the energy to exactly 0, and a barrel only goes off below 0.
    first.energy.damage(0.3f);
    first.energy.damage(0.7f);
    steps(60);
    EXPECT_TRUE(alive(&first));
    EXPECT_TRUE(all<Explosion>().empty());

    // Energy is now -0.01.
    first.energy.damage(0.01f);
    const float hit = level.timer.time;
    // The barrel checks its energy once per thinkInterval, so the explosion comes at most one
    // interval and half a step after the hit.
    const int taken = stepUntil([&] { return !all<Explosion>().empty(); }, 60);
    ASSERT_GT(taken, 0);
    const float delay = level.timer.time - hit;
    EXPECT_GT(delay, 0.0f);
    EXPECT_LE(delay, Barrel::thinkInterval + 0.5f * dt()) << "within 0.2 s of falling below 0";
    Explosion& explosion = *all<Explosion>()[0];
    EXPECT_EQ(explosion.body.getPosition(), (Vector2{500.0f, 500.0f}));
    // A barrel's blast deals 2 damage within a radius of 100.
    EXPECT_EQ(explosion.type.damage, 2.0f);
    EXPECT_EQ(explosion.type.radius, 100.0f);
    EXPECT_TRUE(played(Sounds::GrenadeExplode()));
    // Its body left the map at once; the barrel itself leaves with the
    // step's removals.
    EXPECT_TRUE(level.map.getAt({500.0f, 500.0f}).size() <= 1u) << "only the explosion's own body";
    EXPECT_FALSE(inStaticIndex(&first.body));
    EXPECT_FALSE(alive(&first));
    // A scorch mark on the dry ground, three quarters in size and opacity.
    const std::vector<Decal*> decals = all<Decal>();
    ASSERT_EQ(decals.size(), 1u);
    EXPECT_EQ(decals[0]->layer, Layer::Smudges);
    EXPECT_EQ(decals[0]->scale, 0.75f);
    EXPECT_EQ(decals[0]->opacity, 0.75f);
    // After the explosion has run out, the explosion is gone but the decal stays.
    steps(120);
    EXPECT_TRUE(all<Explosion>().empty()) << "the explosion is over";
    EXPECT_EQ(all<Decal>().size(), 1u) << "one explosion, one mark";
}

TEST_F(Props, ABulletIntoABarrelAtZeroSetsItOff)
{
    Barrel& target = barrel({300.0f, 100.0f});
    // 1.0 takes the barrel from 1 to exactly 0, the same holding case as above.
    target.energy.damage(1.0f);  // worn down to exactly 0: it holds
    steps(20);
    ASSERT_TRUE(alive(&target));

    // A recruit's shot from the left, at the machine gun's 0.3 a hit.
    auto shot = std::make_unique<ProjectileBullet>(level, nullptr, Vector2{0.0f, 110.0f}, Vector2{300.0f, 110.0f},
                                                   ProjectileProperties{0.3f, 500.0f, 600.0f, false});
    shot->place();
    level.addActor(std::move(shot));
    ASSERT_GT(stepUntil([&] { return target.energy.get() < 0.0f; }, 60), 0) << "the bullet hit it";
    EXPECT_FLOAT_EQ(target.energy.get(), -0.3f);
    const float hit = level.timer.time;
    ASSERT_GT(stepUntil([&] { return !all<Explosion>().empty(); }, 30), 0);
    // The bullet's hit is handled like any other damage, with the same delay of at most one think
    // interval.
    EXPECT_LE(level.timer.time - hit, Barrel::thinkInterval + 0.5f * dt());
    EXPECT_FALSE(alive(&target));
}

TEST_F(Props, ABarrelsBlastSetsOffTheBarrelsAndHurtsTheUnitsItReaches)
{
    Barrel& first = barrel({500.0f, 500.0f});
    Barrel& near = barrel({580.0f, 500.0f});   // its box within the blast
    Barrel& far = barrel({700.0f, 500.0f});    // 200 away: beyond 100 plus its box
    // The recruit at (540, 580) lies sqrt(40² + 80²) ≈ 89.4 from both 500 and 580, inside both
    // blasts. Each blast deals 2, taking its energy from 1 to -1 and then to -3.
    TestActor& recruit = addTarget(ActorType::Recruit, BodyMaterial::Recruit, {540.0f, 580.0f});  // within 100 of both
    first.energy.damage(1.5f);
    // Until the first blast deals its damage (the barrels next to it think
    // before the explosion in each step, so they still stand then).
    ASSERT_GT(stepUntil([&] {
        const std::vector<Explosion*> blasts = all<Explosion>();
        return !blasts.empty() && blasts[0]->damaged;
    }, 60), 0);
    EXPECT_FALSE(alive(&first));
    ASSERT_TRUE(alive(&near));
    EXPECT_EQ(recruit.energy.get(), -1.0f) << "2 damage, once";
    // The near barrel is already below 0 but has not yet thought, so it explodes on a later step.
    EXPECT_LT(near.energy.get(), 0.0f);
    // The third barrel is out of reach and keeps its full energy.
    EXPECT_EQ(far.energy.get(), 1.0f);
    steps(30);
    EXPECT_FALSE(alive(&near)) << "set off by the first";
    EXPECT_TRUE(alive(&far)) << "the second blast at 580 reaches 680 and the box of the third begins at 680.8";
    EXPECT_EQ(recruit.energy.get(), -3.0f) << "and hurt again by the second";
}

TEST_F(Props, ABarrelByTheWaterLeavesNoScorchMark)
{
    // The shallow water begins 30 right of the barrel, and its box spans the barrel's y.
    addWater({530.0f, 400.0f, 200.0f, 200.0f}, BodyMaterial::ShallowWater);
    Barrel& b = barrel({500.0f, 500.0f});
    b.energy.damage(2.0f);
    // Steps until the barrel has gone, with a limit of 30 steps; the checks below then confirm it
    // went.
    stepUntil([&] { return !alive(&b); }, 30);
    EXPECT_FALSE(alive(&b));
    EXPECT_EQ(all<Explosion>().size(), 1u);
    // Even shallow water beside the barrel stops the scorch mark.
    EXPECT_TRUE(all<Decal>().empty());
}

// The building starts at 1.5 energy. The recruit 125 below its centre is inside the 130 radius of
// the building's blast.
TEST_F(Props, ABuildingLooksRuinedAtHalfEnergyAndExplodesOnceAtZero)
{
    Building& hut = building({1000.0f, 1000.0f}, "1.5");
    ASSERT_TRUE(inStaticIndex(&hut.body));
    EXPECT_EQ(hut.body.material, BodyMaterial::Building);
    EXPECT_FALSE(hut.ruined);
    TestActor& recruit = addTarget(ActorType::Recruit, BodyMaterial::Recruit, {1000.0f, 1125.0f});
    // The intact look and the wreck look are separate slices, so the drawn slice shows which look
    // is in use.
    const Slice* own = renderer.variantSlices[static_cast<size_t>(Variant::MetalHut)];
    const Slice* wreck = renderer.variantSlices[static_cast<size_t>(Variant::MetalHutWreck)];
    ASSERT_NE(own, wreck);

    // A hit of 0.7 or less does nothing at all.
    hut.energy.damage(0.7f);
    steps(2);
    // The 0.7 hit was ignored entirely, and the energy is still 1.5.
    EXPECT_EQ(hut.energy.get(), 1.5f);
    ASSERT_EQ(drawnBy(hut).size(), 1u);
    EXPECT_EQ(drawnBy(hut)[0].slice, own);
    EXPECT_EQ(drawnBy(hut)[0].layer, Layer::Objects);

    // From 1.5 to 0.5, one third of the start energy. The hut is already drawn as a wreck but is
    // not marked ruined.
    hut.energy.damage(1.0f);  // down to 0.5: looks ruined, still stands
    steps(10);
    EXPECT_EQ(drawnBy(hut)[0].slice, wreck);
    EXPECT_FALSE(hut.ruined);
    EXPECT_TRUE(all<Explosion>().empty());
    EXPECT_EQ(hut.body.material, BodyMaterial::Building);

    // 0.5 - 0.8 = -0.3.
    hut.energy.damage(0.8f);  // -0.3
    step();
    ASSERT_EQ(all<Explosion>().size(), 1u) << "in the first step at 0 or below";
    EXPECT_TRUE(hut.ruined);
    // Once ruined, the body's material changes from Building to Solid.
    EXPECT_EQ(hut.body.material, BodyMaterial::Solid);
    // The blast reaches 130 and deals 3, so the recruit goes from 1 to -2.
    EXPECT_EQ(all<Explosion>()[0]->type.radius, 130.0f);
    EXPECT_EQ(all<Explosion>()[0]->type.damage, 3.0f);
    ASSERT_EQ(all<SmokeGenerator>().size(), 1u);
    EXPECT_EQ(all<SmokeGenerator>()[0]->position, (Vector2{1000.0f, 1000.0f}));
    EXPECT_TRUE(played(Sounds::StructureExplode()));

    // Further damage to a ruined building starts no second explosion.
    hut.energy.damage(5.0f);
    steps(120);  // past the longest lifetime of an explosion, 1.9 s
    EXPECT_EQ(all<Explosion>().size(), 0u) << "the one explosion is over and no other came";
    EXPECT_EQ(all<SmokeGenerator>().size(), 1u);
    // The recruit took the building's blast once and nothing after it.
    EXPECT_EQ(recruit.energy.get(), -2.0f) << "3 damage within 130";
    EXPECT_TRUE(alive(&hut)) << "a wreck stays in the level";
    EXPECT_TRUE(inStaticIndex(&hut.body));
    EXPECT_EQ(drawnBy(hut)[0].slice, wreck);
}

TEST_F(Props, ABuildingWithoutEnergyIsASmokingRuinFromTheStart)
{
    // An absent Energy, "0" and "0.0" all give a building that is ruined from the start: solid,
    // smoking and drawn as a wreck.
    for (const char* energy : {static_cast<const char*>(nullptr), "0", "0.0"}) {
        SCOPED_TRACE(energy == nullptr ? "absent" : energy);
        Building& ruin = building({300.0f, 300.0f}, energy);
        EXPECT_TRUE(ruin.ruined);
        EXPECT_EQ(ruin.body.material, BodyMaterial::Solid);
        EXPECT_EQ(all<SmokeGenerator>().size(), 1u);
        ruin.energy.damage(3.0f);
        steps(30);
        EXPECT_TRUE(all<Explosion>().empty()) << "a ruin never explodes";
        EXPECT_EQ(drawnBy(ruin)[0].slice, renderer.variantSlices[static_cast<size_t>(Variant::MetalHutWreck)]);
        // Removes the ruin and its smoke and clears the marked actors, so the next iteration's
        // counts start from nothing.
        level.removeActor(&ruin);
        for (SmokeGenerator* smoke : all<SmokeGenerator>()) {
            level.removeActor(smoke);
        }
        level.removeMarkedActors();
    }
    // A negative energy explodes in the first step.
    building({300.0f, 300.0f}, "-1");
    step();
    EXPECT_EQ(all<Explosion>().size(), 1u);
}
