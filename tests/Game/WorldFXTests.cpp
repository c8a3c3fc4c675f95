/*
 * Checks that FXList's emitters append records with the expected kinds, positions, materials and
 * start times, and that prune drops records once they outlive their lifetimes. Each test builds a
 * fresh FXList and reads its public records vector directly. The assertions rely on records being
 * appended in call order and, within one emitter, in a fixed order. Kinds flattens a list to its
 * sequence of kinds, so one equality check covers both count and order.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Game/FXList.h"

namespace {

// Copies each record's kind in list order; comparing the result with an expected vector fails on a
// missing, extra or reordered record.
std::vector<FXKind> Kinds(const FXList& fx)
{
    std::vector<FXKind> kinds;
    for (const FX& record : fx.records) {
        kinds.push_back(record.kind);
    }
    return kinds;
}

} // namespace

TEST(WorldFX, ExplosionAddsTenSmokePuffsDownTheRing)
{
    FXList fx;
    fx.explosion(5.0, {100, 200}, ExplosionSprite::Bang);
    // One explosion record followed by ten smoke puffs gives 11.
    ASSERT_EQ(fx.records.size(), 11u);
    EXPECT_EQ(fx.records[0].kind, FXKind::Explosion);
    EXPECT_EQ(fx.records[0].sprite, ExplosionSprite::Bang);
    for (int k = 0; k < 10; ++k) {
        const FX& puff = fx.records[static_cast<size_t>(k) + 1];
        EXPECT_EQ(puff.kind, FXKind::ExplosionSmoke);
        EXPECT_EQ(puff.position.x, 100.0f);
        // Puff k sits k/10 below the centre, so puff 3 is at y = 200.3; the float comparison
        // allows for k / 10.0f not being exact.
        EXPECT_FLOAT_EQ(puff.position.y, 200.0f + k / 10.0f);
        EXPECT_EQ(puff.startTime, 5.0);
    }
}

TEST(WorldFX, SingleRecordKinds)
{
    FXList fx;
    fx.step(1.0, {1, 2}, Material::Sand);
    fx.smoke(1.0, {1, 2});
    fx.smokeWhite(1.0, {1, 2});
    fx.flash(1.0);
    fx.grenadeWaterSplash(1.0, {3, 4});
    EXPECT_EQ(Kinds(fx), (std::vector<FXKind>{FXKind::Step, FXKind::Smoke, FXKind::SmokeWhite, FXKind::Flash,
                                              FXKind::WaterSplash}));
    EXPECT_EQ(fx.records[0].material, Material::Sand);
    // The flash takes no position, so its record keeps (0, 0).
    EXPECT_EQ(fx.records[3].position, Vector2(0, 0));
    // The grenade splash records Water even though no material is passed.
    EXPECT_EQ(fx.records[4].material, Material::Water);
}

TEST(WorldFX, BulletHitBleedsOnlyCreaturesSheepAndRecruits)
{
    const Material bloodless[] = {Material::Robot, Material::Grass, Material::Water, Material::None};
    for (Material m : bloodless) {
        FXList fx;
        // Even with red blood and the last flag set, these materials add no record at all.
        fx.bulletHit(0.0, {0, 0}, {1, 0}, {2, 0}, m, BloodColor::Red, true);
        EXPECT_TRUE(fx.records.empty()) << static_cast<int>(m);
    }
    FXList clear;
    // A creature with BloodColor::None produces nothing either, so both the material and the
    // colour must allow blood.
    clear.bulletHit(0.0, {0, 0}, {1, 0}, {2, 0}, Material::Creature, BloodColor::None, true);
    EXPECT_TRUE(clear.records.empty());

    FXList fx;
    fx.bulletHit(2.0, {10, 10}, {1, 0}, {2, 1}, Material::Sheep, BloodColor::Red, true);
    // With the hit at (10, 10) and the last argument (2, 1): the first spray sits at hit minus (2,
    // 1) = (8, 9) facing -x, the second at hit plus (2, 1) = (12, 11) facing +x, and the splatter
    // at hit plus twice (2, 1) = (14, 12).
    ASSERT_EQ(Kinds(fx), (std::vector<FXKind>{FXKind::BloodSpray, FXKind::BloodSpray, FXKind::BloodSplatter}));
    EXPECT_EQ(fx.records[0].position, Vector2(8, 9));
    EXPECT_EQ(fx.records[0].vector, Vector2(-1, 0));
    EXPECT_EQ(fx.records[1].position, Vector2(12, 11));
    EXPECT_EQ(fx.records[1].vector, Vector2(1, 0));
    EXPECT_EQ(fx.records[2].position, Vector2(14, 12));
    for (const FX& record : fx.records) {
        EXPECT_EQ(record.material, Material::Sheep);
        EXPECT_EQ(record.bloodColor, BloodColor::Red);
    }
    FXList small;
    // A recruit bleeds too, but with the last flag false the splatter is left out and only the two
    // sprays remain.
    small.bulletHit(2.0, {10, 10}, {1, 0}, {2, 1}, Material::Recruit, BloodColor::Red, false);
    EXPECT_EQ(small.records.size(), 2u);
}

TEST(WorldFX, BulletSplashByGround)
{
    FXList water;
    water.bulletSplash(0.0, {5, 5}, BulletType::Bullet, Material::Water);
    // On water a bullet gives a spray and a splash, with no hole or debris.
    EXPECT_EQ(Kinds(water), (std::vector<FXKind>{FXKind::BulletSpray, FXKind::WaterSplash}));

    FXList grass;
    grass.bulletSplash(0.0, {5, 5}, BulletType::Bullet, Material::Grass);
    // On other ground a bullet gives a spray, a hole and six debris chips.
    ASSERT_EQ(grass.records.size(), 8u);
    EXPECT_EQ(grass.records[0].kind, FXKind::BulletSpray);
    EXPECT_EQ(grass.records[1].kind, FXKind::BulletHole);
    for (size_t i = 2; i < 8; ++i) {
        const FX& chip = grass.records[i];
        EXPECT_EQ(chip.kind, FXKind::BulletDebris);
        EXPECT_EQ(chip.material, Material::Grass);
        EXPECT_FLOAT_EQ(chip.position.x - 5.0f, chip.position.y - 5.0f);  // the same offset on both axes
        // Each chip lies within 1 unit of the point on each axis.
        EXPECT_LE(std::abs(chip.position.x - 5.0f), 1.0f);
    }
}

TEST(WorldFX, BubblesStaggerAroundThePoint)
{
    // Bubbles are random, so twenty rounds sample the range: 3 to 5 records, each starting at most
    // 0.6 s late and offset at most 4 units, with a negative spread accepted by its size.
    for (int round = 0; round < 20; ++round) {
        FXList fx;
        fx.bubbles(10.0, {100, 100}, -4.0f);
        ASSERT_GE(fx.records.size(), 3u);
        ASSERT_LE(fx.records.size(), 5u);
        for (const FX& bubble : fx.records) {
            EXPECT_EQ(bubble.kind, FXKind::Bubbles);
            EXPECT_GE(bubble.startTime, 10.0);
            EXPECT_LE(bubble.startTime, 10.6);
            EXPECT_LE(std::abs(bubble.position.x - 100.0f), 4.0f);
            EXPECT_LE(std::abs(bubble.position.y - 100.0f), 4.0f);
        }
    }
    FXList still;
    // A spread of 0 puts every bubble exactly on the point.
    still.bubbles(0.0, {7, 8}, 0.0f);
    for (const FX& bubble : still.records) {
        EXPECT_EQ(bubble.position, Vector2(7, 8));
    }
}

TEST(WorldFX, PruneDropsExpiredRecordsMovingTheLastIntoTheirPlace)
{
    FXList fx;
    fx.prune(100.0);  // empty: nothing happens
    EXPECT_TRUE(fx.records.empty());

    fx.flash(0.0);                 // 0: lives 0.4
    fx.smoke(0.0, {1, 0});         // 1: lives 4
    fx.flash(0.0);                 // 2: lives 0.4
    fx.smokeWhite(0.0, {2, 0});    // 3: lives 1.4
    fx.step(0.0, {3, 0}, Material::Grass);  // 4: lives 1.5
    fx.flash(0.0);                 // 5: the last, expired too

    fx.prune(0.4);  // an age equal to the lifetime survives
    EXPECT_EQ(fx.records.size(), 6u);
    // At 0.5 the three flashes (lifetime 0.4) have expired; each removed slot takes the last
    // record, and that record is tested again in its new slot.
    fx.prune(0.5);
    // 0 is replaced by the last (an expired flash, tested again), then by
    // the step; 2 by the white smoke.
    EXPECT_EQ(Kinds(fx), (std::vector<FXKind>{FXKind::Step, FXKind::Smoke, FXKind::SmokeWhite}));
    // At 1.45 the white smoke (1.4) goes and the step (1.5) stays.
    fx.prune(1.45);
    EXPECT_EQ(Kinds(fx), (std::vector<FXKind>{FXKind::Step, FXKind::Smoke}));
    // At 10 the smoke (4) goes too, leaving an empty list.
    fx.prune(10.0);
    EXPECT_TRUE(fx.records.empty());

    fx.bubbles(20.0, {0, 0}, 1.0f);
    const double latest = std::max_element(fx.records.begin(), fx.records.end(), [](const FX& a, const FX& b) {
                              return a.startTime < b.startTime;
                          })->startTime;
    // Age is measured from each record's own start time, so the bubble that started last decides:
    // it survives 1.39 s past its start and is gone after 1.41 s.
    fx.prune(latest + 1.39);
    EXPECT_FALSE(fx.records.empty());
    fx.prune(latest + 1.41);
    EXPECT_TRUE(fx.records.empty());
}
