/*
 * Tests for the projectile family, driven through ProjectileScene, whose fire builds a projectile
 * of type T, places it and adds it to the level. Shots are checked for the side rule, which
 * decides from ownerType whether a shot hits a target. Other tests cover how long a flight lasts
 * and where it ends, and the splash, hole and sound chosen for each projectile kind and each
 * material hit. The big laser's PointBall is checked for its geometry, its roll and its burst into
 * ten shards, along with the aiming helpers. Random draws are checked in order by copying the
 * generator state and drawing ahead of the code, and tests that draw outside a scene restore
 * Random::state128 afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "ActorScene.h"
#include "Game/Actors/Aiming.h"
#include "Game/Actors/BloodStain.h"
#include "Game/Actors/BulletHole.h"
#include "Game/Actors/Projectile.h"
#include "Game/Actors/ProjectileLaserBig.h"

namespace {

// Counts the effect records of one kind in a list, for example the blood sprays a hit left in
// level.fx.
size_t CountKind(const FXList& fx, FXKind kind)
{
    return static_cast<size_t>(
        std::count_if(fx.records.begin(), fx.records.end(), [kind](const FX& r) { return r.kind == kind; }));
}

// Two sound sets are equal when they hold the same ids and the same count.
bool SameSet(SoundSet a, SoundSet b)
{
    return a.ids == b.ids && a.count == b.count;
}

// The fields are damage, range, speed and fullRange, in that order. With these values a shot takes
// 0.3 energy, flies at 600 per second and ends at 500 unless it is aimed nearer.
constexpr ProjectileProperties bulletProps{0.3f, 500.0f, 600.0f, false};

} // namespace

class ProjectileScene : public ActorScene {
protected:
    template <typename T = ProjectileBullet>
    T& fire(Actor* owner, Vector2 origin, Vector2 target, ProjectileProperties props = bulletProps)
    {
        auto shot = std::make_unique<T>(level, owner, origin, target, props);
        // place() runs while the test still owns the shot, before addActor takes ownership of it.
        // The reference returned is to the object the level now holds.
        shot->place();
        return *static_cast<T*>(level.addActor(std::move(shot)));
    }
};

// ============================================================== SIDE RULE

TEST_F(ProjectileScene, TheSideRuleLetsShotsPassTheirOwnSide)
{
    using A = ActorType;
    const struct {
        A owner;
        A target;
        bool hits;
    } cases[] = {
        {A::None, A::Recruit, true},     {A::None, A::Robot, true},        {A::Recruit, A::Recruit, false},
        {A::Recruit, A::Sheep, true},    {A::Recruit, A::Vehicle, true},   {A::Recruit, A::Alien, true},
        {A::Recruit, A::Robot, true},    {A::Recruit, A::Mine, true},      {A::Recruit, A::None, true},
        {A::Alien, A::Alien, false},     {A::Alien, A::Brain, false},      {A::Brain, A::Alien, false},
        {A::Brain, A::Brain, false},     {A::Alien, A::Recruit, true},     {A::Brain, A::Sheep, true},
        {A::Alien, A::Robot, true},      {A::Robot, A::Robot, false},      {A::Robot, A::Alien, true},
        {A::Robot, A::Brain, true},      {A::Robot, A::Recruit, true},     {A::Vehicle, A::Vehicle, true},
        {A::Vehicle, A::Recruit, true},  {A::RecruitImpostor, A::Recruit, true},
        {A::Recruit, A::RecruitImpostor, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "owner " << static_cast<int>(c.owner) << ", target "
                                        << static_cast<int>(c.target));
        // Each case spawns a fresh shooter, which stays in the level, so that the owner has the
        // right type.
        TestActor& shooter = Spawn<TestActor>(level, c.owner);
        // The target is a local actor that is never added to the level, since shouldHit only reads
        // its type.
        const TestActor target(c.target);
        // An owner of type None is shown by firing with no owner at all. ownerType is then None,
        // and a None-owned shot hits everything.
        Actor* owner = c.owner == A::None ? nullptr : &shooter;
        ProjectileBullet& shot = fire(owner, {0.0f, 0.0f}, {10.0f, 0.0f});
        EXPECT_EQ(shot.ownerType, c.owner);
        EXPECT_EQ(shot.shouldHit(target), c.hits);
    }
}

TEST_F(ProjectileScene, AShotKeepsItsOwnersSideAfterTheOwnerIsGone)
{
    TestActor& alien = addTarget(ActorType::Alien, BodyMaterial::Creature, {0.0f, 0.0f});
    ProjectileLaser& shot = fire<ProjectileLaser>(&alien, {20.0f, 0.0f}, {200.0f, 0.0f});
    // The shot outlives its owner: after a step the owner pointer is cleared, but the stored side
    // still keeps it from hitting the alien's Brain ally.
    level.removeActor(&alien);
    step();
    EXPECT_EQ(shot.owner, nullptr);
    EXPECT_EQ(shot.ownerType, ActorType::Alien);
    EXPECT_FALSE(shot.shouldHit(TestActor(ActorType::Brain)));
}

// ============================================================== FLIGHT

TEST_F(ProjectileScene, ABulletPassesItsShooterAndFellowRecruitsAndHitsTheFirstEnemyOnce)
{
    // The shooter is 30 by 30 and sits on the muzzle, so the shot starts inside its own owner's
    // body.
    TestActor& shooter = addTarget(ActorType::Recruit, BodyMaterial::Recruit, {0.0f, 0.0f}, 30.0f, 30.0f);
    TestActor& fellow = addTarget(ActorType::Recruit, BodyMaterial::Recruit, {100.0f, 0.0f});
    Bleeder& first = addBleeder(ActorType::Alien, BodyMaterial::Creature, {200.0f, 0.0f}, BloodColor::Green);
    Bleeder& second = addBleeder(ActorType::Alien, BodyMaterial::Creature, {240.0f, 0.0f}, BloodColor::Green);

    ProjectileBullet& shot = fire(&shooter, {0.0f, 0.0f}, {400.0f, 0.0f});
    EXPECT_EQ(shot.actorType(), ActorType::Projectile);
    step();
    EXPECT_EQ(drawnBy(shot).size(), 2u) << "the bullet and its shadow";
    const int taken = stepUntil([&] { return !alive(&shot); });
    ASSERT_GT(taken, 0);
    // Neither the shooter nor its fellow recruit is hurt. The first alien loses the full 0.3
    // damage, and the shot dies on it before it can reach the second alien, 40 further on.
    EXPECT_FLOAT_EQ(shooter.energy.value, 1.0f);
    EXPECT_FLOAT_EQ(fellow.energy.value, 1.0f);
    EXPECT_FLOAT_EQ(first.energy.value, 1.0f - 0.3f);
    EXPECT_FLOAT_EQ(second.energy.value, 1.0f);
    EXPECT_TRUE(played(Sounds::BulletHitCharacter()));
    EXPECT_EQ(CountKind(level.fx, FXKind::BloodSpray), 2u);
    EXPECT_EQ(CountKind(level.fx, FXKind::BloodSplatter), 1u) << "big: no water within 60";
    // At 190.5, just short of the first alien, at most one body remains, which shows the bullet's
    // own body was taken off the map.
    EXPECT_TRUE(level.map.getAt({190.5f, 0.0f}).size() <= 1u) << "the bullet's body left the map";
}

TEST_F(ProjectileScene, OfTwoBodiesAtOnePointOnlyTheFirstTheMapGivesIsHit)
{
    TestActor& a = addTarget(ActorType::Alien, BodyMaterial::Creature, {100.0f, 0.0f});
    TestActor& b = addTarget(ActorType::Alien, BodyMaterial::Creature, {100.0f, 0.0f});
    ProjectileBullet& shot = fire(nullptr, {0.0f, 0.0f}, {300.0f, 0.0f});
    ASSERT_GT(stepUntil([&] { return !alive(&shot); }), 0);
    // Both aliens stand on the same point, but only the one the map lists first takes damage.
    EXPECT_FLOAT_EQ(a.energy.value, 0.7f);
    EXPECT_FLOAT_EQ(b.energy.value, 1.0f);
}

TEST_F(ProjectileScene, AShotStopsWhereItWasAimedOrAtItsFullRangeThenSplashes)
{
    const struct {
        const char* name;
        Vector2 target;
        ProjectileProperties props;
        float distance;  // the flight's length
    } cases[] = {
        {"aimed nearer than the range", {120.0f, 0.0f}, {0.3f, 500.0f, 600.0f, false}, 120.0f},
        {"aimed beyond the range", {900.0f, 0.0f}, {0.3f, 300.0f, 600.0f, false}, 300.0f},
        {"full range", {120.0f, 0.0f}, {0.3f, 300.0f, 600.0f, true}, 300.0f},
        {"no speed", {120.0f, 0.0f}, {0.3f, 300.0f, 0.0f, false}, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The level is cleared between cases so the effect counts belong to this shot only.
        level.clear();
        const float start = level.timer.time;
        ProjectileBullet& shot = fire(nullptr, {0.0f, 0.0f}, c.target, c.props);
        // The flight takes length over speed seconds, for example 120 / 600 = 0.2 s. With no speed
        // the flight takes no time, which avoids dividing by zero.
        const float flight = c.props.speed > 0.0f ? c.distance / c.props.speed : 0.0f;
        EXPECT_NEAR(shot.endTime - start, flight, 1e-6);
        Vector2 last = shot.body.getPosition();
        // last keeps the position from the final step the shot was alive, which is where it
        // splashes.
        const int taken = stepUntil([&] {
            if (!alive(&shot)) {
                return true;
            }
            last = shot.body.getPosition();
            return false;
        });
        ASSERT_GT(taken, 0);
        // The shot dies after its end time, but no later than one step past it.
        EXPECT_GT(level.timer.time - start, flight - 1e-4f);
        EXPECT_LE(level.timer.time - start, flight + dt() + 1e-4f);
        // It measures its flight from the step that made it and first moves a
        // step later, so it ends one step's travel short of the full length.
        const float travelled = std::max(0.0f, c.distance - c.props.speed * dt());
        EXPECT_NEAR(last.x, travelled, 1e-2);
        // Every case, including the one with no speed, ends with one spray, one hole and six
        // debris effects.
        EXPECT_EQ(CountKind(level.fx, FXKind::BulletSpray), 1u);
        EXPECT_EQ(CountKind(level.fx, FXKind::BulletHole), 1u);
        EXPECT_EQ(CountKind(level.fx, FXKind::BulletDebris), 6u);
        const auto spray = std::find_if(level.fx.records.begin(), level.fx.records.end(),
                                        [](const FX& r) { return r.kind == FXKind::BulletSpray; });
        EXPECT_NEAR(spray->position.x, travelled, 1e-2);
    }
}

TEST_F(ProjectileScene, LasersAndAcidLeaveHolesOnDryGroundOnlyWithTheirSounds)
{
    const struct {
        const char* name;
        bool acid;
        bool wet;
    } cases[] = {
        {"laser on land", false, false},
        {"laser over water", false, true},
        {"acid on land", true, false},
        {"acid over water", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        level.clear();
        game.resetChannels();
        if (c.wet) {
            // The water rectangle starts at x 95, and the shot ends at 100.
            addWater({95.0f, -50.0f, 100.0f, 100.0f}, BodyMaterial::ShallowWater);  // within 10 of the end
        }
        Projectile* shot = c.acid ? static_cast<Projectile*>(&fire<ProjectileAcid>(nullptr, {0.0f, 0.0f}, {100.0f, 0.0f}))
                                  : static_cast<Projectile*>(&fire<ProjectileLaser>(nullptr, {0.0f, 0.0f}, {100.0f, 0.0f}));
        step();
        EXPECT_FALSE(drawnBy(*shot).empty());
        ASSERT_GT(stepUntil([&] { return !alive(shot); }), 0);
        // A shot that reaches its end without hitting anything plays the sound of its own kind.
        EXPECT_TRUE(played(c.acid ? Sounds::AcidSpit() : Sounds::LaserOutOfRange()));
        const std::vector<BulletHole*> holes = all<BulletHole>();
        // A hole is left only on dry ground, and its type follows the projectile's kind. Neither
        // kind makes the bullet's spray.
        ASSERT_EQ(holes.size(), c.wet ? 0u : 1u);
        if (!c.wet) {
            EXPECT_EQ(holes[0]->type, c.acid ? BulletHoleType::Acid : BulletHoleType::Laser);
        }
        EXPECT_EQ(CountKind(level.fx, FXKind::BulletSpray), 0u) << "no bullet splash";
    }
}

// ============================================================== HITS

TEST_F(ProjectileScene, AHitDrawsItsSoundThenTheStainChanceThenTheStainDistance)
{
    int stains = 0;
    int skipped = 0;
    // Sixteen rounds are run so that both the stain and the no-stain outcome come up. The
    // generator runs on between rounds, so each round sees different draws.
    for (int round = 0; round < 16; ++round) {
        SCOPED_TRACE(round);
        level.clear();
        Bleeder& alien = addBleeder(ActorType::Alien, BodyMaterial::Creature, {100.0f, 0.0f}, BloodColor::Green);
        ProjectileBullet& shot = fire(nullptr, {50.0f, 10.0f}, {150.0f, 10.0f});
        // DrawsAhead draws from a copy of the generator in the same order as the code under test.
        // caughtUp then shows the hit made exactly these draws and no more.
        DrawsAhead ahead;
        ahead.raw();  // the hit sound
        const float u = ahead.uniform();
        // A stain is left when the uniform draw is 0.25 or more, so about three hits in four leave
        // one.
        const bool stain = u >= 0.25f;
        // The stain's distance along the flight is a whole number from 0 to 39. For example, a raw
        // draw of 17 puts the stain at (67, 10), measured from the shot's origin at x 50.
        const float along = stain ? static_cast<float>(ahead.raw() % 40u) : 0.0f;
        shot.hit(alien.body, 0.0f);
        const std::vector<BloodStain*> made = all<BloodStain>();
        ASSERT_EQ(made.size(), stain ? 1u : 0u);
        if (stain) {
            // Making the stain takes two more draws, so these are matched before caughtUp is
            // checked.
            ahead.raw();  // the stain's lifetime
            ahead.raw();  // and fade time
            EXPECT_EQ(made[0]->variant, Variant::BloodGreen1);
            EXPECT_EQ(made[0]->body.getPosition(), (Vector2{50.0f + along, 10.0f}));
            ++stains;
        } else {
            ++skipped;
        }
        EXPECT_TRUE(ahead.caughtUp());
    }
    EXPECT_GT(stains, 0);
    EXPECT_GT(skipped, 0) << "both outcomes seen";
}

TEST_F(ProjectileScene, NoBloodForMachinesOrTheBloodlessAndNoStainNearWater)
{
    const struct {
        const char* name;
        ActorType type;
        BodyMaterial material;
        BloodColor blood;
        bool wet;
        size_t sprays;
        // The last two columns are the number of blood sprays and blood splatters expected per
        // hit.
        size_t splatters;
    } cases[] = {
        {"robot", ActorType::Robot, BodyMaterial::Robot, BloodColor::Red, false, 0, 0},
        {"bloodless creature", ActorType::Alien, BodyMaterial::Creature, BloodColor::None, false, 0, 0},
        {"barrel", ActorType::None, BodyMaterial::Barrel, BloodColor::Red, false, 0, 0},
        {"sheep near water", ActorType::Sheep, BodyMaterial::Creature, BloodColor::Red, true, 2, 0},
        {"recruit on land", ActorType::Recruit, BodyMaterial::Recruit, BloodColor::Red, false, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is repeated eight times, so several random draws give the same effect counts.
        for (int round = 0; round < 8; ++round) {
            level.clear();
            if (c.wet) {
                addWater({0.0f, 15.0f, 400.0f, 100.0f}, BodyMaterial::ShallowWater);  // 15 below the line
            }
            Bleeder& target = addBleeder(c.type, c.material, {100.0f, 0.0f}, c.blood);
            ProjectileBullet& shot = fire(nullptr, {95.0f, 0.0f}, {150.0f, 0.0f});
            shot.hit(target.body, 0.0f);
            // Blood never changes the damage: every target loses 0.3.
            EXPECT_FLOAT_EQ(target.energy.value, 0.7f);
            EXPECT_EQ(CountKind(level.fx, FXKind::BloodSpray), c.sprays);
            EXPECT_EQ(CountKind(level.fx, FXKind::BloodSplatter), c.splatters);
            // A dry hit that bleeds leaves a stain only by chance, so stains are checked only in
            // the cases where there must be none.
            if (c.wet || c.sprays == 0) {
                EXPECT_TRUE(all<BloodStain>().empty());
            }
        }
    }
}

TEST(ProjectileSounds, EachKindSoundsByTheMaterialItHits)
{
    using M = BodyMaterial;
    Game level;
    const ProjectileBullet bullet(level, nullptr, {}, {1.0f, 0.0f}, bulletProps);
    const ProjectileLaser laser(level, nullptr, {}, {1.0f, 0.0f}, bulletProps);
    const ProjectileAcid acid(level, nullptr, {}, {1.0f, 0.0f}, bulletProps);
    // Making a ProjectileLaserBig draws random numbers for its ball, so the state is restored to
    // keep the draws below unchanged.
    const Random::Xorshift128 saved = Random::state128;
    const ProjectileLaserBig big(level, nullptr, {}, {1.0f, 0.0f}, bulletProps);
    Random::state128 = saved;
    // An empty set means the hit makes no sound.
    const SoundSet none{};
    const struct {
        M material;
        SoundSet bullet, laser, acid, big;
    } cases[] = {
        {M::Recruit, Sounds::BulletHitCharacter(), Sounds::LaserHit(), Sounds::AcidHitCharacter(), Sounds::LaserBigHit()},
        {M::Creature, Sounds::BulletHitCharacter(), Sounds::LaserHit(), Sounds::AcidHitCharacter(),
         Sounds::LaserBigHit()},
        {M::Robot, Sounds::MetalHit(), none, Sounds::AcidHitCharacter(), none},
        {M::Building, Sounds::Ricochet(), Sounds::LaserHit(), Sounds::AcidSpit(), Sounds::LaserBigHit()},
        {M::LaserTurret, Sounds::Ricochet(), none, Sounds::AcidSpit(), Sounds::LaserBigHit()},
        {M::Barrel, none, none, none, Sounds::LaserBigHit()},
        {M::Solid, none, none, none, Sounds::LaserBigHit()},
        {M::Vehicle, Sounds::MetalHit(), Sounds::LaserHit(), Sounds::AcidSpit(), Sounds::LaserBigHit()},
        {M::Mine, none, none, none, none},
        {M::Prop, none, none, none, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.material));
        EXPECT_TRUE(SameSet(bullet.hitSound(c.material), c.bullet));
        EXPECT_TRUE(SameSet(laser.hitSound(c.material), c.laser));
        EXPECT_TRUE(SameSet(acid.hitSound(c.material), c.acid));
        EXPECT_TRUE(SameSet(big.hitSound(c.material), c.big));
    }
    // A saucer rings or ricochets by one draw.
    for (int i = 0; i < 8; ++i) {
        Random::Xorshift128 ahead = Random::state128;
        // The raw 32-bit draw over 2^32 - 1 gives a number from 0 to 1. A draw of 0.5 or more
        // picks the ricochet.
        const bool ric = static_cast<float>(Random::next(ahead) / 4294967295.0) >= 0.5f;
        EXPECT_TRUE(SameSet(bullet.hitSound(M::Saucer), ric ? Sounds::MetalHitRic() : Sounds::MetalHit()));
    }
    EXPECT_TRUE(SameSet(acid.hitSound(M::Saucer), Sounds::AcidSpit()));
    EXPECT_TRUE(SameSet(laser.hitSound(M::Saucer), none));
    EXPECT_TRUE(SameSet(bullet.outOfRangeSound(), none));
    // The saved state is restored so the saucer draws do not shift later tests.
    Random::state128 = saved;
}

// ============================================================== LASER BALL

TEST(PointBallTest, PointsLieOnTheSphereAndRollAboutTheAxisAcrossTheMove)
{
    const Random::Xorshift128 saved = Random::state128;
    Random::Xorshift128 ahead = Random::state128;
    const PointBall ball(10, 12.0f);
    for (int i = 0; i < 30; ++i) {
        // Ten points at three draws each make 30 draws. After making the ball, the live state must
        // match the copy advanced 30 times.
        Random::next(ahead);
    }
    EXPECT_EQ(Random::state128.w, ahead.w) << "three draws a point";
    ASSERT_EQ(ball.points.size(), 10u);
    for (const PointBall::Point& p : ball.points) {
        // Every point lies on the sphere of radius 12.
        EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z), 12.0f, 1e-4);
    }
    Random::state128 = saved;

    // rotated starts with no points, so the two points set by hand are the only ones it turns.
    PointBall rolled(0, 12.0f);
    rolled.points = {{0.0f, 0.0f, 12.0f}, {0.0f, 12.0f, 0.0f}};
    rolled.rotate({0.0f, 0.0f});
    EXPECT_FLOAT_EQ(rolled.points[0].z, 12.0f) << "no move, no turn";
    // A quarter turn: rolling along +x brings the top to the front.
    rolled.rotate({12.0f * std::numbers::pi_v<float> / 2.0f, 0.0f});
    EXPECT_NEAR(rolled.points[0].x, 12.0f, 1e-4);
    EXPECT_NEAR(rolled.points[0].z, 0.0f, 1e-4);
    EXPECT_NEAR(rolled.points[1].y, 12.0f, 1e-4) << "a point on the axis stays";
}

TEST_F(ProjectileScene, TheBallRollsAsItFliesAndHurtsARecruitWithoutBursting)
{
    TestActor& robot = addTarget(ActorType::Robot, BodyMaterial::Robot, {0.0f, 0.0f}, 30.0f, 30.0f);
    TestActor& recruit = addTarget(ActorType::Recruit, BodyMaterial::Recruit, {200.0f, 0.0f});
    ProjectileLaserBig& ball = fire<ProjectileLaserBig>(&robot, {20.0f, 0.0f}, {400.0f, 0.0f},
                                                        {0.65f, 500.0f, 500.0f, false});
    // The ball is copied before the step so the points can be compared after it.
    const PointBall before = ball.ball;
    step();
    // Its turn is about the line of flight itself.
    EXPECT_FLOAT_EQ(ball.ball.points[0].x, before.points[0].x);
    EXPECT_NE(ball.ball.points[0].z, before.points[0].z) << "it rolls";
    const std::vector<Sprite> sprites = drawnBy(ball);
    // The ball draws one sprite per point and a shadow last, on the shadow layer with alpha 155.
    ASSERT_EQ(sprites.size(), ball.ball.points.size() + 1u) << "a bead a point and the shadow";
    EXPECT_EQ(sprites.back().layer, Layer::Shadows);
    EXPECT_EQ(sprites.back().color.a, 155);

    ASSERT_GT(stepUntil([&] { return !alive(&ball); }), 0);
    // The recruit takes the ball's full 0.65 damage, and no shard is made.
    EXPECT_FLOAT_EQ(recruit.energy.value, 1.0f - 0.65f);
    EXPECT_TRUE(all<ProjectileLaser>().empty()) << "no burst on a recruit";
    EXPECT_TRUE(played(Sounds::LaserBigHit()));
}

TEST_F(ProjectileScene, TheBallBurstsIntoTenShardsOnAWallWithoutHurtingIt)
{
    TestActor& robot = addTarget(ActorType::Robot, BodyMaterial::Robot, {0.0f, 0.0f}, 30.0f, 30.0f);
    // The wall is a Solid body 20 wide and 200 tall, standing across the line of flight.
    TestActor& wall = addTarget(ActorType::None, BodyMaterial::Solid, {200.0f, 0.0f}, 20.0f, 200.0f);
    ProjectileLaserBig& ball = fire<ProjectileLaserBig>(&robot, {20.0f, 0.0f}, {400.0f, 0.0f},
                                                        {0.65f, 500.0f, 500.0f, false});
    Vector2 last;
    ASSERT_GT(stepUntil([&] {
                  if (!alive(&ball)) {
                      return true;
                  }
                  last = ball.body.getPosition();
                  return false;
              }),
              0);
    // The wall takes no damage.
    EXPECT_FLOAT_EQ(wall.energy.value, 1.0f);
    const std::vector<ProjectileLaser*> shards = all<ProjectileLaser>();
    ASSERT_EQ(shards.size(), 10u);
    for (const ProjectileLaser* shard : shards) {
        // Each shard keeps the ball's owner and side and has fixed properties: damage 0.1, range
        // 230, speed 400, not full range, with laser holes. Each one's body is on the map.
        EXPECT_EQ(shard->owner, &robot);
        EXPECT_EQ(shard->ownerType, ActorType::Robot);
        EXPECT_FLOAT_EQ(shard->properties.damage, 0.1f);
        EXPECT_FLOAT_EQ(shard->properties.range, 230.0f);
        EXPECT_FLOAT_EQ(shard->properties.speed, 400.0f);
        EXPECT_FALSE(shard->properties.fullRange);
        EXPECT_EQ(shard->holeType, BulletHoleType::Laser);
        EXPECT_TRUE(std::find(level.map.dynamicBodies.begin(), level.map.dynamicBodies.end(), &shard->body) !=
                    level.map.dynamicBodies.end());
    }
    EXPECT_TRUE(played(Sounds::LaserBigHit()));
}

TEST_F(ProjectileScene, ABurstDrawsFiveNumbersAShardInOrder)
{
    ProjectileLaserBig& ball = fire<ProjectileLaserBig>(nullptr, {0.0f, 0.0f}, {100.0f, 0.0f},
                                                        {0.65f, 500.0f, 500.0f, false});
    DrawsAhead ahead;
    struct Expected {
        Vector2 origin;
        Vector2 target;
    };
    std::vector<Expected> expected;
    const Vector2 p{300.0f, 300.0f};
    // Each of the ten shards takes five uniform draws, in this order: dx, dy, l, ox, oy.
    for (int i = 0; i < 10; ++i) {
        const float dx = ahead.uniform();
        const float dy = ahead.uniform();
        const float l = ahead.uniform();
        const float ox = ahead.uniform();
        const float oy = ahead.uniform();
        // The origin is spread up to ±17.5 around the burst point.
        const Vector2 origin = p + 35.0f * Vector2{ox - 0.5f, oy - 0.5f};
        // The target lies up to 0.8 to 1.0 times 100 from the burst point in each axis. For
        // example, dx = 1, dy = 0.5 and l = 1 put it 100 along +x.
        expected.push_back({origin, p + 200.0f * (0.8f + 0.2f * l) * Vector2{dx - 0.5f, dy - 0.5f}});
    }
    ball.burst(p);
    EXPECT_TRUE(ahead.caughtUp());
    const std::vector<ProjectileLaser*> shards = all<ProjectileLaser>();
    ASSERT_EQ(shards.size(), 10u);
    for (size_t i = 0; i < shards.size(); ++i) {
        // The shards are listed in the order they were drawn. Each one's direction is the
        // unnormalized vector from its origin to its target.
        EXPECT_EQ(shards[i]->body.getPosition(), expected[i].origin);
        const Vector2 d = shards[i]->direction - (expected[i].target - expected[i].origin);
        EXPECT_NEAR(Length(d), 0.0f, 1e-3);
    }
}

// ============================================================== AIMING

TEST(Aiming, SafeOriginsAndTargetsAndTheScatterOfAnAim)
{
    const struct {
        Vector2 from, to;
        float distance;
        Vector2 origin, target;
    } cases[] = {
        {{0, 0}, {100, 0}, 0.0f, {0, 0}, {100, 0}},
        {{0, 0}, {100, 0}, 20.0f, {20, 0}, {100, 0}},
        {{0, 0}, {0, 10}, 20.0f, {0, 20}, {0, 21}},   // nearer than the start: pushed just beyond it
        {{5, 5}, {5, 5}, 20.0f, {5, 5}, {5, 5}},       // no direction at all
        {{0, 0}, {30, 40}, 50.0f, {30, 40}, {30, 40}}, // exactly at the start: kept
    };
    for (const auto& c : cases) {
        const Random::Xorshift128 before = Random::state128;
        const Vector2 origin = SafeFiringOrigin::getFireOrigin(c.from, c.to, c.distance);
        const Vector2 target = SafeFiringOrigin::getFireTarget(c.from, c.to, c.distance);
        EXPECT_NEAR(origin.x, c.origin.x, 1e-4);
        EXPECT_NEAR(origin.y, c.origin.y, 1e-4);
        EXPECT_NEAR(target.x, c.target.x, 1e-4);
        EXPECT_NEAR(target.y, c.target.y, 1e-4);
        // Neither helper draws from the generator.
        EXPECT_EQ(Random::state128.w, before.w) << "no draws";
    }

    const Random::Xorshift128 saved = Random::state128;
    EXPECT_EQ(AccuracyAim({7.0f, 8.0f}, 0.0f), (Vector2{7.0f, 8.0f}));
    EXPECT_EQ(Random::state128.w, saved.w) << "a perfect aim draws nothing";
    Random::Xorshift128 ahead = Random::state128;
    // The two draws are predicted from a copy of the state. The scatter is the accuracy times (u -
    // 0.5), so 30 spreads the aim up to ±15. For example, ux = 0.9 gives x = 112.
    const float ux = static_cast<float>(Random::next(ahead) / 4294967295.0);
    const float uy = static_cast<float>(Random::next(ahead) / 4294967295.0);
    const Vector2 aimed = AccuracyAim({100.0f, 100.0f}, 30.0f);
    EXPECT_FLOAT_EQ(aimed.x, 100.0f + 30.0f * (ux - 0.5f));
    EXPECT_FLOAT_EQ(aimed.y, 100.0f + 30.0f * (uy - 0.5f));
    // The saved state is restored so the two draws do not shift later tests.
    Random::state128 = saved;
}
