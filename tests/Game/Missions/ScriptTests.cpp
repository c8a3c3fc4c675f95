// The scripted goals over stand-in enemies and saucers, in a stepping game.
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "Game/LevelLoader.h"
#include "Game/Missions/Scripts.h"
#include "TriggerWorld.h"

using P = PropertyName;

namespace {

// Adds script actors built with CreateLevelActor from a level object, linked to a trigger id given
// as text, to the TriggerWorld fixture.
class Scripts : public TriggerWorld {
protected:
    template <typename T>
    T& script(int id, const char* triggerId)
    {
        // T picks the class: KillAllEnemy for KillAllEnemy, DestroyGoldenSaucer for any other T.
        std::unique_ptr<Actor> actor = CreateLevelActor(game, object(std::is_same_v<T, KillAllEnemy> ? Class::KillAllEnemy : Class::DestroyGoldenSaucer,
                                                                     id, {{P::LinkTrigger, triggerId}}));
        // The cast checks that the loader built the class the test asked for.
        T* made = dynamic_cast<T*>(actor.get());
        EXPECT_NE(made, nullptr);
        game.addActor(std::move(actor));
        // The actor is entered in ids under its level id, so link() can resolve references to it.
        ids[id] = made;
        return *made;
    }
};

} // namespace

TEST_F(Scripts, TheLoaderMakesBothAndNothingCanHurtThem)
{
    // Each script is a Script actor that holds the shared infinite-energy instance, has no body
    // and is not a trigger.
    KillAllEnemy& all = script<KillAllEnemy>(1, "0");
    DestroyGoldenSaucer& golden = script<DestroyGoldenSaucer>(2, "0");
    for (Actor* actor : {static_cast<Actor*>(&all), static_cast<Actor*>(&golden)}) {
        EXPECT_EQ(actor->actorType(), ActorType::Script);
        EXPECT_EQ(actor->getEnergy(), &EnergyInfinite::instance());
        EXPECT_EQ(actor->getBody(), nullptr);
        EXPECT_EQ(actor->asTrigger(), nullptr);
    }
}

TEST_F(Scripts, KillAllEnemyStrikesEveryEnemyOnceItsTriggerHolds)
{
    // The expected energies below show 3 points taken from the alien, brain, fur ball and robot.
    // The saucer, turret, mine and recruit keep theirs.
    StandIn& alien = put<StandIn>(0, ActorType::Alien, 5.0f);
    StandIn& brain = put<StandIn>(0, ActorType::Brain, 3.0f);
    StandIn& furBall = put<StandIn>(0, ActorType::FurBall, 1.0f);
    StandIn& robot = put<StandIn>(0, ActorType::Robot, 10.0f);
    StandIn& saucer = put<StandIn>(0, ActorType::Saucer, 5.0f);
    StandIn& turret = put<StandIn>(0, ActorType::LaserTurret, 5.0f);
    StandIn& mine = put<StandIn>(0, ActorType::Mine, 1.0f);
    StandIn& recruit = put<StandIn>(0, ActorType::Recruit, 5.0f);
    FixedTrigger& won = fixed(9);
    KillAllEnemy& strike = script<KillAllEnemy>(1, "9");
    link();

    // The first step is the script's first look; lookedAt marks when its once-a-second schedule
    // began.
    game.updateStep();
    const float lookedAt = game.timer.time;
    steps(10);
    // The trigger starts holding only after ten more steps, so the strike has to come at a later
    // look.
    won.holds = true;
    const float heldFrom = game.timer.time;
    // Steps until the script is gone, with a three-second cap so a script that never strikes fails
    // instead of looping.
    while (Alive(game, &strike) && game.timer.time < heldFrom + 3.0f) {
        game.updateStep();
    }
    EXPECT_FALSE(Alive(game, &strike)) << "gone after the step it struck in";
    // The strike must come at the first look after the trigger holds: within a second of the first
    // look, plus 1.5 steps of slack.
    EXPECT_LE(game.timer.time, lookedAt + 1.0f + 1.5f * game.timer.stepLength()) << "it looks once a second";

    EXPECT_EQ(alien.energy.get(), 2.0f);
    EXPECT_EQ(brain.energy.get(), 0.0f) << "3 points kill what has 3 or less";
    EXPECT_EQ(furBall.energy.get(), -2.0f);
    EXPECT_EQ(robot.energy.get(), 7.0f);
    EXPECT_EQ(saucer.energy.get(), 5.0f);
    EXPECT_EQ(turret.energy.get(), 5.0f);
    EXPECT_EQ(mine.energy.get(), 1.0f);
    EXPECT_EQ(recruit.energy.get(), 5.0f);
}

TEST_F(Scripts, ScriptsWithoutATriggerNeverAct)
{
    // Trigger id 9 is a plain alien and nothing has id 0, so neither script has a trigger. Both
    // stay alive with nextThinkTime at -1 and harm nothing.
    StandIn& alien = put<StandIn>(0, ActorType::Alien, 5.0f);
    StandInSaucer& saucer = put<StandInSaucer>(4, true);
    put<StandIn>(9, ActorType::Alien);  // no trigger
    KillAllEnemy& all = script<KillAllEnemy>(1, "9");
    DestroyGoldenSaucer& golden = script<DestroyGoldenSaucer>(2, "0");
    link();
    steps(120);
    EXPECT_TRUE(Alive(game, &all));
    EXPECT_TRUE(Alive(game, &golden));
    EXPECT_EQ(all.nextThinkTime, -1.0f);
    EXPECT_EQ(golden.nextThinkTime, -1.0f);
    EXPECT_EQ(alien.energy.get(), 5.0f);
    EXPECT_EQ(saucer.energy.get(), 40.0f);
}

TEST_F(Scripts, TheGoldenSaucerTakesAHeavyBlowAtTheFirstStep)
{
    // Both saucers start at 40 energy, as the checks show; the alien at 6 shows other actors are
    // passed over.
    StandInSaucer& plain = put<StandInSaucer>(4, false);
    StandInSaucer& golden = put<StandInSaucer>(5, true);
    put<StandIn>(6, ActorType::Alien);  // not a saucer
    fixed(9, true);
    DestroyGoldenSaucer& blow = script<DestroyGoldenSaucer>(1, "9");
    link();
    // link() picks the golden saucer as the target before any step runs.
    EXPECT_EQ(blow.saucer, &golden);
    game.updateStep();
    // A single step takes 30 from the golden saucer, leaving 10, and the script leaves the world.
    EXPECT_EQ(golden.energy.get(), 10.0f);
    EXPECT_EQ(plain.energy.get(), 40.0f);
    EXPECT_FALSE(Alive(game, &blow));
}

TEST_F(Scripts, OnlyOneOfSeveralGoldenSaucersIsHit)
{
    StandInSaucer& first = put<StandInSaucer>(4, true);
    StandInSaucer& second = put<StandInSaucer>(5, true);
    fixed(9, true);
    script<DestroyGoldenSaucer>(1, "9");
    link();
    game.updateStep();
    // One saucer dropped to 10 and the other kept 40, so exactly one match and a total of 50.
    EXPECT_EQ((first.energy.get() == 10.0f) + (second.energy.get() == 10.0f), 1);
    EXPECT_EQ(first.energy.get() + second.energy.get(), 50.0f);
}

TEST_F(Scripts, ASaucerThatLeavesFirstIsNeverHit)
{
    StandInSaucer& golden = put<StandInSaucer>(5, true);
    FixedTrigger& start = fixed(9);
    DestroyGoldenSaucer& blow = script<DestroyGoldenSaucer>(1, "9");
    link();
    steps(30);
    // Waiting: it looks again within 0.2 s.
    EXPECT_GT(blow.nextThinkTime, game.timer.time);
    EXPECT_LE(blow.nextThinkTime, game.timer.time + 0.2f + 1e-4f);
    // Removing the saucer clears the script's pointer to it at once, before any step.
    remove(golden);
    EXPECT_EQ(blow.saucer, nullptr);
    start.holds = true;
    steps(30);
    // Once the trigger holds and no saucer is left, the script plans no further look.
    EXPECT_EQ(blow.nextThinkTime, -1.0f);
    EXPECT_TRUE(Alive(game, &blow)) << "inert, it stays";
}
