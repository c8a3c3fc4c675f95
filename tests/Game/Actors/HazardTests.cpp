// The hazard factory, mines and saucers in small levels built in code: what
// sets a mine off and what does not, chains of mines, and saucers that only
// heavy hits harm, exploding once into a smoking wreck.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "ActorScene.h"
#include "Game/Actors/Bulb.h"
#include "Game/Actors/Decal.h"
#include "Game/Actors/Explosion.h"
#include "Game/Actors/Hazards.h"
#include "Game/Actors/LaserTurret.h"
#include "Game/Actors/Mine.h"
#include "Game/Actors/Saucer.h"
#include "Game/Actors/SmokeGenerator.h"
#include "Game/Actors/StaticProp.h"
#include "LevelObjects.h"

namespace {

// Builds hazards through CreateHazard as level data would, checks that the factory made the
// expected type (naming the class if it did not), and gives the actor to the level.
class Hazards : public ActorScene {
protected:
    template <typename T>
    T& add(const LevelData::Object& object)
    {
        std::unique_ptr<Actor> actor = CreateHazard(level, object);
        T* made = dynamic_cast<T*>(actor.get());
        EXPECT_NE(made, nullptr) << ClassName(object.type);
        level.addActor(std::move(actor));
        return *made;
    }
    // Every mine in these tests carries id 1; none of the tests looks a mine up by id.
    Mine& mine(Vector2 p) { return add<Mine>(Object(Class::Mine, 1, p)); }
    // Properties are passed as text, and a null energy or golden leaves that property out; a
    // saucer given no energy starts at 0.
    Saucer& saucer(Vector2 p, const char* energy, const char* golden = nullptr)
    {
        std::vector<LevelData::Property> properties;
        if (energy != nullptr) {
            properties.push_back({PropertyName::Energy, energy});
        }
        if (golden != nullptr) {
            properties.push_back({PropertyName::Golden, golden});
        }
        return add<Saucer>(Object(Class::Saucer, 1, p, properties));
    }

    // A body filed in the map's static index has sector entries; a moving body sits in the dynamic
    // list instead.
    bool inStaticIndex(Body* body) const { return level.map.bodySectors.count(body) != 0; }
    bool inDynamicList(Body* body) const
    {
        const auto& list = level.map.dynamicBodies;
        return std::find(list.begin(), list.end(), body) != list.end();
    }
    // Counts the saucer kill events still in the level's list; the list holds a step's events
    // until that step ends, so after a step only later events are counted.
    int kills() const
    {
        int count = 0;
        for (const GameEvent& event : level.events) {
            count += event.kind == GameEvent::Kind::EnemyKilled && event.enemy == EnemyType::Saucer ? 1 : 0;
        }
        return count;
    }
};

TEST_F(Hazards, TheFactoryMakesTheFourHazardsEachFiledWhereItBelongs)
{
    Bulb& bulb = add<Bulb>(Object(Class::Bulb, 1, {100.0f, 100.0f}));
    LaserTurret& turret = add<LaserTurret>(Object(Class::LaserTurret, 2, {300.0f, 100.0f}));
    Mine& m = mine({500.0f, 100.0f});
    Saucer& s = saucer({700.0f, 100.0f}, "1");
    // Bulbs and mines are among the dynamic bodies, while turrets and saucers are filed in the
    // static index.
    EXPECT_TRUE(inDynamicList(&bulb.body));
    EXPECT_TRUE(inStaticIndex(&turret.body));
    EXPECT_TRUE(inDynamicList(&m.body));
    EXPECT_TRUE(inStaticIndex(&s.body));
    EXPECT_EQ(bulb.actorType(), ActorType::Bulb);
    EXPECT_EQ(turret.actorType(), ActorType::LaserTurret);
    EXPECT_EQ(m.actorType(), ActorType::Mine);
    EXPECT_EQ(s.actorType(), ActorType::Saucer);
    for (const Class other : {Class::Barrel, Class::Sheep, Class::Mark, Class::Cloud}) {
        EXPECT_EQ(CreateHazard(level, Object(other, 1)), nullptr) << ClassName(other);
    }
}

// ============================================================ MINES

TEST_F(Hazards, AMineDrawsItsRadiusThenItsFuse)
{
    // The mine makes two draws when it is created: the trigger radius 30 - 6u lies between 24 and
    // 30, and the fuse 0.1 + 0.125u lies between 0.1 and 0.225 s.
    DrawsAhead ahead;
    const float radius = 30.0f - 6.0f * ahead.uniform();
    const float fuse = 0.1f + 0.125f * ahead.uniform();
    Mine& m = mine({500.0f, 500.0f});
    EXPECT_TRUE(ahead.caughtUp());
    EXPECT_EQ(m.triggerRadius, radius);
    EXPECT_EQ(m.fuseDelay, fuse);
    EXPECT_GE(m.triggerRadius, 24.0f);
    EXPECT_LE(m.triggerRadius, 30.0f);
    EXPECT_EQ(m.body.material, BodyMaterial::Mine);
    // A 20 by 20 box centred on the mine.
    EXPECT_EQ(m.body.boxes, (std::vector<Box>{{-10.0f, -10.0f, 20.0f, 20.0f}}));
    EXPECT_TRUE(drawnBy(m).empty()) << "never drawn";
}

TEST_F(Hazards, AUnitWithinTheRadiusOfItsBoxesSetsTheMineOffAfterItsFuse)
{
    Mine& m = mine({500.0f, 500.0f});
    // The recruit's 20 x 20 box begins 10 before its centre.
    TestActor& outside = addTarget(ActorType::Recruit, BodyMaterial::Recruit, {510.0f + m.triggerRadius + 0.5f, 500.0f});
    // The recruit's near edge is at 500 + r + 0.5, half a unit beyond the radius r measured from
    // the mine's centre at 500, so 30 steps leave the mine armed.
    steps(30);
    EXPECT_TRUE(m.armed()) << "just beyond the radius";

    // Now the near edge is at 500 + r - 0.5, half a unit inside the radius.
    outside.body.setPosition({510.0f + m.triggerRadius - 0.5f, 500.0f});
    step();
    // It is set off in the very next step, and triggerTime records when, so the fuse runs from
    // that moment.
    ASSERT_FALSE(m.armed());
    const float setOff = m.triggerTime;
    const float fuse = m.fuseDelay;
    const int taken = stepUntil([&] { return !all<Explosion>().empty(); }, 60);
    ASSERT_GT(taken, 0);
    // The blast comes once the fuse has run, within one and a half steps of it.
    EXPECT_GT(level.timer.time, setOff + fuse);
    EXPECT_LE(level.timer.time, setOff + fuse + 1.5f * dt());
    const Explosion& blast = *all<Explosion>()[0];
    // It explodes at its own centre with a grenade's blast, leaves the level, and leaves a scorch
    // mark at scale 0.45 and opacity 0.3.
    EXPECT_EQ(blast.body.getPosition(), (Vector2{500.0f, 500.0f}));
    EXPECT_EQ(blast.type.damage, ExplosionTypeGrenade().damage);
    EXPECT_EQ(blast.type.radius, ExplosionTypeGrenade().radius);
    EXPECT_FALSE(alive(&m));
    ASSERT_EQ(all<Decal>().size(), 1u);
    EXPECT_EQ(all<Decal>()[0]->scale, 0.45f);
    EXPECT_EQ(all<Decal>()[0]->opacity, 0.3f);
}

TEST_F(Hazards, OnlyUnitsSetAMineOffByComingNear)
{
    struct Case {
        ActorType type;
        bool setsOff;
    };
    const Case cases[] = {
        {ActorType::Recruit, true},  {ActorType::Vehicle, true},   {ActorType::Alien, true},
        {ActorType::Brain, true},    {ActorType::FurBall, true},   {ActorType::Robot, true},
        {ActorType::Sheep, true},    {ActorType::Grenade, false},  {ActorType::Mark, false},
        {ActorType::Pickup, false},  {ActorType::Projectile, false}, {ActorType::Mine, false},
        {ActorType::Saucer, false},
    };
    // Each case gets its own mine 200 units further along, with the unit 5 below it as a 4 by 4
    // box holding 1000 energy.
    float x = 200.0f;
    for (const Case& c : cases) {
        Mine& m = mine({x, 500.0f});
        addTarget(c.type, BodyMaterial::Prop, {x, 505.0f}, 4.0f, 4.0f, 1000.0f);
        steps(2);
        // Units of every kind, from recruits to sheep, set it off; grenades, marks, pickups,
        // projectiles and other hazards do not.
        EXPECT_EQ(!m.armed(), c.setsOff) << static_cast<int>(c.type);
        x += 200.0f;
    }
}

TEST_F(Hazards, AnyDamageSetsAMineOffAndMinesGoOffInChains)
{
    Mine& first = mine({500.0f, 500.0f});
    Mine& second = mine({570.0f, 500.0f});  // within the first blast
    Mine& far = mine({800.0f, 500.0f});     // beyond both
    steps(10);
    // Shots add up: three of 0.3 leave it armed, the fourth sets it off.
    for (int hit = 0; hit < 3; ++hit) {
        first.energy.damage(0.3f);
        step();
    }
    EXPECT_TRUE(first.armed());
    first.energy.damage(0.3f);
    step();
    EXPECT_FALSE(first.armed());
    EXPECT_TRUE(second.armed());
    // The second mine lies 70 from the first; the first blast damages it, and that damage sets it
    // off in turn.
    ASSERT_GT(stepUntil([&] { return !alive(&second); }, 120), 0) << "set off by the first blast";
    // The far mine lies 300 from the first and 230 from the second, so it stays armed; two mines
    // went off, which leaves two scorch marks.
    steps(60);
    EXPECT_TRUE(alive(&far));
    EXPECT_TRUE(far.armed());
    EXPECT_EQ(all<Decal>().size(), 2u) << "one scorch mark each";
}

// ============================================================ SAUCERS

TEST_F(Hazards, ASaucerIgnoresLightHitsAndExplodesOnceIntoAWreck)
{
    // A saucer with 1 energy, its boxes taken from the Saucer variant.
    Saucer& s = saucer({600.0f, 600.0f}, "1");
    EXPECT_EQ(s.body.material, BodyMaterial::Saucer);
    EXPECT_EQ(s.body.boxes, VariantBoxes(Variant::Saucer));
    EXPECT_FALSE(s.isGolden());
    // A recruit 80 below with 10 energy, there to show that the blast reaches it.
    TestActor& bystander = addTarget(ActorType::Recruit, BodyMaterial::Recruit, {600.0f, 680.0f}, 20.0f, 20.0f, 10.0f);
    // Twenty hits of 0.7, 14 in all, leave its energy at exactly 1: hits this light are ignored,
    // not summed.
    for (int i = 0; i < 20; ++i) {
        s.energy.damage(0.7f);
        step();
    }
    EXPECT_EQ(s.energy.get(), 1.0f);
    EXPECT_TRUE(alive(&s));

    // A hit of 1 takes all its energy, and think reacts at once by adding the kill event.
    s.energy.damage(1.0f);
    s.think();  // as in the next step; the step's events go at its end
    EXPECT_EQ(kills(), 1);
    ASSERT_FALSE(level.events.empty());
    // The first saucer killed in the level is marked as its first kill.
    EXPECT_TRUE(level.events.back().firstKill);
    step();
    // The end of the step adds the kill to the level's count for that enemy type.
    EXPECT_EQ(level.kills[static_cast<size_t>(EnemyType::Saucer)], 1);
    EXPECT_FALSE(alive(&s));
    EXPECT_FALSE(level.map.getAt({600.0f, 600.0f}).empty()) << "the wreck stands";

    // The saucer is replaced by one SaucerWreck barrier filed in the static index and a smoke
    // generator 40 below its centre, puffing every 0.5 to 1.5 s, beside one saucer explosion.
    const std::vector<Barrier*> wrecks = all<Barrier>();
    ASSERT_EQ(wrecks.size(), 1u);
    EXPECT_EQ(wrecks[0]->variant, Variant::SaucerWreck);
    EXPECT_TRUE(inStaticIndex(&wrecks[0]->body));
    const std::vector<SmokeGenerator*> smoke = all<SmokeGenerator>();
    ASSERT_EQ(smoke.size(), 1u);
    EXPECT_EQ(smoke[0]->position, (Vector2{600.0f, 640.0f}));
    EXPECT_EQ(smoke[0]->shortestGap, 0.5f);
    EXPECT_EQ(smoke[0]->longestGap, 1.5f);
    ASSERT_EQ(all<Explosion>().size(), 1u);
    EXPECT_EQ(all<Explosion>()[0]->type.damage, ExplosionTypeSaucer(false).damage);

    // 120 steps later the wreck is still the only barrier.
    steps(120);
    EXPECT_EQ(all<Barrier>().size(), 1u);
    EXPECT_LT(bystander.energy.get(), 10.0f) << "a saucer's blast hurts";
}

TEST_F(Hazards, TheKillIsCountedOnceWhateverElseHitsInThatStep)
{
    // Two saucers with 2 energy each.
    Saucer& s = saucer({600.0f, 600.0f}, "2");
    Saucer& other = saucer({1200.0f, 600.0f}, "2");
    s.energy.damage(5.0f);
    s.think();  // explodes
    // Damage after the saucer has exploded, followed by another think, adds no second kill.
    s.energy.damage(5.0f);  // more damage before it is gone
    s.think();
    EXPECT_EQ(kills(), 1);
    step();
    EXPECT_EQ(all<Barrier>().size(), 1u);
    // The step just taken cleared the list, so this kill event is the only one in it, and it is
    // not the level's first kill.
    other.energy.damage(3.0f);
    other.think();
    EXPECT_EQ(kills(), 1);
    ASSERT_FALSE(level.events.empty());
    EXPECT_FALSE(level.events.back().firstKill) << "the second saucer";
    step();
    // Both kills are counted.
    EXPECT_EQ(level.kills[static_cast<size_t>(EnemyType::Saucer)], 2);
}

TEST_F(Hazards, ASaucerWithoutEnergyExplodesInItsFirstStep)
{
    // With no energy property its energy is 0, so the first step explodes it and counts a kill.
    Saucer& s = saucer({600.0f, 600.0f}, nullptr);
    EXPECT_EQ(s.energy.get(), 0.0f);
    step();
    EXPECT_FALSE(alive(&s));
    EXPECT_EQ(level.kills[static_cast<size_t>(EnemyType::Saucer)], 1);
}

TEST_F(Hazards, TheGoldenSaucerLeavesTheGoldenWreckAndHarmsNobody)
{
    // Golden because the property is "true"; its boxes come from SaucerGold, and SubjectOf still
    // finds it as a saucer.
    Saucer& s = saucer({600.0f, 600.0f}, "1", "true");
    EXPECT_TRUE(s.isGolden());
    EXPECT_EQ(s.body.boxes, VariantBoxes(Variant::SaucerGold));
    EXPECT_EQ(SubjectOf<SaucerKind>(&s, ActorType::Saucer), &s);
    // A recruit 50 below keeps all its energy through the golden saucer's explosion.
    TestActor& bystander = addTarget(ActorType::Recruit, BodyMaterial::Recruit, {600.0f, 650.0f});
    s.energy.damage(1.0f);
    steps(120);
    ASSERT_EQ(all<Barrier>().size(), 1u);
    EXPECT_EQ(all<Barrier>()[0]->variant, Variant::SaucerGoldWreck);
    EXPECT_EQ(bystander.energy.get(), 1.0f);
    EXPECT_FALSE(saucer({0.0f, 0.0f}, "1", "yes").isGolden()) << "only \"true\" or \"1\"";
}

} // namespace
