/*
 * Tests recruit behaviour in a small scene: nearby recruits joining into one chain of leaders, a
 * follower closing on its leader, splits and loops in the chain, death and removal, bleeding,
 * shooting, grenades, the rank table, carrying portable pickups, speech bubbles, badges and
 * footsteps. Each test makes recruits with RecruitScene's addRecruit and drives them by setting
 * decision times, giving orders or taking control. It then advances the level with step, steps or
 * stepUntil and reads the recruits' fields. A far-off aiDecisionTime keeps a recruit from deciding
 * during a test, while decideNow makes it decide in the next step. CarryScene adds batteries
 * through the pickup factory and counts how often each one's body is filed among the map's dynamic
 * bodies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Common/Event.h"
#include "Game/Actors/BloodStain.h"
#include "Game/Actors/Grenade.h"
#include "Game/Actors/MuzzleFlash.h"
#include "Game/Actors/Pickup.h"
#include "Game/Actors/Projectile.h"
#include "Game/Actors/StaticProp.h"
#include "Game/Actors/Tombstone.h"
#include "Game/Camera.h"
#include "Game/PlayerControls.h"
#include "RecruitScene.h"

namespace {

// The squad leader at the top of the recruit's chain; null on a loop.
const Recruit* TopOf(const Recruit& recruit)
{
    // Follows at most 16 leader links; a recruit that still has a leader after that counts as a
    // loop and gives null, so a chain longer than 16 would read as one too.
    const Recruit* r = &recruit;
    for (int i = 0; i < 16 && r->leader; ++i) {
        r = r->leader;
    }
    return r->leader ? nullptr : r;
}

size_t Bubbles(const Game& game)
{
    // Counts the bubble effects among all effect records; the tests compare counts before and
    // after a death.
    return static_cast<size_t>(std::count_if(game.fx.records.begin(), game.fx.records.end(),
                                             [](const FX& fx) { return fx.kind == FXKind::Bubbles; }));
}

} // namespace

// ============================================================== SQUADS

TEST_F(RecruitScene, ThreeRecruitsWithin55OfOneAnotherFormOneChain)
{
    // 40 apart in a row: the outer two are 80 apart, so only the middle one
    // is in reach of both.
    Recruit& a = addRecruit({500.0f, 500.0f});
    Recruit& b = addRecruit({540.0f, 500.0f});
    Recruit& c = addRecruit({580.0f, 500.0f});
    steps(120);  // every first decision falls within the first second

    const std::vector<Recruit*> all = {&a, &b, &c};
    // Exactly one of the three has no leader.
    const auto leaders = std::count_if(all.begin(), all.end(), [](const Recruit* r) { return r->leader == nullptr; });
    ASSERT_EQ(leaders, 1) << "one squad leader";
    const Recruit* top = TopOf(a);
    ASSERT_NE(top, nullptr) << "no loop";
    for (const Recruit* r : all) {
        EXPECT_EQ(TopOf(*r), top);
        if (r->leader) {
            EXPECT_EQ(r->mode, Recruit::Mode::Follow);
        }
    }
    // A chain, not a star: nobody has two followers.
    for (const Recruit* r : all) {
        EXPECT_LE(std::count_if(all.begin(), all.end(), [r](const Recruit* f) { return f->leader == r; }), 1);
    }
    // The followers wear their leader's colour once they have thought again.
    steps(1);
    for (const Recruit* r : all) {
        if (r->leader && r->leader->leader == nullptr) {
            // Only a follower listed after its leader is sure to have copied
            // the colour the leader took in this very step.
            if (std::find(all.begin(), all.end(), r) > std::find(all.begin(), all.end(), r->leader)) {
                EXPECT_EQ(r->teamColor, r->leader->teamColor);
            }
        }
    }
}

TEST_F(RecruitScene, AFollowerFartherThan80HeadsForThePoint40ShortOfItsLeader)
{
    const struct {
        float distance;
        bool walks;
    } cases[] = {{100.0f, true}, {80.0f, false}, {300.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        Recruit& leader = addRecruit({1000.0f, 1000.0f});
        // The offset (-0.6d, 0.8d) has length d, so the follower stands exactly d from the leader;
        // for d 100 it is at (940, 1080).
        Recruit& follower = addRecruit({1000.0f - c.distance * 0.6f, 1000.0f + c.distance * 0.8f});
        leader.aiDecisionTime = 1000.0f;  // the leader keeps still
        follower.setLeader(&leader, TeamColor::None);
        decideNow(follower);
        const Vector2 start = follower.body.getPosition();
        const Vector2 goalBefore = follower.pathAgent->getGoal();
        step();
        const Vector2 goal = follower.pathAgent->getGoal();
        if (c.walks) {
            // The goal lies on the line to the leader, 40 short of it: for d 100, (940, 1080) plus
            // 0.6 · (60, -80) gives (976, 1032), which is 40 from (1000, 1000).
            const Vector2 expected = start + (leader.body.getPosition() - start) * ((c.distance - 40.0f) / c.distance);
            EXPECT_NEAR(goal.x, expected.x, 1e-3);
            EXPECT_NEAR(goal.y, expected.y, 1e-3);
            EXPECT_NE(follower.body.getPosition(), start) << "and walks off in the same step";
        } else {
            // At exactly 80 the goal and the position stay as they were, so a follower walks only
            // when it is farther than 80.
            EXPECT_EQ(goal, goalBefore);
            EXPECT_EQ(follower.body.getPosition(), start);
        }
        // Joining with TeamColor::None still leaves the follower in its leader's colour after it
        // has thought.
        EXPECT_EQ(follower.teamColor, leader.teamColor);
        // Both are removed and a step is taken, so the next case, placed at the same spot, starts
        // without them.
        level.removeActor(&leader);
        level.removeActor(&follower);
        step();
    }
}

TEST_F(RecruitScene, LeaderChainLoopsEndEveryWalk)
{
    // A loop that no order of joins makes, forced in by hand: every walk up
    // or down the chain must still end.
    Recruit& a = addRecruit({300.0f, 300.0f});
    Recruit& b = addRecruit({330.0f, 300.0f});
    Recruit& c = addRecruit({360.0f, 300.0f});
    // Each of the two now leads the other: a loop of two.
    a.setLeader(&b, TeamColor::None);
    b.setLeader(&a, TeamColor::None);
    EXPECT_FALSE(a.isControlledIndirectly());
    EXPECT_TRUE(a.onClick()) << "a loop has no controlled member";
    decideNow(c);
    // Independent with a decision due, so c looks for a squad to join in this very step while a
    // and b lead each other.
    c.mode = Recruit::Mode::Independent;
    step();
    // c joined the loop's tail somewhere, and nothing hung.
    EXPECT_NE(c.leader, nullptr);
    EXPECT_NE(c.leader, &c);
}

TEST_F(RecruitScene, ClickingAnotherSquadTakesCommandOfItsLeader)
{
    Recruit& mine = addRecruit({300.0f, 300.0f});
    Recruit& myFollower = addRecruit({330.0f, 300.0f});
    Recruit& theirLeader = addRecruit({900.0f, 300.0f});
    Recruit& theirFollower = addRecruit({930.0f, 300.0f});
    control(mine);
    myFollower.setLeader(&mine, TeamColor::None);
    theirFollower.setLeader(&theirLeader, TeamColor::None);

    EXPECT_FALSE(myFollower.onClick()) << "a member of the controlled squad";
    EXPECT_EQ(level.playerController.player, &mine);
    // A click on a follower of another squad hands control to the top of that follower's chain.
    EXPECT_TRUE(theirFollower.onClick());
    EXPECT_EQ(level.playerController.player, &theirLeader);
    EXPECT_FALSE(mine.isControlled());
    EXPECT_TRUE(theirLeader.isControlled());
    EXPECT_EQ(theirLeader.getControlGroup().size(), 1u + 0u) << "the follower wears the old colour until it thinks";
    step();
    EXPECT_EQ(theirLeader.getControlGroup().size(), 2u);
}

TEST_F(RecruitScene, SplitSquadCutsTheChainBehindTheFirstFollower)
{
    Recruit& a = addRecruit({300.0f, 300.0f});
    Recruit& b = addRecruit({330.0f, 300.0f});
    Recruit& c = addRecruit({360.0f, 300.0f});
    b.setLeader(&a, TeamColor::None);
    c.setLeader(&b, TeamColor::None);
    c.splitSquad();  // nobody follows c: nothing changes
    EXPECT_EQ(c.leader, &b);
    EXPECT_EQ(b.leader, &a);

    a.splitSquad();
    // Splitting at a cuts only the link from its direct follower b: b becomes independent, avoids
    // a and takes a colour other than a's.
    EXPECT_EQ(b.leader, nullptr);
    EXPECT_EQ(b.mode, Recruit::Mode::Independent);
    EXPECT_EQ(b.avoidedRecruit, &a);
    EXPECT_NE(b.teamColor, a.teamColor);
    EXPECT_EQ(c.leader, &b) << "the rest of the chain stays with b";

    // Within 110 of a, b does not rejoin a's squad.
    decideNow(b);
    // a is kept from deciding, so only b's decision runs in this step.
    a.aiDecisionTime = 1000.0f;
    step();
    EXPECT_EQ(b.leader, nullptr);
    EXPECT_EQ(b.avoidedRecruit, &a);
}

// ============================================================== DEATH

TEST_F(RecruitScene, ADeadRecruitIsRemovedAfter26SecondsLeavingAGraveOrBubbles)
{
    const struct {
        const char* ground;
        BodyMaterial water;  // None: dry land
        bool grave;
        bool bubbles;
    } cases[] = {
        {"land", BodyMaterial::None, true, false},
        {"deep water", BodyMaterial::DeepWater, false, true},
        {"shallow water", BodyMaterial::ShallowWater, false, false},
    };
    // Each case sits 400 further right, and its water patch spans x - 100 to x + 100 and y 300 to
    // 500, so cases do not share ground.
    float x = 200.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ground);
        x += 400.0f;
        const Vector2 p{x, 400.0f};
        if (c.water != BodyMaterial::None) {
            addWater({x - 100.0f, 300.0f, 200.0f, 200.0f}, c.water);
        }
        Recruit& recruit = addRecruit(p);
        // Empty hands, so the death drops no item among the actors counted here.
        recruit.carriedItem = Variant::None;
        const size_t gravesBefore = all<Tombstone>().size();
        const size_t bubblesBefore = Bubbles(level);
        recruit.energy.set(0.0f);
        step();
        ASSERT_NE(recruit.deathTime, 0.0f) << "energy exactly 0 is death";
        const float died = recruit.deathTime;
        EXPECT_TRUE(recruit.identity.dead);
        EXPECT_EQ(std::count(level.teamList.recruits.begin(), level.teamList.recruits.end(), &recruit), 0);

        float lastSeen = died;
        // lastSeen keeps the time of the last check at which the recruit was still there, which
        // brackets the removal: present at most 2.6 s after death, gone at the first check past
        // it.
        const int n = stepUntil([&] {
            if (alive(&recruit)) {
                lastSeen = level.timer.time;
                return false;
            }
            return true;
        });
        ASSERT_GT(n, 0);
        const float removedAt = level.timer.time;  // removed at the end of the step that asked
        EXPECT_GT(removedAt - died, 2.6f);
        EXPECT_LE(lastSeen - died, 2.6f + 1e-4f);
        // Only dry land leaves a tombstone, on the spot of death; deep water leaves bubbles
        // instead, and shallow water leaves neither.
        EXPECT_EQ(all<Tombstone>().size() - gravesBefore, c.grave ? 1u : 0u);
        if (c.grave) {
            EXPECT_EQ(all<Tombstone>().back()->body.getPosition(), p);
        }
        EXPECT_EQ(Bubbles(level) > bubblesBefore, c.bubbles);
    }
}

// A follower walks straight at its leader and may cut a fence's end. Once
// it is the controlled unit (its leader fell), held keys walk it off the
// fence or along it, and never deeper in.
TEST_F(RecruitScene, AControlledRecruitCaughtOnAFenceEndWalksOffOnHeldKeys)
{
    const struct {
        KeyCode key;
        Vector2 moved;  // at least this far, by sign; 0: not at all
    } cases[] = {
        {KeyCode::A, {-50.0f, 0.0f}},  // off the fence
        {KeyCode::S, {0.0f, 50.0f}},   // off its end
        {KeyCode::W, {0.0f, 0.0f}},    // deeper along it
        {KeyCode::D, {0.0f, 0.0f}},    // deeper across it
    };
    float x = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<char>(c.key));
        x += 400.0f;
        // Each case gets its own fence 400 further right.
        auto fence = std::make_unique<Barrier>(level, Vector2{x, 300.0f}, Variant::SheepPenVertical);
        fence->place();
        level.addActor(std::move(fence));
        // 3.6 units into the fence's lower end, more than a step.
        Recruit& unit = addRecruit({x - 17.0f, 330.0f});
        ASSERT_TRUE(unit.blockingCheck.isBodyBlocked(unit.body.getPosition(), unit.body));
        control(unit);

        PlayerControls controls;
        Input input;
        CameraManual camera;
        // The key is held for all 30 steps; PlayerControls reads it before every step of the
        // level.
        input.keys[size_t(c.key)] = true;
        const Vector2 caught = unit.body.getPosition();
        for (int i = 0; i < 30; ++i) {
            controls.update(level, level.playerController, input, camera, level.timer.time);
            step();
        }
        const Vector2 d = unit.body.getPosition() - caught;
        if (c.moved == Vector2{}) {
            EXPECT_EQ(d, Vector2{}) << "no step deeper in";
        } else {
            // The move's dot product with the expected direction must reach that direction's
            // length squared, i.e. at least 50 along it; for A, d.x · -50 ≥ 2500 means d.x ≤ -50.
            EXPECT_GE(d.x * c.moved.x + d.y * c.moved.y, c.moved.x * c.moved.x + c.moved.y * c.moved.y);
            EXPECT_FALSE(unit.blockingCheck.isBodyBlocked(unit.body.getPosition(), unit.body));
        }
        // Control is released so the next case starts with no controlled unit.
        level.playerController.setPlayer(nullptr);
    }
}

TEST_F(RecruitScene, ADeadRecruitBlinksByTenthsOfASecond)
{
    Recruit& recruit = addRecruit({400.0f, 400.0f});
    recruit.energy.set(0.0f);
    step();
    ASSERT_NE(recruit.deathTime, 0.0f);
    int shown = 0;
    int hidden = 0;
    for (int i = 0; i < 30; ++i) {
        // The tenth of a second since death: even tenths are drawn, odd ones hidden, e.g. 0.25 s
        // after death is tenth 2 and drawn.
        const int tenth = static_cast<int>((level.timer.time - recruit.deathTime) * 10.0f);
        const bool drawn = !drawnBy(recruit).empty();
        EXPECT_EQ(drawn, tenth % 2 == 0) << "tenth " << tenth;
        (drawn ? shown : hidden) += 1;
        step();
    }
    EXPECT_GT(shown, 0);
    EXPECT_GT(hidden, 0);
}

TEST_F(RecruitScene, OnlyAWalkingWoundedRecruitOnDryLandBleeds)
{
    Recruit& standing = addRecruit({300.0f, 300.0f});
    Recruit& walking = addRecruit({300.0f, 900.0f});
    control(walking);
    standing.energy.set(0.05f);
    walking.energy.set(0.05f);  // 0.0382 a step
    // Kept from deciding, the standing recruit never walks, so it must leave no stain though its
    // energy is just as low.
    standing.aiDecisionTime = 1.0e6f;
    walking.goTo({3000.0f, 900.0f});
    steps(200);
    size_t nearStanding = 0;
    size_t nearWalking = 0;
    // Stains above y 600 are counted for the standing recruit at y 300, the rest for the walker at
    // y 900.
    for (BloodStain* stain : all<BloodStain>()) {
        (stain->body.getPosition().y < 600.0f ? nearStanding : nearWalking) += 1;
    }
    EXPECT_EQ(nearStanding, 0u);
    EXPECT_GT(nearWalking, 2u);
    // Bleeding is only now and then: between 3 and 19 stains over the 200 steps.
    EXPECT_LT(nearWalking, 20u);
}

// ============================================================== COMMANDS

TEST_F(RecruitScene, ASwimmingRecruitNeitherShootsNorStartsTo)
{
    addWater({200.0f, 200.0f, 300.0f, 300.0f}, BodyMaterial::DeepWater);
    Recruit& recruit = addRecruit({350.0f, 350.0f});
    control(recruit);
    recruit.aimAt({350.0f, 100.0f});
    recruit.startShooting();
    EXPECT_TRUE(recruit.isShooting()) << "not yet known to be in the water";
    step();
    EXPECT_TRUE(recruit.waterState.deep);
    // The first step marks the recruit as in deep water and ends the shooting before any bullet
    // exists.
    EXPECT_FALSE(recruit.isShooting());
    recruit.startShooting();
    EXPECT_FALSE(recruit.isShooting());
    EXPECT_TRUE(all<ProjectileBullet>().empty());
}

TEST_F(RecruitScene, GrenadesAreThrownWhileTheCountLasts)
{
    Recruit& recruit = addRecruit({400.0f, 400.0f});
    control(recruit);
    recruit.aimAt({400.0f, 250.0f});
    // With no grenades left, a throw only plays the use-nothing sound.
    level.grenades = 0;
    recruit.throwGrenade();
    EXPECT_EQ(level.grenades, 0);
    EXPECT_TRUE(all<Grenade>().empty());
    EXPECT_TRUE(played(Sounds::UseNothing()));

    level.grenades = 2;
    recruit.throwGrenade();
    EXPECT_EQ(level.grenades, 1);
    ASSERT_EQ(all<Grenade>().size(), 1u);
    EXPECT_NEAR(all<Grenade>()[0]->body.getPosition().y, 375.0f, 1e-3) << "25 in front of the thrower";
    EXPECT_TRUE(played(Sounds::GrenadeThrow()));

    // With freeGrenades set, a throw goes out without using up the count.
    level.freeGrenades = true;
    recruit.throwGrenade();
    EXPECT_EQ(level.grenades, 1);
    EXPECT_EQ(all<Grenade>().size(), 2u);
}

TEST_F(RecruitScene, TakingCommandKeepsTheWalkGoalAndSwitchesTheGunToTheControlledColumns)
{
    Recruit& recruit = addRecruit({400.0f, 400.0f}, RecruitRank::Captain);
    recruit.goTo({600.0f, 400.0f});
    const RankSkills& skills = Skills(RecruitRank::Captain);
    // Before control, the gun reads the rank's AI columns; taking control switches it to the
    // controlled ones.
    EXPECT_EQ(recruit.gun.getFiringRate(), skills.aiFiringInterval);
    EXPECT_EQ(recruit.gun.getRange(), skills.aiRange);
    EXPECT_EQ(recruit.gun.getInaccuracy(), skills.aiInaccuracy);
    control(recruit);
    // Taking control keeps the goal set by the earlier goTo.
    EXPECT_EQ(recruit.pathAgent->getGoal(), (Vector2{600.0f, 400.0f}));
    EXPECT_EQ(recruit.gun.getFiringRate(), skills.controlledFiringInterval);
    EXPECT_EQ(recruit.gun.getInaccuracy(), skills.controlledInaccuracy);
    EXPECT_EQ(recruit.gun.getDamage(), skills.controlledDamage);
    step();
    EXPECT_NEAR(recruit.body.getPosition().x, 400.0f + skills.controlledWalkSpeed * dt(), 1e-3)
        << "walks at the controlled speed";
}

TEST_F(RecruitScene, TheMachineGunFiresAtTheFirstUpdateThenOncePerInterval)
{
    Recruit& recruit = addRecruit({400.0f, 400.0f});
    control(recruit);
    recruit.aimAt({400.0f, 100.0f});
    recruit.startShooting();
    ASSERT_LT(level.timer.time, Skills(RecruitRank::Private).controlledFiringInterval)
        << "even at the very start of a level";
    step();
    ASSERT_EQ(all<ProjectileBullet>().size(), 1u);
    EXPECT_EQ(all<MuzzleFlash>().size(), 1u);
    // Firing in the first step records that step's time as the last shot.
    EXPECT_EQ(recruit.gun.lastFireTime, level.timer.time);
    EXPECT_TRUE(played(Sounds::MachineGun()));
    const ProjectileBullet& bullet = *all<ProjectileBullet>()[0];
    EXPECT_EQ(bullet.owner, &recruit);
    EXPECT_TRUE(bullet.properties.fullRange);
    EXPECT_EQ(bullet.properties.speed, 420.0f);
    EXPECT_EQ(bullet.properties.range, Skills(RecruitRank::Private).controlledRange);

    const float first = recruit.gun.lastFireTime;
    // The second shot must come more than one interval after the first, but no more than one step
    // past it.
    const int n = stepUntil([&] { return recruit.gun.lastFireTime != first; }, 100);
    ASSERT_GT(n, 0);
    const float interval = Skills(RecruitRank::Private).controlledFiringInterval;
    EXPECT_GT(recruit.gun.lastFireTime - first, interval);
    EXPECT_LE(recruit.gun.lastFireTime - first, interval + dt() + 1e-5f);
    EXPECT_NEAR(recruit.facing, 0.0f, 1e-5) << "faces north, where it shoots";
}

TEST_F(RecruitScene, ARankOutsideTheTableReadsTheHighestRow)
{
    Recruit& recruit = addRecruit({400.0f, 400.0f});
    // Raw values beyond the named ranks: every lookup reads the General row, the next rank stays
    // General, and the abbreviation is "?".
    for (const int raw : {7, 200, 255}) {
        SCOPED_TRACE(raw);
        recruit.identity.rank = static_cast<RecruitRank>(raw);
        const RankSkills& general = Skills(RecruitRank::General);
        EXPECT_EQ(recruit.gun.getRange(), general.aiRange);
        EXPECT_EQ(recruit.gun.getFiringRate(), general.aiFiringInterval);
        EXPECT_EQ(NextRank(recruit.identity.rank), RecruitRank::General);
        EXPECT_EQ(RecruitRankAbbreviation(recruit.identity.rank), "?");
        control(recruit);
        recruit.aimAt({400.0f, 100.0f});
        recruit.startShooting();
        recruit.throwGrenade();
        step();  // thinks, shoots and draws without reading past the table
        EXPECT_EQ(recruit.energy.regeneration, general.energyRegeneration);
        // Control is released before the next raw rank is tried.
        level.playerController.setPlayer(nullptr);
    }
}

// ============================================================== CARRYING

class CarryScene : public RecruitScene {
protected:
    PickupPortable& addBattery(Vector2 p, bool persistent)
    {
        LevelData::Object object;
        object.type = Class::PickupPortable;
        // A fixed id; each test here adds a single battery.
        object.id = 77;
        object.position = p;
        object.variant = Variant::PickupPortableBattery;
        if (persistent) {
            // This property decides whether a dropped battery is the same actor brought back or a
            // new one.
            object.properties.push_back({PropertyName::Persistent, "true"});
        }
        std::unique_ptr<Actor> made = CreatePickup(level, object);
        made->link({});
        return *static_cast<PickupPortable*>(level.addActor(std::move(made)));
    }

    size_t filed(const Pickup& pickup) const
    {
        // Counts entries rather than checking presence, so a body filed twice shows as 2.
        return static_cast<size_t>(
            std::count(level.map.dynamicBodies.begin(), level.map.dynamicBodies.end(), &pickup.body));
    }

    std::vector<PickupPortable*> portables() const { return all<PickupPortable>(); }
};

TEST_F(CarryScene, APersistentItemDroppedComesBackItselfFiledOnce)
{
    Recruit& recruit = addRecruit({400.0f, 400.0f});
    PickupPortable& battery = addBattery({400.0f, 400.0f}, true);
    step();
    ASSERT_TRUE(recruit.carrying(Variant::PickupPortableBattery)) << "any unit may carry it";
    EXPECT_TRUE(played(Sounds::PickupPortable()));
    // The taken persistent battery stays an actor: inactive, with a collection time set, still
    // filed, but not drawn.
    EXPECT_FALSE(battery.active);
    EXPECT_NE(battery.collectionTime, -1.0f);
    EXPECT_EQ(filed(battery), 1u) << "a taken persistent item stays in the map";
    EXPECT_TRUE(drawnBy(battery).empty());

    recruit.body.setPosition({700.0f, 700.0f});
    EXPECT_FALSE(recruit.drop(Variant::PickupPortableBatteryIcon, true)) << "not what it carries";
    EXPECT_TRUE(recruit.carrying(Variant::PickupPortableBattery));
    EXPECT_TRUE(recruit.drop(Variant::PickupPortableBattery, true));
    EXPECT_FALSE(recruit.carrying(Variant::PickupPortableBattery));
    ASSERT_EQ(portables().size(), 1u) << "no second battery";
    EXPECT_TRUE(battery.active);
    EXPECT_EQ(battery.collectionTime, -1.0f);
    // It is dropped 40 above the carrier: from (700, 700) it lands at (700, 660).
    EXPECT_EQ(battery.body.getPosition(), (Vector2{700.0f, 660.0f}));
    EXPECT_EQ(filed(battery), 1u) << "the body is filed once, not twice";
    EXPECT_FALSE(drawnBy(battery).empty());
}

TEST_F(CarryScene, APlainItemDroppedIsMadeAnewAndADeadCarrierLeavesIt)
{
    Recruit& recruit = addRecruit({400.0f, 400.0f});
    PickupPortable& battery = addBattery({400.0f, 400.0f}, false);
    step();
    ASSERT_TRUE(recruit.carrying(Variant::PickupPortableBattery));
    step();
    // A plain battery is gone one step after it is taken.
    EXPECT_FALSE(alive(&battery));
    EXPECT_TRUE(portables().empty());

    // Walking grows the icon's time; standing does not.
    control(recruit);
    recruit.goTo({400.0f, 1000.0f});
    steps(10);
    EXPECT_GT(recruit.carryTime, 0.0f);
    EXPECT_TRUE(drawnBy(recruit).size() >= 2u);

    EXPECT_TRUE(recruit.drop(Variant::None, false)) << "empties the hands, leaves nothing";
    EXPECT_TRUE(portables().empty());
    recruit.carriedItem = Variant::PickupPortableBattery;
    // Negative energy kills as well.
    recruit.energy.set(-1.0f);
    step();
    ASSERT_EQ(portables().size(), 1u) << "the dead carrier's item stays on the ground";
    PickupPortable& left = *portables()[0];
    // The dead carrier's battery is made anew 40 above the spot where it fell, active and filed
    // once.
    EXPECT_EQ(left.body.getPosition(), (recruit.body.getPosition() + Vector2{0.0f, -40.0f}));
    EXPECT_EQ(filed(left), 1u);
    EXPECT_TRUE(left.active);
}

// ============================================================== SPEECH AND DRAWING

TEST_F(RecruitScene, ASpeechBubbleFadesInAndOut)
{
    Recruit& recruit = addRecruit({400.0f, 400.0f});
    recruit.aiDecisionTime = 1.0e6f;
    const size_t plain = drawnBy(recruit).size();
    recruit.say("Hello|there", 1.0f);
    EXPECT_EQ(recruit.bubble.lines.size(), 2u);
    EXPECT_GT(drawnBy(recruit).size(), plain) << "shown from the moment it is said";
    // Runs until a full second has passed since talkStart.
    stepUntil([&] { return level.timer.time - recruit.talkStart >= 1.0f; }, 100);
    EXPECT_EQ(drawnBy(recruit).size(), plain) << "gone after its second";
    recruit.say("Again", 1.0f);
    recruit.stopTalking();
    EXPECT_EQ(drawnBy(recruit).size(), plain);
    level.hideSpeech = true;
    // hideSpeech suppresses a recruit's bubble, unlike an impostor's.
    recruit.say("Hidden", 1.0f);
    EXPECT_EQ(drawnBy(recruit).size(), plain);
}

TEST_F(RecruitScene, TheControlledSquadWearsRankBadgesUnlessItCarries)
{
    Recruit& leader = addRecruit({400.0f, 400.0f}, RecruitRank::Major);
    Recruit& follower = addRecruit({430.0f, 400.0f});
    Recruit& other = addRecruit({900.0f, 400.0f});
    follower.setLeader(&leader, TeamColor::None);
    const auto badges = [&](Recruit& r) {
        const std::vector<Sprite> sprites = drawnBy(r);
        return std::count_if(sprites.begin(), sprites.end(), [](const Sprite& s) { return s.layer == Layer::RankBadges; });
    };
    EXPECT_EQ(badges(leader), 0);
    control(leader);
    // Control gives the leader and its follower one badge each; a recruit outside the squad gets
    // none.
    EXPECT_EQ(badges(leader), 1);
    EXPECT_EQ(badges(follower), 1);
    EXPECT_EQ(badges(other), 0);
    // Carrying hides the carrier's badge, and a cutscene hides the follower's too.
    leader.carriedItem = Variant::PickupPortableBattery;
    EXPECT_EQ(badges(leader), 0);
    level.state = GameState::Cutscene;
    EXPECT_EQ(badges(follower), 0);
}

TEST_F(RecruitScene, AGoToEndsInTheSquadOrAloneOnceItArrives)
{
    // A finished goTo returns the walker to Follow when it has a leader, otherwise to Independent.
    const struct {
        const char* name;
        bool hasLeader;
        Recruit::Mode after;
    } cases[] = {{"with a leader", true, Recruit::Mode::Follow}, {"alone", false, Recruit::Mode::Independent}};
    float y = 200.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The two cases lie on rows 600 apart, so their recruits stay away from each other.
        y += 600.0f;
        Recruit& leader = addRecruit({2000.0f, y});
        leader.aiDecisionTime = 1.0e6f;
        Recruit& walker = addRecruit({400.0f, y});
        if (c.hasLeader) {
            walker.setLeader(&leader, TeamColor::None);
        }
        walker.mode = Recruit::Mode::GoTo;
        // A short walk of 60; the mode is set to GoTo by hand before the order.
        walker.goTo({460.0f, y});
        decideNow(walker);
        step();
        EXPECT_EQ(walker.mode, Recruit::Mode::GoTo) << "still on its way";
        const int n = stepUntil([&] { return walker.mode != Recruit::Mode::GoTo; }, 300);
        ASSERT_GT(n, 0);
        EXPECT_EQ(walker.mode, c.after);
        EXPECT_NEAR(walker.body.getPosition().x, 460.0f, 1e-3);
    }
}

TEST_F(RecruitScene, FootstepsWalkOnLandWadeInShallowsAndStopInDeepWater)
{
    addWater({800.0f, 0.0f, 300.0f, 1000.0f}, BodyMaterial::ShallowWater);
    addWater({1100.0f, 0.0f, 300.0f, 1000.0f}, BodyMaterial::DeepWater);
    Recruit& recruit = addRecruit({500.0f, 500.0f});
    control(recruit);
    steps(3);
    EXPECT_FALSE(recruit.stepSound.playing()) << "standing still";
    recruit.goTo({1300.0f, 500.0f});
    steps(3);
    EXPECT_TRUE(recruit.stepSound.playing());
    EXPECT_TRUE(played(Sounds::Walk()));
    // Once the recruit is in the shallows, the step sound is stopped, so the next sound it starts
    // must be the wade.
    stepUntil([&] { return recruit.waterState.shallow; });
    recruit.stepSound.stop();
    steps(2);
    EXPECT_TRUE(played(Sounds::Wade()));
    ASSERT_GT(stepUntil([&] { return recruit.waterState.deep; }), 0);
    step();
    EXPECT_FALSE(recruit.stepSound.playing()) << "a swimmer makes no footsteps";
}
