// The triggers that read other triggers: proxies, win and lose, logic,
// delays, the switch and the time limit; and the factory that makes every
// trigger kind.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "Common/Random.h"
#include "Game/Missions/TriggerCheckpoints.h"
#include "Game/Missions/TriggerCounts.h"
#include "Game/Missions/TriggerDelay.h"
#include "Game/Missions/TriggerLogical.h"
#include "Game/Missions/TriggerProxy.h"
#include "Game/Missions/TriggerRunOverCount.h"
#include "Game/Missions/TriggerTimeLimit.h"
#include "Game/Missions/TriggerWatches.h"
#include "TriggerWorld.h"

using P = PropertyName;

// ============================================================== FACTORY

TEST_F(TriggerWorld, TheFactoryMakesEveryTriggerKind)
{
    // Each case pairs a level class with the dynamic type the factory must return for it. The loop
    // below also checks that the made actor reports itself as a trigger of that same class.
    const struct Case {
        Class type;
        const std::type_info& made;
    } cases[] = {
        {Class::TriggerCheckpoints, typeid(TriggerCheckpoints)},
        {Class::TriggerDelay, typeid(TriggerDelay)},
        {Class::TriggerDelayRandom, typeid(TriggerDelayRandom)},
        {Class::TriggerDestroyEnemyGenerators, typeid(TriggerDestroyEnemyGenerators)},
        {Class::TriggerEnergy, typeid(TriggerEnergy)},
        {Class::TriggerEnter, typeid(TriggerEnter)},
        {Class::TriggerKillAllEnemy, typeid(TriggerKillAllEnemy)},
        {Class::TriggerLogicalAnd, typeid(TriggerLogicalAnd)},
        {Class::TriggerLogicalNot, typeid(TriggerLogicalNot)},
        {Class::TriggerLogicalOr, typeid(TriggerLogicalOr)},
        {Class::TriggerLose, typeid(TriggerLose)},
        {Class::TriggerMoney, typeid(TriggerMoney)},
        {Class::TriggerPickup, typeid(TriggerPickup)},
        {Class::TriggerRemoveMines, typeid(TriggerRemoveMines)},
        {Class::TriggerRunOverCount, typeid(TriggerRunOverCount)},
        {Class::TriggerSheepAlive, typeid(TriggerSheepAlive)},
        {Class::TriggerSheepInPen, typeid(TriggerSheepInPen)},
        {Class::TriggerStayAlive, typeid(TriggerStayAlive)},
        {Class::TriggerSwitch, typeid(TriggerSwitch)},
        {Class::TriggerTimeLimit, typeid(TriggerTimeLimit)},
        {Class::TriggerWin, typeid(TriggerWin)},
    };
    // Guards the table's size, so a kind dropped from it fails here instead of going unnoticed; 21
    // is the number of entries listed above.
    ASSERT_EQ(std::size(cases), 21u);
    for (const Case& c : cases) {
        SCOPED_TRACE(ClassName(c.type));
        // Every kind is made from an object with id 9 and no properties, so each kind must accept
        // missing properties.
        const std::unique_ptr<Actor> actor = CreateTrigger(game, object(c.type, 9));
        ASSERT_NE(actor, nullptr);
        // typeid on a reference to a polymorphic object yields its dynamic type, which is why the
        // pointer is dereferenced before the comparison.
        const Actor& made = *actor;
        EXPECT_EQ(typeid(made), c.made);
        EXPECT_EQ(actor->actorType(), ActorType::Trigger);
        ASSERT_NE(actor->asTrigger(), nullptr);
        // Each made trigger must report the class it was made from.
        EXPECT_EQ(actor->asTrigger()->triggerClass(), c.type);
    }
}

// ============================================================== PROXIES

TEST_F(TriggerWorld, ProxiesForwardTheirTargetAndReadItsAbsenceSafely)
{
    // The linked target can be one of six things: a trigger that holds, one that does not, id 0,
    // an id no actor has, an actor that is no trigger, or a holding trigger removed after linking.
    enum class Target { True, False, None, NoSuchId, NotATrigger, Removed };
    const struct Case {
        Class type;
        Target target;
        bool expected;
    } cases[] = {
        {Class::TriggerWin, Target::True, true},          {Class::TriggerWin, Target::False, false},
        {Class::TriggerWin, Target::None, false},         {Class::TriggerWin, Target::Removed, false},
        {Class::TriggerLose, Target::True, true},         {Class::TriggerLose, Target::NotATrigger, false},
        {Class::TriggerLogicalNot, Target::True, false},  {Class::TriggerLogicalNot, Target::False, true},
        {Class::TriggerLogicalNot, Target::None, true},   {Class::TriggerLogicalNot, Target::NoSuchId, true},
        {Class::TriggerLogicalNot, Target::Removed, true}, {Class::TriggerLogicalNot, Target::NotATrigger, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ClassName(c.type)) + " target " + std::to_string(static_cast<int>(c.target)));
        // Each case rebuilds the world from empty. Clearing ids as well keeps an actor from an
        // earlier case from resolving the link.
        game.clear();
        ids.clear();
        // Id 2 is always a real trigger and holds only in the True case, so every other case sees
        // either a false target or none at all.
        FixedTrigger& target = fixed(2, c.target == Target::True);
        // Id 3 is an actor of another kind, the one the NotATrigger case links to.
        put<StandIn>(3, ActorType::Alien);
        // Maps the case to the LinkTrigger value: "0" for none, "77" for an id nothing has, "3"
        // for the non-trigger and "2" otherwise.
        const char* targetId = c.target == Target::None ? "0" : c.target == Target::NoSuchId ? "77"
                             : c.target == Target::NotATrigger ? "3" : "2";
        Trigger& proxy = make(c.type, 1, {{P::LinkTrigger, targetId}});
        link();
        // The target is made to hold just before it goes, so a proxy that still read it would
        // report true where the win case expects false.
        if (c.target == Target::Removed) {
            target.holds = true;
            remove(target);
        }
        // Win and lose read false when no live trigger is linked, while the negation reads true,
        // since it negates that same false.
        EXPECT_EQ(now(proxy), c.expected);
    }
}

// A proxy takes its text and objective flag from its target. Both proxies over the kill-all
// trigger report its text and flag, while a proxy linked to 0 has an empty text and is no
// objective.
TEST_F(TriggerWorld, ProxiesForwardTextsAndObjectiveFlags)
{
    Trigger& leaf = make(Class::TriggerKillAllEnemy, 2);
    Trigger& win = make(Class::TriggerWin, 1, {{P::LinkTrigger, "2"}});
    Trigger& negation = make(Class::TriggerLogicalNot, 3, {{P::LinkTrigger, "2"}});
    Trigger& orphan = make(Class::TriggerLose, 4, {{P::LinkTrigger, "0"}});
    link();
    EXPECT_EQ(win.text(), "Kill all enemy");
    EXPECT_TRUE(win.isObjective());
    EXPECT_EQ(negation.text(), "Kill all enemy");
    EXPECT_TRUE(negation.isObjective());
    EXPECT_EQ(orphan.text(), "");
    EXPECT_FALSE(orphan.isObjective());
    EXPECT_EQ(leaf.text(), "Kill all enemy");
}

TEST_F(TriggerWorld, TheGameIsWonAndLostThroughItsProxies)
{
    // Both inner triggers start false, and the game must stay in play until one of them holds.
    FixedTrigger& goal = fixed(2);
    FixedTrigger& squadDead = fixed(4);
    make(Class::TriggerWin, 1, {{P::LinkTrigger, "2"}});
    make(Class::TriggerLose, 3, {{P::LinkTrigger, "4"}});
    link();
    // initialize runs after link, and the test expects it to find the win and lose proxies.
    game.initialize();
    ASSERT_NE(game.winTrigger, nullptr);
    ASSERT_NE(game.loseTrigger, nullptr);

    game.updateStep();
    EXPECT_EQ(game.state, GameState::Playing);
    // Both conditions are set before a single step, so the resulting state shows which one the
    // game checks first: Completed rather than Failed.
    goal.holds = true;
    squadDead.holds = true;
    game.updateStep();
    EXPECT_EQ(game.state, GameState::Completed) << "the win is asked first";
}

// ============================================================== LOGIC

TEST_F(TriggerWorld, AndAndOrCombineTheirChildrenInOrder)
{
    // Expected values and read counts for "and" and "or" over each list of children. The counts
    // check that evaluation stops early: for {true, false, true}, "and" is false after two reads
    // and "or" is true after one. An empty list makes "and" true and "or" false with no reads.
    const struct Case {
        std::vector<bool> children;
        bool andValue;
        int andReads;  // children read by "and" before it stops
        bool orValue;
        int orReads;
    } cases[] = {
        {{}, true, 0, false, 0},
        {{true}, true, 1, true, 1},
        {{false}, false, 1, false, 1},
        {{true, true, true}, true, 3, true, 1},
        {{true, false, true}, false, 2, true, 1},
        {{false, false, true}, false, 1, true, 3},
        {{false, false, false}, false, 1, false, 3},
    };
    // Child k gets id 11 + k, and its link value here must match that id.
    static const char* const childIds[] = {"11", "12", "13"};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.children));
        // Each case runs once per kind on a fresh world, so the children's evaluation counters
        // start at zero for each kind.
        for (const Class type : {Class::TriggerLogicalAnd, Class::TriggerLogicalOr}) {
            game.clear();
            ids.clear();
            std::vector<FixedTrigger*> children;
            std::vector<LevelData::Property> properties;
            for (size_t i = 0; i < c.children.size(); ++i) {
                children.push_back(&fixed(11 + static_cast<int>(i), c.children[i]));
                // childNames gives the property name of the i-th child slot, so the children fill
                // slots 0, 1 and 2 in order.
                properties.push_back({TriggerLogical::childNames[i], childIds[i]});
            }
            Trigger& logical = make(type, 1, properties);
            link();
            const bool isAnd = type == Class::TriggerLogicalAnd;
            EXPECT_EQ(now(logical), isAnd ? c.andValue : c.orValue) << ClassName(type);
            // Sums how many times the children were evaluated during the single read above.
            int reads = 0;
            for (const FixedTrigger* child : children) {
                reads += child->evals;
            }
            EXPECT_EQ(reads, isAnd ? c.andReads : c.orReads) << ClassName(type);
        }
    }
}

TEST_F(TriggerWorld, LogicalChildrenSkipGapsAndLinksToNothingAndKeepRepeats)
{
    fixed(5, true);
    fixed(6, true);
    put<StandIn>(7, ActorType::Alien);
    // Slots 0 ("5"), 1 ("0"), 3 ("-6"), 4 ("6"), 5 ("99"), 6 ("7") and 9 ("5") are set; slots 2, 7
    // and 8 are left empty.
    Trigger& logical = make(Class::TriggerLogicalAnd, 1,
                            {{P::LinkChild0, "5"}, {P::LinkChild1, "0"}, {P::LinkChild3, "-6"},
                             {P::LinkChild4, "6"}, {P::LinkChild5, "99"}, {P::LinkChild6, "7"},
                             {P::LinkChild9, "5"}});
    auto& and_ = made<TriggerLogicalAnd>(logical);
    // At load, ids 0 and -6 are dropped, while the unknown 99, the non-trigger 7 and the repeated
    // 5 are kept in slot order.
    EXPECT_EQ(and_.childIds, (std::vector<int32_t>{5, 6, 99, 7, 5}));
    link();
    // Linking keeps only the ids that resolve to triggers, so 99 and 7 fall out while both entries
    // for 5 remain. The id list is emptied once it has been used.
    EXPECT_EQ(and_.children, (std::vector<Trigger*>{ids[5]->asTrigger(), ids[6]->asTrigger(), ids[5]->asTrigger()}));
    EXPECT_TRUE(and_.childIds.empty());

    // Removing a child must drop every entry that points to it, here both entries for id 5,
    // leaving only 6.
    remove(*ids[5]);
    EXPECT_EQ(and_.children, (std::vector<Trigger*>{ids[6]->asTrigger()})) << "every entry of a removed child goes";
}

TEST_F(TriggerWorld, LogicalTextsJoinTheObjectiveChildren)
{
    // "Resist the attack" and "Protect the sheep" are objectives; so is a
    // negation over an objective box; the squad's life and a silent delay
    // are not listed.
    make(Class::TriggerDelay, 2, {{P::LinkTrigger, "0"}, {P::IsObjective, "1"}, {P::ObjectiveText, "Resist the attack"}});
    // Sheep-alive is given no objective property, yet it is listed under its built-in text
    // "Protect the sheep".
    make(Class::TriggerSheepAlive, 3, {{P::SheepCount, "4"}});
    make(Class::TriggerEnter, 4, {{P::IsObjective, "1"}, {P::ObjectiveText, "Don't leave the pen"}});
    // The negation has no text of its own, so it lists "Don't leave the pen" from the box it
    // reads.
    make(Class::TriggerLogicalNot, 5, {{P::LinkTrigger, "4"}});
    // This delay is flagged off and linked to nothing, so it has neither its own text nor a
    // target's, and the "and" leaves it out.
    make(Class::TriggerDelay, 6, {{P::LinkTrigger, "0"}, {P::IsObjective, "0"}, {P::ObjectiveText, "Hidden"}});
    // The children sit in slot order 2, 6, 3, 5. The joined text follows that order, skips 6, and
    // puts a newline between the remaining three.
    Trigger& joined = make(Class::TriggerLogicalAnd, 1,
                           {{P::LinkChild0, "2"}, {P::LinkChild1, "6"}, {P::LinkChild2, "3"}, {P::LinkChild3, "5"}});
    // An "or" whose only child is the silent delay has no text and is no objective.
    Trigger& silent = make(Class::TriggerLogicalOr, 7, {{P::LinkChild0, "6"}});
    // A logical trigger whose sole link is 0 has no children, so it is no objective and, being an
    // "or", reads false.
    Trigger& empty = make(Class::TriggerLogicalOr, 8, {{P::LinkChild0, "0"}});
    link();
    EXPECT_EQ(joined.text(), "Resist the attack\nProtect the sheep\nDon't leave the pen");
    EXPECT_TRUE(joined.isObjective());
    EXPECT_EQ(silent.text(), "");
    EXPECT_FALSE(silent.isObjective());
    EXPECT_EQ(empty.text(), "");
    EXPECT_FALSE(empty.isObjective());
    EXPECT_FALSE(now(empty));
}

TEST_F(TriggerWorld, TheObjectiveFlagDoesNotDependOnTheLinkOrder)
{
    // An "and" whose only objective comes through a proxy: whichever of the
    // two links first, the "and" is an objective.
    for (const bool andFirst : {true, false}) {
        SCOPED_TRACE(andFirst ? "and links first" : "proxy links first");
        game.clear();
        ids.clear();
        make(Class::TriggerStayAlive, 3);
        Trigger& proxy = make(Class::TriggerWin, 2, {{P::LinkTrigger, "3"}});
        Trigger& logical = make(Class::TriggerLogicalAnd, 1, {{P::LinkChild0, "2"}});
        // The two are linked by hand in the chosen order instead of through link(). This lets the
        // "and" ask the proxy for its flag before the proxy has found its own target.
        Actor& first = andFirst ? actorOf(logical) : actorOf(proxy);
        Actor& second = andFirst ? actorOf(proxy) : actorOf(logical);
        first.link(ids);
        second.link(ids);
        // Either way, the flag and the text come from the stay-alive trigger two links away.
        EXPECT_TRUE(logical.isObjective());
        EXPECT_EQ(logical.text(), "Don't die");
    }
}

TEST_F(TriggerWorld, TextsAndFlagsReadThroughACycleOfLinksEnd)
{
    // win -> delay -> and(not -> and ..., kill all enemy) : the "not" leads
    // back to the "and". Every reading ends and keeps the real objective.
    make(Class::TriggerWin, 1, {{P::LinkTrigger, "2"}});
    make(Class::TriggerDelay, 2, {{P::LinkTrigger, "3"}, {P::Delay, "2"}});
    make(Class::TriggerLogicalAnd, 3, {{P::LinkChild0, "4"}, {P::LinkChild1, "5"}});
    make(Class::TriggerLogicalNot, 4, {{P::LinkTrigger, "3"}});
    make(Class::TriggerKillAllEnemy, 5);
    make(Class::TriggerLogicalOr, 6, {{P::LinkChild0, "6"}});  // names itself
    make(Class::TriggerSwitch, 7, {{P::LinkTrigger, "8"}});
    make(Class::TriggerDelay, 8, {{P::LinkTrigger, "7"}});     // two proxies naming each other
    link();
    // Id 5, the kill-all leaf, is skipped. Ids 1 to 4 reach it through the cycle, while 6, 7 and 8
    // only reach each other.
    for (const int id : {1, 2, 3, 4, 6, 7, 8}) {
        Trigger& trigger = *ids[id]->asTrigger();
        SCOPED_TRACE(ClassName(trigger.triggerClass()));
        const std::string text = trigger.text();
        const bool objective = trigger.isObjective();
        // The value is read only to show that the evaluation ends; its result depends on the cycle
        // and is not checked.
        static_cast<void>(now(trigger));  // values read through the cycle end too
        // Ids up to 4 reach the kill-all leaf and must carry its text and flag. The rest reach no
        // objective and must report none.
        if (id <= 4) {
            EXPECT_NE(text.find("Kill all enemy"), std::string::npos) << text;
            EXPECT_TRUE(objective);
        } else {
            EXPECT_EQ(text, "");
            EXPECT_FALSE(objective);
        }
    }
}

// ============================================================== DELAYS

TEST_F(TriggerWorld, ADelayFollowsItsInputOnceItHasHeldLongerThanTheDelay)
{
    // Each input value is set before one step and one read. With delay "0", a change shows one
    // evaluation later, and only if it holds at two evaluations in a row. With "0.04", the output
    // turns on at the fourth true input and off at the fourth false one.
    const struct Case {
        const char* name;
        const char* delay;
        std::vector<bool> input;   // per evaluation, one step apart
        std::vector<bool> output;  // expected
    } cases[] = {
        {"delay 0 follows one evaluation late", "0", {true, true, true, false, false, true, true},
         {false, true, true, true, false, false, true}},
        {"a flickering input never gets through", "0", {true, false, true, false, true, false},
         {false, false, false, false, false, false}},
        {"a short delay waits more than its time", "0.04", {true, true, true, true, true, true},
         {false, false, false, true, true, true}},
        {"and back again the same way", "0.04", {true, true, true, true, true, false, false, false, false, false},
         {false, false, false, true, true, true, true, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.clear();
        ids.clear();
        FixedTrigger& input = fixed(2);
        Trigger& delay = make(Class::TriggerDelay, 1, {{P::LinkTrigger, "2"}, {P::Delay, c.delay}});
        link();
        std::vector<bool> outputs;
        for (const bool value : c.input) {
            input.holds = value;
            outputs.push_back(stepAndRead(delay));
        }
        EXPECT_EQ(outputs, c.output);
    }
}

TEST_F(TriggerWorld, ADelayOfOneSecondOverANegationFiresJustAfterASecond)
{
    // A negation linked to nothing reads true from the start, giving the delay a constant input.
    Trigger& always = make(Class::TriggerLogicalNot, 2, {{P::LinkTrigger, "0"}});
    Trigger& delay = make(Class::TriggerDelay, 1, {{P::LinkTrigger, "2"}, {P::Delay, "1"}});
    link();
    EXPECT_TRUE(now(always));
    // Records the time of the first step in which the delay has seen its input; the one-second
    // wait is measured from there.
    const float first = [&] {
        game.updateStep();
        now(delay);
        return game.timer.time;
    }();
    float firedAt = 0.0f;
    // Steps at most 120 times. If firedAt is still 0 afterwards, the delay never fired and the
    // assertion below fails.
    for (int i = 0; i < 120 && firedAt == 0.0f; ++i) {
        if (stepAndRead(delay)) {
            firedAt = game.timer.time;
        }
    }
    ASSERT_NE(firedAt, 0.0f);
    // The delay must have held strictly longer than one second, and it may fire at most one and a
    // half step lengths past that second.
    EXPECT_GT(firedAt, first + 1.0f);
    EXPECT_LE(firedAt, first + 1.0f + 1.5f * game.timer.stepLength()) << "in the first step past the second";
}

TEST_F(TriggerWorld, ADelayWithoutItsTargetKeepsItsOutput)
{
    FixedTrigger& input = fixed(2, true);
    Trigger& delay = make(Class::TriggerDelay, 1, {{P::LinkTrigger, "2"}, {P::Delay, "0"}});
    link();
    // The first read only starts the delay. With delay 0, the output holds from the second read
    // on.
    stepAndRead(delay);
    ASSERT_TRUE(stepAndRead(delay));
    // After the target goes, the output keeps its last value, true, on every later read.
    remove(input);
    EXPECT_TRUE(stepAndRead(delay));
    EXPECT_TRUE(stepAndRead(delay));
}

TEST_F(TriggerWorld, ADelayListsItsOwnObjectiveOrItsTargets)
{
    make(Class::TriggerKillAllEnemy, 2);
    // With the flag set, the delay lists its own text.
    Trigger& own = make(Class::TriggerDelay, 1, {{P::LinkTrigger, "2"}, {P::IsObjective, "1"}, {P::ObjectiveText, "Finish them!"}});
    Trigger& off = make(Class::TriggerDelay, 3, {{P::LinkTrigger, "2"}, {P::IsObjective, "0"}, {P::ObjectiveText, "Finish them!"}});
    Trigger& absent = make(Class::TriggerDelay, 4, {{P::LinkTrigger, "2"}, {P::ObjectiveText, "Finish them!"}});
    Trigger& orphan = make(Class::TriggerDelay, 5, {{P::LinkTrigger, "0"}});
    link();
    EXPECT_EQ(own.text(), "Finish them!");
    EXPECT_TRUE(own.isObjective());
    // With the flag "0", the delay falls back to its target's text, and it is still an objective
    // through the kill-all trigger.
    EXPECT_EQ(off.text(), "Kill all enemy");
    EXPECT_TRUE(off.isObjective());
    EXPECT_EQ(absent.text(), "Kill all enemy");
    // Without IsObjective, the ObjectiveText property is not stored at all, even though the text
    // still comes from the target.
    EXPECT_EQ(made<TriggerDelay>(absent).objectiveText, "") << "the text is read only with the flag stored";
    // Linked to 0, the delay has no target to fall back on.
    EXPECT_EQ(orphan.text(), "");
    EXPECT_FALSE(orphan.isObjective());
}

TEST_F(TriggerWorld, ARandomDelayIsDrawnOnceFromTheSharedGenerator)
{
    // The shared generator state is global. It is saved here and restored at the end, so later
    // tests see it unchanged.
    const Random::Xorshift128 saved = Random::state128;
    // Drawing from a copy predicts the value the trigger will get, without touching the shared
    // state.
    Random::Xorshift128 copy = saved;
    const uint32_t draw = Random::next(copy);
    // Maps the 32-bit draw to u in [0, 1] by dividing by the largest uint32 value.
    const float u = static_cast<float>(static_cast<double>(draw) / 4294967295.0);

    Trigger& trigger = make(Class::TriggerDelayRandom, 1, {{P::MinDelay, "6"}, {P::MaxDelay, "15"}});
    const float delay = made<TriggerDelayRandom>(trigger).delay;
    // The delay is (max − min)·u + min, so with 6 and 15 it is 9·u + 6; for example, u = 0.5 gives
    // 10.5.
    EXPECT_EQ(delay, 9.0f * u + 6.0f);
    EXPECT_GE(delay, 6.0f);
    EXPECT_LE(delay, 15.0f);
    // After the trigger's draw, the shared state's w equals the copy's after its single draw,
    // which shows the trigger drew exactly once.
    EXPECT_EQ(Random::state128.w, copy.w) << "exactly one draw";

    // With neither bound given, the delay is 0.
    Trigger& zero = make(Class::TriggerDelayRandom, 2);
    EXPECT_EQ(made<TriggerDelayRandom>(zero).delay, 0.0f);
    Random::state128 = saved;
}

// ============================================================== SWITCH

TEST_F(TriggerWorld, ASwitchFlipsOnceForGood)
{
    // Initial states "1" and "true" start the switch on, while "0" and "3" start it off, so "3" is
    // not taken as true. Each switch flips to the other value the first time its input holds.
    const struct Case {
        const char* initial;
        bool before;
        bool after;
    } cases[] = {{"0", false, true}, {"1", true, false}, {"true", true, false}, {"3", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initial);
        game.clear();
        ids.clear();
        FixedTrigger& input = fixed(2);
        Trigger& latch = make(Class::TriggerSwitch, 1, {{P::LinkTrigger, "2"}, {P::InitialState, c.initial}});
        link();
        EXPECT_EQ(stepAndRead(latch), c.before);
        EXPECT_EQ(stepAndRead(latch), c.before);
        input.holds = true;
        // The flip happens during the step, so the read just after it already sees the new value.
        EXPECT_EQ(stepAndRead(latch), c.after) << "flipped in the think pass of the step";
        input.holds = false;
        EXPECT_EQ(stepAndRead(latch), c.after);
        input.holds = true;
        EXPECT_EQ(stepAndRead(latch), c.after) << "never flips back";
        // Once flipped, the switch's next think time is -1, whatever its input does afterwards.
        EXPECT_EQ(actorOf(latch).nextThinkTime, -1.0f);
    }
}

TEST_F(TriggerWorld, ASwitchWithoutItsInputNeverFlips)
{
    FixedTrigger& input = fixed(2);
    Trigger& latch = make(Class::TriggerSwitch, 1, {{P::LinkTrigger, "2"}});
    // Linked to 0 with initial state "1", this switch has no input and must stay true.
    Trigger& orphan = make(Class::TriggerSwitch, 3, {{P::LinkTrigger, "0"}, {P::InitialState, "1"}});
    link();
    // Two steps with the input false leave the first switch off before its input is removed.
    steps(2);
    remove(input);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(stepAndRead(latch));
        EXPECT_TRUE(stepAndRead(orphan));
    }
}

// ============================================================== TIME LIMIT

TEST_F(TriggerWorld, ATimeLimitStartsWithItsTriggerAndLeavesWhenItRunsOut)
{
    FixedTrigger& start = fixed(2);
    Trigger& limit = make(Class::TriggerTimeLimit, 1, {{P::LinkTrigger, "2"}, {P::TimeLimit, "0.5"}});
    Actor* limitActor = &actorOf(limit);
    link();
    // Ten steps with the start trigger false must not start the countdown.
    steps(10);
    auto& countdown = made<TriggerTimeLimit>(limit);
    EXPECT_FALSE(countdown.started);
    start.holds = true;
    game.updateStep();
    ASSERT_TRUE(countdown.started);
    const float startedAt = game.timer.time;
    // The start time is the game time of the step in which the start trigger first held.
    EXPECT_EQ(countdown.startTime, startedAt);
    start.holds = false;  // once started it stays started

    int stepsAlive = 0;
    float before = game.timer.time;
    // Steps until the limit has removed itself, at most 100 steps; while it is alive it must read
    // false.
    while (Alive(game, limitActor) && stepsAlive < 100) {
        EXPECT_FALSE(now(limit));
        before = game.timer.time;
        game.updateStep();
        ++stepsAlive;
    }
    EXPECT_FALSE(Alive(game, limitActor));
    // The limit is gone only once 0.5 s have passed since the start. before is the time of the
    // last step in which it was still alive, which must be under 0.5 s after the start.
    EXPECT_GE(game.timer.time - startedAt, 0.5f) << "removed in the first step that reaches the limit";
    EXPECT_LT(before - startedAt, 0.5f);
}

TEST_F(TriggerWorld, ATimeLimitUnderAnAndLetsTheOtherChildrenDecide)
{
    // The holding-out mission: win when the squad lives and the time is up.
    FixedTrigger& squadAlive = fixed(3, true);
    // This time limit has no start trigger. It serves as child 0 of the "and" and as the only
    // child of the "or".
    make(Class::TriggerTimeLimit, 2, {{P::TimeLimit, "0.25"}});
    make(Class::TriggerLogicalAnd, 4, {{P::LinkChild0, "2"}, {P::LinkChild1, "3"}});
    make(Class::TriggerLogicalOr, 5, {{P::LinkChild0, "2"}});
    make(Class::TriggerWin, 1, {{P::LinkTrigger, "4"}});
    make(Class::TriggerLose, 6, {{P::LinkTrigger, "5"}});
    link();
    game.initialize();
    Trigger& holdOut = *ids[4]->asTrigger();
    Trigger& either = *ids[5]->asTrigger();

    int stepsPlayed = 0;
    // Plays at most 60 steps, stopping as soon as the game leaves the Playing state.
    while (game.state == GameState::Playing && stepsPlayed < 60) {
        game.updateStep();
        ++stepsPlayed;
    }
    EXPECT_EQ(game.state, GameState::Completed);
    // The win may not come before 0.25 s of game time, with 1e-4 allowed for summed step lengths;
    // 17 steps is the upper bound.
    EXPECT_GE(static_cast<float>(stepsPlayed) * game.timer.stepLength(), 0.25f - 1e-4f);
    EXPECT_LE(stepsPlayed, 17);
    // After the time limit has left, the "and" reads only the living squad and holds, while the
    // "or" has no child left and reads false.
    EXPECT_TRUE(now(holdOut));
    EXPECT_FALSE(now(either)) << "an \"or\" is never made true by its time limit";
    // Turning the squad's life off must turn the "and" off, since no other child remains.
    squadAlive.holds = false;
    EXPECT_FALSE(now(holdOut));
}

TEST_F(TriggerWorld, ATimeLimitOfZeroLeavesInTheStepItStarts)
{
    // An explicit "0" and an empty value both give a limit of zero.
    for (const char* limit : {"0", ""}) {
        game.clear();
        ids.clear();
        Trigger& zero = make(Class::TriggerTimeLimit, 1, {{P::TimeLimit, limit}, {P::IsObjective, "1"}, {P::ObjectiveText, "Hold out"}});
        Actor* actor = &actorOf(zero);
        // A reader later in the think pass still sees it true.
        bool seen = false;
        // The probe is added after the time limit and evaluates it from its own think, later in
        // the same pass.
        Probe& reader = put<Probe>(0);
        reader.onThink = [&] { seen = game.evaluator.eval(&zero); };
        // Text and flag are read before link(), so they come from the trigger's own properties.
        EXPECT_EQ(zero.text(), "Hold out");
        EXPECT_TRUE(zero.isObjective());
        link();
        game.updateStep();
        // The probe saw true in the very step in which the time limit removed itself.
        EXPECT_TRUE(seen);
        EXPECT_FALSE(Alive(game, actor));
    }
}

TEST_F(TriggerWorld, ATimeLimitWhoseStartTriggerLeavesStartsAtOnce)
{
    FixedTrigger& start = fixed(2);
    Trigger& limit = make(Class::TriggerTimeLimit, 1, {{P::LinkTrigger, "2"}, {P::TimeLimit, "100"}});
    link();
    steps(3);
    // Removing the start trigger after three steps must start the countdown at once, instead of
    // leaving it waiting.
    remove(start);
    game.updateStep();
    EXPECT_TRUE(made<TriggerTimeLimit>(limit).started);
    // The limit has a body, yet that body is never among the map's dynamic bodies.
    EXPECT_NE(actorOf(limit).getBody(), nullptr);
    EXPECT_TRUE(game.map.dynamicBodies.empty()) << "its body never enters the map";
}

// ============================================================== A MISSION

// The usual tree: win -> delay 2 s -> and(generators gone, enemies dead);
// lose -> no recruit alive.
class MissionTree : public TriggerWorld {
protected:
    // The actors the tree counts are an alien and a brain as enemies and a recruit as the squad;
    // all three are set in SetUp.
    StandIn* alien = nullptr;
    StandIn* brain = nullptr;
    StandIn* recruit = nullptr;

    void SetUp() override
    {
        alien = &put<StandIn>(0, ActorType::Alien);
        brain = &put<StandIn>(0, ActorType::Brain);
        recruit = &put<StandIn>(0, ActorType::Recruit);
        // The ids follow a level: 366 is kill all, 545 is the generators, 544 is the "and" of
        // both, 370 is a two-second delay flagged off, 368 is the win over it, 367 is stay-alive
        // and 369 is the lose over it.
        make(Class::TriggerKillAllEnemy, 366);
        make(Class::TriggerDestroyEnemyGenerators, 545);
        make(Class::TriggerLogicalAnd, 544, {{P::LinkChild0, "545"}, {P::LinkChild1, "366"}});
        make(Class::TriggerDelay, 370, {{P::Delay, "2"}, {P::IsObjective, "0"}, {P::LinkTrigger, "544"}});
        make(Class::TriggerWin, 368, {{P::LinkTrigger, "370"}});
        make(Class::TriggerStayAlive, 367);
        make(Class::TriggerLose, 369, {{P::LinkTrigger, "367"}});
        // link runs before initialize, which then finds the win and lose proxies.
        link();
        game.initialize();
    }

    // Steps until the level ends or the time runs out; the game time then.
    float playUntilTheEnd(float seconds)
    {
        // Stops at the first step that ends the level or reaches until, so the returned time may
        // pass until by up to one step.
        const float until = game.timer.time + seconds;
        while (game.state == GameState::Playing && game.timer.time < until) {
            game.updateStep();
        }
        return game.timer.time;
    }
};

TEST_F(MissionTree, ItIsWonAboutTwoSecondsAfterTheLastKill)
{
    // The delay is flagged off, so the win text is the "and"'s own: the generators child first,
    // then kill-all, in slot order.
    EXPECT_EQ(game.winTrigger->text(), "Destroy all saucers\nKill all enemy");
    playUntilTheEnd(1.0f);
    // The alien is killed, but the brain remains, so another second later the game is still in
    // play.
    alien->energy.damage(5.0f);
    playUntilTheEnd(1.0f);
    ASSERT_EQ(game.state, GameState::Playing) << "one enemy is left";
    brain->energy.damage(5.0f);
    const float lastKill = game.timer.time;
    const float end = playUntilTheEnd(10.0f);
    EXPECT_EQ(game.state, GameState::Completed);
    EXPECT_GT(end, lastKill + 2.0f);
    // The win comes more than two seconds after the last kill. Up to half a second more is allowed
    // because the enemy count is renewed at most every half second, plus a few steps.
    EXPECT_LE(end, lastKill + 2.5f + 2.5f * game.timer.stepLength()) << "the count may be half a second late";
}

TEST_F(MissionTree, ItIsLostWhenTheSquadDies)
{
    playUntilTheEnd(1.0f);
    // With the only recruit dead, stay-alive holds, and the lose proxy ends the game within one
    // step.
    recruit->energy.damage(5.0f);
    game.updateStep();
    EXPECT_EQ(game.state, GameState::Failed);
}

TEST_F(MissionTree, AGeneratorLeftStandingHoldsTheWinBack)
{
    // A generator added after initialize holds the win back, even with both enemies dead.
    StandIn& generator = put<StandIn>(0, ActorType::EnemyGenerator);
    alien->energy.damage(5.0f);
    brain->energy.damage(5.0f);
    playUntilTheEnd(5.0f);
    EXPECT_EQ(game.state, GameState::Playing);
    // Once the generator is gone, the two-second delay can run, and the game is completed within
    // five seconds.
    remove(generator);
    playUntilTheEnd(5.0f);
    EXPECT_EQ(game.state, GameState::Completed);
}
