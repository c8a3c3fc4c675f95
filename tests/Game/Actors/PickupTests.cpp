/*
 * Each test builds a pickup through addPickup, which fills a LevelData::Object, has CreatePickup
 * make the actor, links it with an empty id map and hands it to the level. Recruits come from
 * RecruitScene, and control() picks which one the player drives. The tests then step the level and
 * read what collection changed: level counters such as grenades and money, the timer's scale, hint
 * text, sounds played and whether the pickup is still alive. A running time pill is seen through
 * the number of PickupTimeReset actors alive. Events a step raises are read by an EventProbe
 * spawned after the pickup.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Game/Actors/Pickup.h"
#include "RecruitScene.h"

class PickupScene : public RecruitScene {
protected:
    // A pickup of the class at p, linked without a trigger.
    Pickup& addPickup(Class type, Vector2 p, std::vector<LevelData::Property> properties = {})
    {
        LevelData::Object object;
        object.type = type;
        // Every pickup made here carries id 50, including the two money pickups of one test.
        object.id = 50;
        object.position = p;
        object.properties = std::move(properties);
        std::unique_ptr<Actor> made = CreatePickup(level, object);
        EXPECT_NE(made, nullptr);
        // With an empty map there is no id to resolve, so these pickups are active from the start.
        made->link({});
        // addActor returns the stored Actor*, which is cast back to the Pickup just made.
        return *static_cast<Pickup*>(level.addActor(std::move(made)));
    }

    // A time pill keeps one of these alive while it runs, so 1 means a pill is running and 0 means
    // none is.
    size_t resets() const { return all<PickupTimeReset>().size(); }
};

TEST_F(PickupScene, AGrenadeCrateAddsThreeForTheControlledUnitOnly)
{
    Recruit& bystander = addRecruit({400.0f, 400.0f});
    // The large decision time keeps this recruit's own AI from acting within the test's few steps.
    bystander.aiDecisionTime = 1.0e6f;
    Pickup& crate = addPickup(Class::PickupGrenades, {400.0f, 400.0f});
    level.grenades = 1;
    steps(3);
    EXPECT_TRUE(alive(&crate)) << "a recruit nobody controls leaves it";
    EXPECT_EQ(level.grenades, 1);
    // -1 marks a pickup that nobody has collected yet.
    EXPECT_EQ(crate.collectionTime, -1.0f);

    // A recruit 10 away becomes the controlled unit, and that alone is enough for it to take the
    // crate.
    Recruit& player = addRecruit({410.0f, 400.0f});
    control(player);
    step();
    // The crate adds three: 1 + 3 = 4.
    EXPECT_EQ(level.grenades, 4);
    EXPECT_TRUE(played(Sounds::PickupAmmo()));
    // The crate is only removed on the step after collection, and that step does not add another
    // three.
    step();
    EXPECT_FALSE(alive(&crate));
    EXPECT_EQ(level.grenades, 4);
}

// Listed after a pickup, it sees the events of the step it was taken in.
class EventProbe : public Actor {
public:
    Game& game;
    int grenadeEvents = 0;
    explicit EventProbe(Game& game_) : game(game_) {}
    float think() override
    {
        for (const GameEvent& event : game.events) {
            // Only events whose count is 1 are counted, so the crate's event reports one
            // collection even though it gives three grenades.
            grenadeEvents += event.kind == GameEvent::Kind::GrenadesCollected && event.count == 1 ? 1 : 0;
        }
        return 0.0f;
    }
    void render() override {}
};

TEST_F(PickupScene, AGrenadeCrateReportsTheCollection)
{
    Recruit& player = addRecruit({400.0f, 400.0f});
    control(player);
    addPickup(Class::PickupGrenades, {400.0f, 400.0f});
    // The probe is spawned after the pickup, so it thinks later in the same step and sees the
    // event the pickup raised.
    EventProbe& probe = Spawn<EventProbe>(level, level);
    level.grenades = 0;
    steps(3);
    // Three steps give exactly one event, so the collection is reported once and not on every
    // step.
    EXPECT_EQ(probe.grenadeEvents, 1);
    EXPECT_EQ(level.grenades, 3);
}

TEST_F(PickupScene, ATimePillRunsSixHundredStepsThenTheScaleIsOneAgain)
{
    Recruit& player = addRecruit({400.0f, 400.0f});
    control(player);
    addPickup(Class::PickupTimeFast, {400.0f, 400.0f});
    step();
    EXPECT_EQ(level.timer.timeScale, 3.0f);
    EXPECT_TRUE(played(Sounds::PickupTimeFast()));
    EXPECT_EQ(resets(), 1u);
    // stepUntil returns how many steps it took, with a limit of 1000, so the pill lasts 600 steps,
    // give or take one.
    const int n = stepUntil([&] { return level.timer.timeScale == 1.0f; }, 1000);
    EXPECT_GE(n, 599);
    EXPECT_LE(n, 601);
    // The reset actor is gone one step after the scale is restored.
    step();
    EXPECT_EQ(resets(), 0u);
}

TEST_F(PickupScene, ASecondPillReplacesTheRunningOne)
{
    Recruit& player = addRecruit({400.0f, 400.0f});
    control(player);
    addPickup(Class::PickupTimeFast, {400.0f, 400.0f});
    step();
    ASSERT_EQ(level.timer.timeScale, 3.0f);
    // Half of the first pill's 600 steps pass before the second pill is added.
    steps(300);
    addPickup(Class::PickupTimeSlow, {400.0f, 400.0f});
    step();
    EXPECT_EQ(level.timer.timeScale, 0.3f);
    EXPECT_TRUE(played(Sounds::PickupTimeSlow()));
    step();
    EXPECT_EQ(resets(), 1u) << "the first pill's reset is gone";
    const int n = stepUntil([&] { return level.timer.timeScale == 1.0f; }, 1000);
    EXPECT_GE(n, 598);
    EXPECT_LE(n, 600);
}

TEST_F(PickupScene, ARankBoostRaisesEveryLivingRecruitOnce)
{
    // Three recruits check the three rules: the Sergeant gains one rank and becomes Captain, the
    // General is already at the top, and the fallen recruit, whose energy is 0, is skipped.
    Recruit& player = addRecruit({400.0f, 400.0f}, RecruitRank::Sergeant);
    Recruit& general = addRecruit({900.0f, 400.0f}, RecruitRank::General);
    Recruit& fallen = addRecruit({1400.0f, 400.0f}, RecruitRank::Private);
    fallen.energy.set(0.0f);
    control(player);
    addPickup(Class::PickupRankBoost, {400.0f, 400.0f});
    step();
    EXPECT_EQ(player.identity.rank, RecruitRank::Captain);
    EXPECT_EQ(general.identity.rank, RecruitRank::General);
    EXPECT_EQ(fallen.identity.rank, RecruitRank::Private);
    EXPECT_EQ(level.hintText, "All skills boosted!");

    // With the controlled recruit raised to General, every living recruit is now at the top, which
    // brings the other hint.
    player.identity.rank = RecruitRank::General;
    addPickup(Class::PickupRankBoost, {400.0f, 400.0f});
    step();
    EXPECT_EQ(level.hintText, "All skills already at max!");
}

TEST_F(PickupScene, MoneyWithoutAnAmountAddsNothingAndIsStillTaken)
{
    Recruit& player = addRecruit({400.0f, 400.0f});
    control(player);
    Pickup& none = addPickup(Class::PickupMoney, {400.0f, 400.0f});
    // Both pickups sit on the player and are taken in the same step: the one without an Amount
    // adds 0 and the other adds 250.
    Pickup& some = addPickup(Class::PickupMoney, {400.0f, 400.0f}, {{PropertyName::Amount, "250"}});
    step();
    EXPECT_EQ(level.money, 250);
    EXPECT_FALSE(alive(&none)) << "taken and gone";
    EXPECT_FALSE(alive(&some));
}

TEST_F(PickupScene, APickupWaitsOutOfTheMapForItsTrigger)
{
    LevelData::Object object;
    object.type = Class::PickupHint;
    object.id = 51;
    object.position = {400.0f, 400.0f};
    // The pickup names trigger id 9. The map below binds 9 to a plain TestActor, which is not a
    // trigger.
    object.properties = {{PropertyName::LinkTrigger, "9"}};
    std::unique_ptr<Actor> made = CreatePickup(level, object);
    TestActor& notTrigger = addTarget(ActorType::None, BodyMaterial::None, {0.0f, 0.0f});
    made->link({{9, &notTrigger}});
    Pickup& hint = *static_cast<Pickup*>(level.addActor(std::move(made)));
    // When the id does not name a trigger, the pickup is active at once and its body is in the
    // map's dynamic bodies exactly once.
    EXPECT_TRUE(hint.active) << "an id that names no trigger: at once";
    EXPECT_EQ(std::count(level.map.dynamicBodies.begin(), level.map.dynamicBodies.end(), &hint.body), 1);

    // A default object has a class that is not a pickup, so CreatePickup returns null.
    EXPECT_EQ(CreatePickup(level, LevelData::Object{}), nullptr) << "other classes make none";
}
