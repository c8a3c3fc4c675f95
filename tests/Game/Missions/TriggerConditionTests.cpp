// The condition triggers over stand-in actors of the kinds they count and
// watch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Missions/TriggerCheckpoints.h"
#include "Game/Missions/TriggerCounts.h"
#include "Game/Missions/TriggerRunOverCount.h"
#include "TriggerWorld.h"

using P = PropertyName;

// ============================================================== COUNTS

TEST_F(TriggerWorld, CountingTriggersCountOnlyTheLivingOfTheirKind)
{
    // Each member is one actor to place: its kind, its energy value, and whether it has an energy
    // at all.
    struct Member {
        ActorType kind;
        float energy;
        bool hasEnergy = true;
    };
    // Each case gives a trigger with its properties, the actors in the world and the expected
    // value. An energy of 0 or below counts as dead, and stay-alive does not count a
    // RecruitImpostor as a recruit.
    const struct Case {
        const char* name;
        Class type;
        std::vector<LevelData::Property> properties;
        std::vector<Member> actors;
        bool expected;
    } cases[] = {
        {"no recruits at all", Class::TriggerStayAlive, {}, {}, true},
        {"a living recruit", Class::TriggerStayAlive, {}, {{ActorType::Recruit, 1.0f}}, false},
        {"dead recruits and others alive", Class::TriggerStayAlive, {},
         {{ActorType::Recruit, 0.0f}, {ActorType::Recruit, -2.0f}, {ActorType::RecruitImpostor, 1.0f},
          {ActorType::Alien, 1.0f}}, true},
        {"a recruit without energy", Class::TriggerStayAlive, {}, {{ActorType::Recruit, 1.0f, false}}, true},
        {"no mines", Class::TriggerRemoveMines, {}, {{ActorType::Alien, 1.0f}}, true},
        {"a live mine", Class::TriggerRemoveMines, {}, {{ActorType::Mine, 0.5f}}, false},
        {"a mine knocked to 0", Class::TriggerRemoveMines, {}, {{ActorType::Mine, 0.0f}}, true},
        {"four living sheep of four", Class::TriggerSheepAlive, {{P::SheepCount, "4"}},
         {{ActorType::Sheep, 1.0f}, {ActorType::Sheep, 1.0f}, {ActorType::Sheep, 1.0f}, {ActorType::Sheep, 1.0f}}, true},
        {"three living sheep of four", Class::TriggerSheepAlive, {{P::SheepCount, "4"}},
         {{ActorType::Sheep, 1.0f}, {ActorType::Sheep, 1.0f}, {ActorType::Sheep, 1.0f}, {ActorType::Sheep, -1.0f}}, false},
        {"no count asked", Class::TriggerSheepAlive, {}, {}, true},
        {"a negative count", Class::TriggerSheepAlive, {{P::SheepCount, "-2"}}, {}, true},
        {"no generators", Class::TriggerDestroyEnemyGenerators, {}, {{ActorType::Saucer, 1.0f}}, true},
        {"a generator", Class::TriggerDestroyEnemyGenerators, {}, {{ActorType::EnemyGenerator, 1.0f}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.clear();
        ids.clear();
        for (const Member& member : c.actors) {
            // Each actor gets id 0, since nothing links to it.
            StandIn& actor = put<StandIn>(0, member.kind, member.energy);
            // An actor without an energy is not counted as living, as the case "a recruit without
            // energy" shows.
            actor.hasEnergy = member.hasEnergy;
        }
        // Sheep-alive needs at least SheepCount living sheep. Four of four holds and three of four
        // does not, while with no count or a count of -2 it holds with no sheep at all.
        Trigger& trigger = make(c.type, 1, c.properties);
        link();
        EXPECT_EQ(now(trigger), c.expected);
        // Every counting trigger here is an objective without any IsObjective property.
        EXPECT_TRUE(trigger.isObjective());
    }
}

TEST_F(TriggerWorld, CountingTriggersHaveTheirObjectiveTexts)
{
    const struct Case {
        Class type;
        const char* text;
    } cases[] = {
        {Class::TriggerStayAlive, "Don't die"},
        {Class::TriggerKillAllEnemy, "Kill all enemy"},
        {Class::TriggerDestroyEnemyGenerators, "Destroy all saucers"},
        {Class::TriggerRemoveMines, "Remove all landmines"},
        {Class::TriggerSheepAlive, "Protect the sheep"},
        {Class::TriggerSheepInPen, "Get sheep into pen"},
        {Class::TriggerCheckpoints, "Collect all the dots"},
        {Class::TriggerPickup, "Collect pickup"},
    };
    // Ids count up from 1, so each trigger gets its own; none is linked.
    int id = 1;
    for (const Case& c : cases) {
        Trigger& trigger = make(c.type, id++);
        // These are built-in texts, since none of these triggers was given an ObjectiveText.
        EXPECT_EQ(trigger.text(), c.text) << ClassName(c.type);
    }
}

TEST_F(TriggerWorld, AGeneratorTheGameCouldNotMakeIsNeverDestroyed)
{
    Trigger& generators = make(Class::TriggerDestroyEnemyGenerators, 1);
    // While unhandledGenerators is 1, the trigger reads false even though no generator actor
    // exists.
    game.unhandledGenerators = 1;
    EXPECT_FALSE(now(generators));
    game.unhandledGenerators = 0;
    StandIn& generator = put<StandIn>(0, ActorType::EnemyGenerator);
    generator.hasEnergy = false;  // not counted without an energy
    EXPECT_TRUE(now(generators));
}

TEST_F(TriggerWorld, TheEnemyCountIsRenewedAtMostEveryHalfSecond)
{
    StandIn& alien = put<StandIn>(0, ActorType::Alien);
    StandIn& robot = put<StandIn>(0, ActorType::Robot);
    put<StandIn>(0, ActorType::Saucer);      // not an enemy it counts
    put<StandIn>(0, ActorType::LaserTurret); // nor this
    Trigger& killAll = make(Class::TriggerKillAllEnemy, 1);
    link();
    auto& counter = made<TriggerKillAllEnemy>(killAll);

    // The first step counts two enemies, the alien and the robot, and records the current game
    // time as the time of the count.
    EXPECT_FALSE(stepAndRead(killAll));
    EXPECT_EQ(counter.enemyCount, 2);
    const float countedAt = counter.countedAt;
    EXPECT_EQ(countedAt, game.timer.time);

    // Both enemies are now dead, but until the next count the trigger answers from the cached
    // count of 2.
    alien.energy.value = -1.0f;
    robot.energy.value = 0.0f;
    float noticedAt = 0.0f;
    for (int i = 0; i < 60 && noticedAt == 0.0f; ++i) {
        if (stepAndRead(killAll)) {
            noticedAt = game.timer.time;
        }
    }
    ASSERT_NE(noticedAt, 0.0f);
    EXPECT_GT(noticedAt, countedAt + 0.5f) << "the last count answers in between";
    // The death must be noticed within one and a half step lengths after the half second.
    EXPECT_LE(noticedAt, countedAt + 0.5f + 1.5f * game.timer.stepLength());

    // A newcomer is noticed at the next count too.
    const float quietSince = counter.countedAt;
    // A brain added after the count is missed until the next count, so the trigger keeps reading
    // true meanwhile.
    put<StandIn>(0, ActorType::Brain);
    EXPECT_TRUE(stepAndRead(killAll));
    int steps = 1;
    // Reads until the trigger turns false, at most 60 steps. By then more than half a second has
    // passed since the last count, and one enemy is counted.
    while (stepAndRead(killAll) && steps < 60) {
        ++steps;
    }
    EXPECT_GT(game.timer.time, quietSince + 0.5f);
    EXPECT_EQ(counter.enemyCount, 1);
}

TEST_F(TriggerWorld, TheFirstEvaluationAlwaysCounts)
{
    put<StandIn>(0, ActorType::FurBall);
    Trigger& killAll = make(Class::TriggerKillAllEnemy, 1);
    // At game time 0, the first evaluation still counts and finds the fur ball as an enemy; the
    // second read agrees.
    EXPECT_FALSE(now(killAll)) << "even at game time 0";
    EXPECT_FALSE(now(killAll));
}

// ============================================================== SHEEP IN PEN

TEST_F(TriggerWorld, SheepAreInThePenWhenEveryLivingSheepHasArrived)
{
    struct Sheep {
        float energy;
        bool penned;
    };
    const struct Case {
        const char* name;
        std::vector<Sheep> flock;
        bool plainSheep;  // a sheep that cannot tell whether it is penned
        bool expected;
    } cases[] = {
        {"all penned", {{1.0f, true}, {1.0f, true}, {1.0f, true}}, false, true},
        {"one still out", {{1.0f, true}, {1.0f, false}, {1.0f, true}}, false, false},
        {"the one out is dead", {{1.0f, true}, {0.0f, false}, {1.0f, true}}, false, true},
        {"none penned yet", {{1.0f, false}}, false, false},
        {"the whole flock dead", {{0.0f, true}, {-1.0f, false}}, false, false},
        {"no sheep at all", {}, false, false},
        {"a sheep without a pen", {{1.0f, true}}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.clear();
        ids.clear();
        for (const Sheep& sheep : c.flock) {
            // StandInSheep can say whether it is penned; its energy and its penned flag are set
            // for each case.
            StandInSheep& member = put<StandInSheep>(0);
            member.energy.value = sheep.energy;
            member.penned = sheep.penned;
        }
        // A plain StandIn of kind Sheep cannot tell whether it is penned, and its presence makes
        // the trigger false even though the other sheep is penned.
        if (c.plainSheep) {
            put<StandIn>(0, ActorType::Sheep);
        }
        Trigger& inPen = make(Class::TriggerSheepInPen, 1);
        // Only living sheep must be penned, and dead ones are ignored. With no living sheep, as in
        // "the whole flock dead" and "no sheep at all", the trigger reads false.
        EXPECT_EQ(now(inPen), c.expected);
    }
}

// ============================================================== WATCHES

TEST_F(TriggerWorld, EnergyWatchesOneActorWhileItIsThere)
{
    // The tower starts with energy 10, and the spirit has no energy at all.
    StandIn& tower = put<StandIn>(5, ActorType::LaserTurret, 10.0f);
    StandIn& spirit = put<StandIn>(6, ActorType::Alien);
    spirit.hasEnergy = false;
    Trigger& watch = make(Class::TriggerEnergy, 1, {{P::LinkWatchedActor, "5"}, {P::IsObjective, "1"}, {P::ObjectiveText, "Guard the tower"}});
    Trigger& noEnergy = make(Class::TriggerEnergy, 2, {{P::LinkWatchedActor, "6"}});
    // Id 99 matches no actor.
    Trigger& nothing = make(Class::TriggerEnergy, 3, {{P::LinkWatchedActor, "99"}});
    link();
    EXPECT_EQ(watch.text(), "Guard the tower");
    EXPECT_TRUE(watch.isObjective());
    // noEnergy has no IsObjective property, so it is no objective.
    EXPECT_FALSE(noEnergy.isObjective());

    EXPECT_TRUE(now(watch));
    EXPECT_FALSE(now(noEnergy));
    EXPECT_FALSE(now(nothing));
    // An energy of -1 reads as destroyed, even though the actor stays in the game.
    tower.energy.value = -1.0f;  // a wreck that stays
    EXPECT_FALSE(now(watch));
    tower.energy.value = 5.0f;
    // The energy is restored before removal, so the false read that follows is due only to the
    // actor leaving.
    remove(tower);
    EXPECT_FALSE(now(watch));
}

TEST_F(TriggerWorld, EnterSeesLivingRecruitsAndVehiclesAndAnyImpostorInItsBox)
{
    // Each case places one actor near a box at 400, 400 of size 320 by 320. A living recruit or
    // vehicle inside the box or overlapping it counts, but one that only touches the edge does
    // not. An impostor counts even when dead, and sheep and rafts never count.
    const struct Case {
        const char* name;
        ActorType kind;
        float energy;
        Vector2 at;
        bool expected;
    } cases[] = {
        {"a recruit inside", ActorType::Recruit, 1.0f, {500.0f, 500.0f}, true},
        {"a recruit overlapping the edge", ActorType::Recruit, 1.0f, {405.0f, 500.0f}, true},
        {"a recruit just touching the edge", ActorType::Recruit, 1.0f, {390.0f, 500.0f}, false},
        {"a recruit outside", ActorType::Recruit, 1.0f, {300.0f, 500.0f}, false},
        {"a dead recruit inside", ActorType::Recruit, 0.0f, {500.0f, 500.0f}, false},
        {"a car inside", ActorType::Vehicle, 1.0f, {500.0f, 500.0f}, true},
        {"a wrecked car inside", ActorType::Vehicle, -1.0f, {500.0f, 500.0f}, false},
        {"a dead impostor inside", ActorType::RecruitImpostor, -1.0f, {500.0f, 500.0f}, true},
        {"a sheep inside", ActorType::Sheep, 1.0f, {500.0f, 500.0f}, false},
        {"a raft inside", ActorType::Raft, 1.0f, {500.0f, 500.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.clear();
        ids.clear();
        StandIn& actor = put<StandIn>(0, c.kind, c.energy);
        actor.place(game, c.at);
        Trigger& enter = make(Class::TriggerEnter, 1, {{P::PositionX, "400"}, {P::PositionY, "400"}, {P::Width, "320"}, {P::Height, "320"}});
        EXPECT_EQ(now(enter), c.expected);
        // Takes this case's body out of the map before the next case.
        game.map.remove(&actor.body);
    }
}

TEST_F(TriggerWorld, MoneyIsReachedAtTheAmount)
{
    // "true" is accepted as an objective flag.
    Trigger& money = make(Class::TriggerMoney, 1, {{P::Amount, "1000000"}, {P::IsObjective, "true"}, {P::ObjectiveText, "Get rich"}});
    EXPECT_EQ(money.text(), "Get rich");
    EXPECT_TRUE(money.isObjective());
    game.money = 999999;
    // One short of the amount is not enough; the trigger holds at the amount itself.
    EXPECT_FALSE(now(money));
    game.money = 1000000;
    EXPECT_TRUE(now(money));
}

TEST_F(TriggerWorld, APickupCollectedStaysCollectedAfterItLeaves)
{
    const struct Case {
        const char* name;
        bool collect;
        bool whileThere;
        bool afterRemoval;
    } cases[] = {
        {"collected", true, true, true},
        {"left uncollected", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.clear();
        ids.clear();
        StandInPickup& pickup = put<StandInPickup>(5);
        // IsObjective "3" is neither "1" nor "true", so the trigger is no objective.
        Trigger& trigger = make(Class::TriggerPickup, 1, {{P::LinkPickup, "5"}, {P::IsObjective, "3"}});
        link();
        EXPECT_FALSE(trigger.isObjective()) << "\"3\" is no objective";
        EXPECT_FALSE(now(trigger));
        if (c.collect) {
            // Setting collectedAt marks the pickup as collected.
            pickup.collectedAt = 12.0f;
        }
        EXPECT_EQ(now(trigger), c.whileThere);
        // A collected pickup stays collected after it is removed, and one never collected stays
        // uncollected.
        remove(pickup);
        EXPECT_EQ(now(trigger), c.afterRemoval);
    }

    // An actor of another kind, or none, is never collected.
    game.clear();
    ids.clear();
    // Id 5 is taken here by an alien instead of a pickup.
    put<StandIn>(5, ActorType::Alien);
    Trigger& wrongKind = make(Class::TriggerPickup, 1, {{P::LinkPickup, "5"}, {P::IsObjective, "1"}});
    Trigger& none = make(Class::TriggerPickup, 2, {{P::LinkPickup, "0"}});
    link();
    // This trigger is an objective even though it can never hold, since its link is no pickup.
    EXPECT_TRUE(wrongKind.isObjective());
    EXPECT_FALSE(now(wrongKind));
    EXPECT_FALSE(now(none));
}

// ============================================================== RUN OVER

TEST_F(TriggerWorld, RunOverHitsCountFromTheStartTriggerOn)
{
    StandInVehicle& car = put<StandInVehicle>(7);
    FixedTrigger& start = fixed(8);
    Trigger& goal = make(Class::TriggerRunOverCount, 1,
                         {{P::LinkVehicle, "7"}, {P::LinkTrigger, "8"}, {P::RunOverCount, "100"},
                          {P::IsObjective, "1"}, {P::ObjectiveText, "Run them over"}});
    link();
    EXPECT_EQ(goal.text(), "Run them over");
    EXPECT_TRUE(goal.isObjective());

    // Hits before the start are not counted.
    car.hits = 150;  // before the start: not counted
    EXPECT_FALSE(now(goal));
    // One read evaluates the start trigger once.
    EXPECT_EQ(start.evals, 1) << "the start trigger is read at every evaluation";
    start.holds = true;
    // The start trigger holds at this evaluation, so the 150 hits become the base. 249 is then 99
    // hits past it, one short, and 250 meets the count of 100.
    EXPECT_FALSE(now(goal));
    car.hits = 249;
    EXPECT_FALSE(now(goal));
    car.hits = 250;
    EXPECT_TRUE(now(goal));
    // Once met, the goal needs neither its start trigger nor its vehicle.
    start.holds = false;
    remove(car);
    EXPECT_TRUE(now(goal)) << "once met it stays met";
}

TEST_F(TriggerWorld, RunOverGoalsWithoutTheirVehicleOrStart)
{
    // A vehicle lost before the goal leaves it unmet.
    StandInVehicle& car = put<StandInVehicle>(7);
    // Losing the vehicle before its count of 2 is met leaves the goal false.
    Trigger& lost = make(Class::TriggerRunOverCount, 1, {{P::LinkVehicle, "7"}, {P::RunOverCount, "2"}});
    // Without a start trigger counting starts at the first evaluation.
    StandInVehicle& tank = put<StandInVehicle>(9);
    Trigger& noStart = make(Class::TriggerRunOverCount, 2, {{P::LinkVehicle, "9"}, {P::RunOverCount, "2"}});
    Trigger& noVehicle = make(Class::TriggerRunOverCount, 3, {{P::LinkVehicle, "0"}});
    link();
    EXPECT_FALSE(now(lost));
    remove(car);
    EXPECT_FALSE(now(lost));

    // With no start trigger, the base is taken at the first read: 5 hits give a base of 5, and 7
    // is 2 past it, meeting the count of 2.
    tank.hits = 5;
    EXPECT_FALSE(now(noStart));
    tank.hits = 7;
    EXPECT_TRUE(now(noStart));
    // A link of 0 leaves the goal without a vehicle, so it never holds.
    EXPECT_FALSE(now(noVehicle));
}

// ============================================================== CHECKPOINTS

TEST_F(TriggerWorld, CountModeWaitsForEveryDotToLeave)
{
    std::vector<StandInMark*> marks;
    for (int i = 0; i < 5; ++i) {
        marks.push_back(&put<StandInMark>(10 + i));
    }
    // A first checkpoint of 0 selects count mode, mode 1.
    Trigger& dots = make(Class::TriggerCheckpoints, 1, {{P::LinkFirstCheckpoint, "0"}});
    link();
    EXPECT_EQ(made<TriggerCheckpoints>(dots).mode, 1);
    EXPECT_TRUE(marks[0]->waiting) << "count mode leaves the marks alone";
    // Each read comes before one mark is removed, so the trigger is false while any mark is left
    // and true after the fifth is gone.
    for (StandInMark* mark : marks) {
        EXPECT_FALSE(now(dots));
        remove(*mark);
    }
    EXPECT_TRUE(now(dots));

    // A first checkpoint that is no mark also counts.
    game.clear();
    ids.clear();
    put<StandIn>(20, ActorType::Alien);
    Trigger& wrong = make(Class::TriggerCheckpoints, 1, {{P::LinkFirstCheckpoint, "20"}});
    link();
    // A link to an alien also falls back to count mode, and with no marks it holds at once.
    EXPECT_EQ(made<TriggerCheckpoints>(wrong).mode, 1);
    EXPECT_TRUE(now(wrong)) << "no dots at all";
}

TEST_F(TriggerWorld, ChainModeWalksTheMarksOneAtATime)
{
    StandInMark& a = put<StandInMark>(10);
    StandInMark& b = put<StandInMark>(11);
    StandInMark& c = put<StandInMark>(12);
    a.next = &b;
    b.next = &c;
    for (StandInMark* mark : {&a, &b, &c}) {
        // All three marks are placed on the map at the same point.
        mark->place(game, {100.0f, 100.0f});
    }
    Trigger& dots = make(Class::TriggerCheckpoints, 1, {{P::LinkFirstCheckpoint, "10"}});
    link();
    auto& chain = made<TriggerCheckpoints>(dots);
    // Mode 0 is chain mode, with current set to the first mark.
    EXPECT_EQ(chain.mode, 0);
    EXPECT_EQ(chain.current, &a);
    EXPECT_FALSE(a.waiting || b.waiting || c.waiting) << "linking shows the chain";

    // b is marked waiting by hand, to show that advancing to it clears the flag again.
    b.waiting = true;
    EXPECT_FALSE(stepAndRead(dots));
    a.reached = true;
    EXPECT_FALSE(stepAndRead(dots));
    // Reaching a removes it during the step and moves the chain on to b.
    EXPECT_FALSE(Alive(game, &a));
    EXPECT_EQ(chain.current, &b);
    EXPECT_FALSE(b.waiting) << "the current mark is shown at once";
    b.reached = true;
    // With b reached, this step moves the chain on to c.
    game.updateStep();
    c.reached = true;
    // Reaching c is acted on only in a step: a bare read right after is false, and the next step
    // and read give true.
    EXPECT_FALSE(now(dots));
    EXPECT_TRUE(stepAndRead(dots));
    EXPECT_TRUE(game.map.dynamicBodies.empty()) << "every reached mark left the map";
}

TEST_F(TriggerWorld, AChainEndsWhereAMarkWasReachedOutOfTurn)
{
    StandInMark& a = put<StandInMark>(10);
    StandInMark& b = put<StandInMark>(11);
    StandInMark& c = put<StandInMark>(12);
    a.next = &b;
    b.next = &c;
    Trigger& dots = make(Class::TriggerCheckpoints, 1, {{P::LinkFirstCheckpoint, "10"}});
    link();
    remove(b);  // reached before its turn: it removed itself
    // Removing b cuts a's next link, so the chain now ends at a.
    EXPECT_EQ(a.next, nullptr);
    a.reached = true;
    EXPECT_TRUE(stepAndRead(dots)) << "c is not needed";
    // c is never reached and stays in the game.
    EXPECT_TRUE(Alive(game, &c));
}

TEST_F(TriggerWorld, AChainThatClosesOnItselfStillLinks)
{
    StandInMark& a = put<StandInMark>(10);
    StandInMark& b = put<StandInMark>(11);
    // a and b name each other, so linking must end instead of walking the loop forever.
    a.next = &b;
    b.next = &a;
    Trigger& dots = make(Class::TriggerCheckpoints, 1, {{P::LinkFirstCheckpoint, "10"}});
    link();
    EXPECT_FALSE(a.waiting || b.waiting);
    // Neither mark has been reached, so the trigger reads false.
    EXPECT_FALSE(now(dots));
}
