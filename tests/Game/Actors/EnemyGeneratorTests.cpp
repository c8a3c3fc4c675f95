/*
 * Checks the enemy generator in two layers. The first is ParseEnemyGeneratorPattern, which turns a
 * comma-separated pattern text into a list of spawn, delay, limit, run and trigger instructions.
 * The second is the EnemyGenerator actor, which steps through those instructions in a scene.
 * GeneratorScene builds the generator from level objects: a host registered as id 50, a spawn Mark
 * with id 51 and the pattern texts as properties. It then calls linkAll so the generator resolves
 * its references from the id map. Timeline tests drive the scene with spawnTimes and compare the
 * gaps between spawns against tolerances of one step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EnemyScene.h"
#include "Game/Actors/Alien.h"
#include "Game/Actors/Brain.h"
#include "Game/Actors/EnemyGenerator.h"
#include "Game/Actors/Robot.h"
#include "Game/GameFixture.h"

using Kind = EnemyGeneratorInstruction::Kind;

// ============================================================== PATTERNS

TEST(EnemyGeneratorPattern, TheExampleReadsAsFourInstructions)
{
    // Each part is a keyword and its numbers: spawn takes a class, a count and an interval, delay
    // takes a time, limit takes a class and a count, and run takes a pattern index.
    const auto list = ParseEnemyGeneratorPattern("spawn Alien 3 2, delay 5, limit Alien 4, run 0");
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].kind, Kind::Spawn);
    EXPECT_EQ(list[0].type, Class::Alien);
    EXPECT_EQ(list[0].count, 3);
    EXPECT_FLOAT_EQ(list[0].interval, 2.0f);
    EXPECT_EQ(list[1].kind, Kind::Delay);
    EXPECT_FLOAT_EQ(list[1].delay, 5.0f);
    EXPECT_EQ(list[2].kind, Kind::Limit);
    EXPECT_EQ(list[2].type, Class::Alien);
    EXPECT_EQ(list[2].limit, 4);
    EXPECT_EQ(list[3].kind, Kind::Run);
    EXPECT_EQ(list[3].patternIndex, 0);
}

// A part that fails to parse is dropped while its neighbours stay, as the bogus case shows. Empty
// parts give nothing, a spawn without its interval or a limit without its count is dropped,
// capitalised keywords are not matched, tabs and repeated spaces separate words, and extra words
// after the last number are ignored.
TEST(EnemyGeneratorPattern, OddTexts)
{
    struct Case {
        const char* text;
        std::vector<Kind> kinds;
    };
    const Case cases[] = {
        {"", {}},
        {" , ,", {}},
        {"spawn Alien 3", {}},
        {"limit Alien", {}},
        {"jump 3, Spawn Alien 1 1, DELAY 4", {}},
        {"delay 1, bogus, delay 2", {Kind::Delay, Kind::Delay}},
        {"trigger 258", {Kind::Trigger}},
        {"spawn\tRobot   2\t\t0.5 extra words", {Kind::Spawn}},
        {"limit Brain 20, spawn Brain 5 1, spawn Brain 4 2, delay 10, run 0\\",
         {Kind::Limit, Kind::Spawn, Kind::Spawn, Kind::Delay, Kind::Run}},
    };
    for (const Case& c : cases) {
        std::vector<Kind> kinds;
        for (const EnemyGeneratorInstruction& instruction : ParseEnemyGeneratorPattern(c.text)) {
            kinds.push_back(instruction.kind);
        }
        // Streaming the text into the message names the case that broke.
        EXPECT_EQ(kinds, c.kinds) << c.text;
    }
}

// Numbers are read from the start of each word: "2x" gives 2, "1.5s" gives 1.5, "3\" gives 3 and
// "abc" gives 0. An unknown class name keeps the part with Class::Unknown, and a negative limit is
// kept as written.
TEST(EnemyGeneratorPattern, WordsReadAsTheirLeadingNumbersAndUnknownClassesAsUnknown)
{
    const auto list = ParseEnemyGeneratorPattern("run 3\\, spawn Sheep 2x 1.5s, limit Robot -2, trigger abc");
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].patternIndex, 3);
    EXPECT_EQ(list[1].type, Class::Unknown);
    EXPECT_EQ(list[1].count, 2);
    EXPECT_FLOAT_EQ(list[1].interval, 1.5f);
    EXPECT_EQ(list[2].type, Class::Robot);
    EXPECT_EQ(list[2].limit, -2);
    EXPECT_EQ(list[3].triggerId, 0);
}

// ============================================================== GENERATOR

class GeneratorScene : public EnemyScene {
protected:
    // Set by addGenerator; tests lower its energy or remove it to end the generator.
    TestActor* host = nullptr;

    // A generator with the patterns (0 first) on a saucer-like host, its
    // spawn mark at (300, 300), all linked.
    EnemyGenerator& addGenerator(const std::vector<const char*>& patterns)
    {
        host = &addTarget(ActorType::Saucer, BodyMaterial::Saucer, {300.0f, 200.0f}, 40.0f, 40.0f, 1.0f);
        // Registered under id 50 so that the LinkHost property below resolves to this host during
        // linkAll.
        ids[50] = host;
        addEnemy<Mark>(Object(Class::Mark, 51, {300.0f, 300.0f}));
        // Static storage keeps these texts alive after the call returns, since they are passed as
        // property values.
        static const std::string hostId = "50";
        static const std::string markId = "51";
        std::vector<LevelData::Property> properties = {{PropertyName::LinkHost, hostId},
                                                       {PropertyName::LinkSpawnMark, markId}};
        // Pattern i is stored under the i-th name, so index 0 is the pattern the generator starts
        // with and the one "run 0" names.
        for (size_t i = 0; i < patterns.size(); ++i) {
            properties.push_back({EnemyGenerator::patternNames[i], patterns[i]});
        }
        EnemyGenerator& generator = addEnemy<EnemyGenerator>(Object(Class::EnemyGenerator, 52, {}, properties));
        // Linking after the generator is added lets it resolve its host and spawn mark from ids.
        linkAll();
        return generator;
    }

    // Steps for the seconds and returns the times at which the count of T
    // grew, one entry per new actor.
    template <typename T>
    std::vector<float> spawnTimes(float seconds)
    {
        // Compares the count of T before and after each step. If two actors of T appear in one
        // step, both get that step's time. Because count is reset to the current size each step,
        // removals are not mistaken for spawns.
        std::vector<float> times;
        size_t count = all<T>().size();
        // Only whole steps are run, so the loop can pass end by up to one dt.
        const float end = level.timer.time + seconds;
        while (level.timer.time < end) {
            step();
            const size_t now = all<T>().size();
            for (size_t i = count; i < now; ++i) {
                times.push_back(level.timer.time);
            }
            count = now;
        }
        return times;
    }
};

// "spawn Brain 4 2": brains at 0, 2, 4 and 6 s, and the next instruction in
// the step of the fourth.
TEST_F(GeneratorScene, SpawnsFourBrainsTwoSecondsApartThenGoesOnAtOnce)
{
    // The zero-interval robot after the brains shows when the spawn instruction has finished.
    addGenerator({"spawn Brain 4 2, spawn Robot 1 0"});
    const float start = level.timer.time;
    // In half a second only the first brain comes, within the first step.
    const std::vector<float> brains = spawnTimes<Brain>(0.5f);
    ASSERT_EQ(brains.size(), 1u);
    EXPECT_LT(brains[0] - start, dt() + 1e-4f);
    // The three remaining brains must each come between 2 s and 2 s plus one step after the one
    // before; the 1e-4 absorbs rounding in the timer.
    std::vector<float> more = spawnTimes<Brain>(7.0f);
    ASSERT_EQ(more.size(), 3u);
    float last = brains[0];
    for (const float t : more) {
        EXPECT_GT(t - last, 2.0f - 1e-4f);
        EXPECT_LT(t - last, 2.0f + dt() + 1e-4f);
        last = t;
    }
    // One robot exists about 1.5 s after the fourth brain, so the generator did not wait another
    // full interval before moving on.
    const std::vector<Robot*> robots = all<Robot>();
    ASSERT_EQ(robots.size(), 1u);
    for (Brain* brain : all<Brain>()) {
        // The brains appear at the mark's (300, 300), not at the host's (300, 200).
        EXPECT_EQ(brain->body.getPosition(), (Vector2{300.0f, 300.0f})) << "made at the spawn mark";
        EXPECT_EQ(brain->state, BrainState::Idle);
    }
}

// "limit Brain 1": with one brain alive it looks again every 4 s; once the
// brain is gone the robot comes at the next look.
TEST_F(GeneratorScene, ALimitLooksAgainEveryFourSeconds)
{
    EnemyGenerator& generator = addGenerator({"limit Brain 1, spawn Robot 1 0"});
    // Added after the generator, so the limit sees one living brain at its first look.
    Brain& brain = addEnemy<Brain>(Object(Class::Brain, 0, {600.0f, 600.0f}));
    step();
    const float firstLook = level.timer.time;
    // waitUntil holds the time of the next look: the first step's time plus 4.
    EXPECT_FLOAT_EQ(generator.waitUntil, firstLook + 4.0f);
    EXPECT_EQ(spawnTimes<Robot>(5.0f).size(), 0u);
    EXPECT_GT(generator.waitUntil, firstLook + 8.0f - 1e-3f) << "a second look 4 s after the first";
    // With no brain left, the count 0 is under the limit of 1, so the robot should come at the
    // look due at firstLook + 8.
    level.removeActor(&brain);
    const std::vector<float> robots = spawnTimes<Robot>(4.0f);
    ASSERT_EQ(robots.size(), 1u);
    EXPECT_GT(robots[0], firstLook + 8.0f);
    EXPECT_LT(robots[0], firstLook + 8.0f + 2.0f * dt() + 1e-3f);
}

// The level example: nothing for 10 s, then ten aliens 3 s apart, then a
// wait while three or more aliens live.
TEST_F(GeneratorScene, TheDelaySpawnLimitExampleRunsItsTimeline)
{
    // The final run 0 restarts pattern 0, beginning again with its delay of 10 s.
    addGenerator({"delay 10, spawn Alien 10 3, limit Alien 3, delay 4, run 0"});
    const float start = level.timer.time;
    const std::vector<float> aliens = spawnTimes<Alien>(45.0f);
    ASSERT_EQ(aliens.size(), 10u);
    EXPECT_GT(aliens[0] - start, 10.0f);
    EXPECT_LT(aliens[0] - start, 10.0f + 2.0f * dt() + 1e-3f);
    for (size_t i = 1; i < aliens.size(); ++i) {
        // A wait ends on the first step at or past its time, so each gap is 3 s plus up to one
        // step. The check is centred on 3 + dt/2 with half a step of slack either side.
        EXPECT_NEAR(aliens[i] - aliens[i - 1], 3.0f + dt() / 2.0f, dt() / 2.0f + 1e-3f);
    }
    // Ten aliens are alive, which fails the limit of 3 at every look.
    EXPECT_EQ(spawnTimes<Alien>(20.0f).size(), 0u) << "ten aliens live: the limit holds the pattern";

    // Down to two: within 4 s the limit passes, 4 s later pattern 0 starts
    // again with its 10 s delay, and then the next alien comes.
    const std::vector<Alien*> living = all<Alien>();
    // Leaves two aliens alive, under the limit of 3.
    for (size_t i = 2; i < living.size(); ++i) {
        level.removeActor(living[i]);
    }
    const float cleared = level.timer.time;
    const std::vector<float> next = spawnTimes<Alien>(19.0f);
    ASSERT_GE(next.size(), 1u);
    // At the earliest, the limit passes at once and delay 4 plus delay 10 gives 14 s. At the
    // latest, a full 4 s wait before the look gives 18 s, plus stepping slack.
    EXPECT_GT(next[0] - cleared, 14.0f);
    EXPECT_LT(next[0] - cleared, 18.0f + 4.0f * dt());
}

TEST_F(GeneratorScene, TwoSpawnsLessThanTwoSecondsApartGiveOneSmokeRing)
{
    addGenerator({"spawn Alien 3 1"});
    const auto smokes = [&] {
        size_t n = 0;
        for (const FX& fx : level.fx.records) {
            n += fx.kind == FXKind::SmokeWhite ? 1 : 0;
        }
        return n;
    };
    DrawsAhead ahead;
    // DrawsAhead reads ahead the random draws the game will make. Three are taken by the alien and
    // one more comes before the ring; each of the eight puffs appears when its draw is under 0.75.
    for (int i = 0; i < 3; ++i) {
        ahead.raw();  // the alien's constructor
    }
    ahead.raw();
    int puffs = 0;
    for (int i = 0; i < 8; ++i) {
        puffs += ahead.uniform() < 0.75f ? 1 : 0;
    }
    step();
    EXPECT_EQ(smokes(), static_cast<size_t>(puffs)) << "the puffs follow the alien's draws";
    const size_t ring = smokes();
    // Within 1.1 s the second alien comes, and the smoke count must not change.
    ASSERT_EQ(spawnTimes<Alien>(1.1f).size(), 1u);
    EXPECT_EQ(smokes(), ring) << "the second alien, a second later, has no ring of its own";
}

TEST_F(GeneratorScene, ZeroIntervalsAndDelaysTakeOneStepEach)
{
    // Zero intervals and a zero delay still take one step each, so the sequence cannot collapse
    // into a single step.
    EnemyGenerator& generator = addGenerator({"spawn Alien 3 0, delay 0, spawn Robot 1 0"});
    step();
    EXPECT_EQ(all<Alien>().size(), 1u);
    step();
    EXPECT_EQ(all<Alien>().size(), 2u);
    step();
    EXPECT_EQ(all<Alien>().size(), 3u);
    // instructionIndex counts from 0 within the pattern, so 1 is the delay of 0.
    EXPECT_EQ(generator.instructionIndex, 1) << "the delay of 0 holds this step";
    EXPECT_TRUE(all<Robot>().empty());
    step();
    EXPECT_EQ(all<Robot>().size(), 1u);
}

// Patterns that never wait go on in the next step instead of looping for
// ever within one.
TEST_F(GeneratorScene, APatternThatNeverWaitsDoesNotSpinForEver)
{
    // The cases are a run to itself, a limit that passes with no aliens and then a run, a run to
    // pattern 1 that runs back to 0, and a lone delay. Reaching the check at all shows that each
    // step returned.
    for (const char* pattern : {"run 0", "limit Alien 5, run 0", "run 1", "delay 1"}) {
        const std::vector<const char*> patterns = {pattern, "run 0"};
        EnemyGenerator& generator = addGenerator(patterns);
        steps(3);
        EXPECT_TRUE(alive(&generator)) << pattern;
        // Clearing these before the next case lets the new generator's ids overwrite the old
        // entries in the map.
        level.removeActor(&generator);
        level.removeActor(host);
        step();
    }
}

TEST_F(GeneratorScene, ATriggerHoldsItsPatternUntilItHolds)
{
    EnemyGenerator& generator = addGenerator({"trigger 258, spawn Robot 1 0"});
    // No actor is registered under this id, so linking leaves the instruction's trigger null.
    EXPECT_EQ(generator.patterns[0][0].trigger, nullptr);
    EXPECT_EQ(spawnTimes<Robot>(3.0f).size(), 0u) << "no such trigger: it waits for ever";

    // Registering the trigger under the instruction's id and linking again resolves the pointer;
    // the test sets holds by hand.
    FixedTrigger& trigger = Spawn<FixedTrigger>(level, level, Class::TriggerDelay);
    ids[258] = &trigger;
    linkAll();
    ASSERT_EQ(generator.patterns[0][0].trigger, static_cast<Trigger*>(&trigger));
    EXPECT_EQ(spawnTimes<Robot>(1.0f).size(), 0u);
    trigger.holds = true;
    const float from = level.timer.time;
    const std::vector<float> robots = spawnTimes<Robot>(1.0f);
    ASSERT_EQ(robots.size(), 1u);
    // Once the trigger holds, the robot comes within half a second plus one step.
    EXPECT_LE(robots[0] - from, 0.5f + dt() + 1e-4f);
}

TEST_F(GeneratorScene, EndsWhenItsHostsEnergyIsGoneOrTheHostIsRemoved)
{
    EnemyGenerator& first = addGenerator({"spawn Alien 1 0"});
    step();
    EXPECT_EQ(all<Alien>().size(), 1u);
    // With the host's energy at 0, the generator must be gone after the next step.
    host->energy.value = 0.0f;
    step();
    EXPECT_FALSE(alive(&first));
    EXPECT_EQ(all<Alien>().size(), 1u) << "the enemies it made live on";
    const std::vector<Body*> there = level.map.getAt(host->body.getPosition());
    EXPECT_NE(std::find(there.begin(), there.end(), &host->body), there.end()) << "the host's body stays in the map";

    // The long delay means only the host's removal can end this generator.
    EnemyGenerator& second = addGenerator({"delay 100"});
    step();
    level.removeActor(host);  // taken away without its energy reaching 0
    step();
    EXPECT_FALSE(alive(&second));
}

TEST_F(GeneratorScene, WithoutSpawnOrPathMarkItMakesNothing)
{
    EnemyGenerator& generator = addGenerator({"spawn Alien 2 0"});
    // Clearing the mark after linking makes every spawn fail; -1 is the value currentPattern has
    // when no pattern is running.
    generator.spawnMark = nullptr;
    steps(3);
    EXPECT_TRUE(all<Alien>().empty());
    EXPECT_EQ(generator.currentPattern, -1) << "the failed spawns go on; the pattern ends";
}
