/*
 * Tests the per-step trigger evaluator, the trigger base actor, link lookup by id, the walks
 * behind linked texts and objective flags, the factory's class filter, and how level objects read
 * their properties. ProbeTrigger counts its own eval calls and can read another trigger through
 * the shared evaluator. That lets the tests see, within one step, that results are memoized, that
 * clear() resets them, that results are stored in the order evaluation begins, and that a cycle
 * reads false where it closes. The fixture owns every probe, so pointers held by the evaluator and
 * by other probes stay valid for the whole test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Data/LevelData.h"
#include "Game/Game.h"
#include "Game/Missions/TriggerBase.h"
#include "Game/Missions/TriggerEvaluator.h"
#include "Game/Missions/Triggers.h"

namespace {

// A trigger that counts its evaluations. Its value is `value`, or, with an
// input, the input's value read through the evaluator (negated on demand).
// Its text is its own, or with `forward` set the linked trigger's.
class ProbeTrigger : public TriggerBase {
public:
    // Only used when input is set; reading through the evaluator puts the input's read into the
    // same memo as every other read.
    TriggerEvaluator* evaluator = nullptr;
    Trigger* input = nullptr;
    bool negate = false;
    bool value = false;
    // The evaluator tests compare this with 1 to show that a repeated read within a step is
    // answered from the memo.
    int evaluations = 0;
    std::string ownText;
    bool objective = false;
    std::vector<const Trigger*> forward;  // texts gathered from these, joined with "\n"

    ProbeTrigger(Game& game_, TriggerEvaluator* evaluator_) : TriggerBase(game_), evaluator(evaluator_) {}

    bool eval() override
    {
        ++evaluations;
        if (input == nullptr) {
            return value;
        }
        // The != acts as exclusive-or: with negate set, an input that holds gives false, and one
        // that does not hold gives true.
        return evaluator->eval(input) != negate;
    }

    std::string text() const override
    {
        if (forward.empty()) {
            return ownText;
        }
        std::string joined;
        for (const Trigger* target : forward) {
            if (!joined.empty()) {
                joined += "\n";
            }
            // Going through LinkedText, not target->text(), is what lets a cycle of forwards end
            // (see ACycleOfLinkedTextsEnds) instead of recursing without end.
            joined += LinkedText(target);
        }
        return joined;
    }

    bool isObjective() const override
    {
        if (forward.empty()) {
            return objective;
        }
        for (const Trigger* target : forward) {
            // Returns on the first objective found; a branch that closes a cycle gives false, so a
            // real objective beside it still counts.
            if (LinkedIsObjective(target)) {
                return true;
            }
        }
        return false;
    }
};

// An actor that is no trigger.
class PlainActor : public Actor {
public:
    // Used only to show that a link to an actor of another kind resolves through LinkedActor but
    // not through LinkedTrigger.
    float think() override { return 0.0f; }
    void render() override {}
};

class TriggerTest : public ::testing::Test {
protected:
    Game world;
    TriggerEvaluator evaluator;
    // Each probe lives behind a unique_ptr, so its address does not move when the vector grows;
    // the reference returned by make stays valid for the test.
    std::vector<std::unique_ptr<ProbeTrigger>> triggers;

    ProbeTrigger& make(bool value = false)
    {
        triggers.push_back(std::make_unique<ProbeTrigger>(world, &evaluator));
        triggers.back()->value = value;
        return *triggers.back();
    }
};

} // namespace

// ============================================================== EVALUATOR

TEST_F(TriggerTest, NullReadsFalseAndLeavesNoEntry)
{
    // A null subject reads false and adds nothing to results.
    EXPECT_FALSE(evaluator.eval(nullptr));
    EXPECT_TRUE(evaluator.results.empty());
}

TEST_F(TriggerTest, EachTriggerIsEvaluatedOncePerStep)
{
    ProbeTrigger& probe = make(true);
    EXPECT_TRUE(evaluator.eval(&probe));
    // The changed value goes unseen because the memo answers the second read, so eval runs only
    // once.
    probe.value = false;  // the world changes within the step
    EXPECT_TRUE(evaluator.eval(&probe));
    EXPECT_EQ(probe.evaluations, 1);
    ASSERT_EQ(evaluator.results.size(), 1u);

    evaluator.clear();  // the next step sees the change, in the same storage
    EXPECT_TRUE(evaluator.results.empty());
    // The kept capacity shows that clear() empties the memo without releasing its storage.
    EXPECT_GE(evaluator.results.capacity(), 1u);
    EXPECT_FALSE(evaluator.eval(&probe));
    EXPECT_EQ(probe.evaluations, 2);
}

TEST_F(TriggerTest, ReadersOfASharedInputShareItsEvaluation)
{
    ProbeTrigger& shared = make(true);
    ProbeTrigger& first = make();
    ProbeTrigger& second = make();
    first.input = &shared;
    second.input = &shared;
    second.negate = true;
    EXPECT_TRUE(evaluator.eval(&first));
    EXPECT_FALSE(evaluator.eval(&second));
    // shared is evaluated only for first; second reuses its memoized true, and the negation turns
    // that into false.
    EXPECT_EQ(shared.evaluations, 1);
    // In order of first evaluation.
    ASSERT_EQ(evaluator.results.size(), 3u);
    // first is stored before shared even though shared finishes first, so an entry is made when
    // its evaluation begins.
    EXPECT_EQ(evaluator.results[0].subject, &first);
    EXPECT_EQ(evaluator.results[1].subject, &shared);
    EXPECT_EQ(evaluator.results[2].subject, &second);
}

TEST_F(TriggerTest, ACycleReadsFalseWhereItCloses)
{
    // a reads b; b reads not-a. The inner read of a gives false, so b is
    // true, and so is a.
    ProbeTrigger& a = make();
    ProbeTrigger& b = make();
    a.input = &b;
    b.input = &a;
    b.negate = true;
    // Trace: a starts and reads b; b reads a, which is still running and so reads false; b is
    // therefore !false = true, and a takes b's true.
    EXPECT_TRUE(evaluator.eval(&a));
    EXPECT_EQ(a.evaluations, 1);
    EXPECT_EQ(b.evaluations, 1);
    // Both results stand for the rest of the step.
    EXPECT_TRUE(evaluator.eval(&b));
    EXPECT_TRUE(evaluator.eval(&a));
    // Reading b again reuses the value it got inside the cycle and does not evaluate it anew.
    EXPECT_EQ(b.evaluations, 1);
}

TEST_F(TriggerTest, ATriggerReadingItselfSeesFalse)
{
    ProbeTrigger& self = make();
    self.input = &self;
    self.negate = true;
    // While running, self reads itself as false; negated, that gives true.
    EXPECT_TRUE(evaluator.eval(&self));
    EXPECT_EQ(self.evaluations, 1);
}

TEST_F(TriggerTest, DeepChainsKeepEveryResultWhileTheMemoGrows)
{
    // Each link reads the next; the memo grows while the outer
    // evaluations are still running.
    std::vector<ProbeTrigger*> chain;
    for (int i = 0; i < 40; ++i) {
        chain.push_back(&make());
    }
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
        chain[i]->input = chain[i + 1];
        chain[i]->negate = true;
    }
    chain.back()->value = true;
    // Link 39 holds; link i holds when 39 - i is even. For link 0, 39 is odd, so it is false.
    EXPECT_EQ(evaluator.eval(chain.front()), false);  // 39 negations of true
    // Forty nested evaluations make results grow while outer ones are still running; each entry
    // must still carry its own subject and value afterwards.
    ASSERT_EQ(evaluator.results.size(), chain.size());
    for (size_t i = 0; i < chain.size(); ++i) {
        EXPECT_EQ(evaluator.results[i].subject, chain[i]);
        EXPECT_EQ(evaluator.results[i].holds, (chain.size() - 1 - i) % 2 == 0) << "link " << i;
    }
}

// ============================================================== TRIGGER BASE

TEST_F(TriggerTest, TheBaseIsAnActorThatThinksOnceAndKnowsItsClass)
{
    ProbeTrigger& probe = make();
    Actor& actor = probe;
    // triggerClass follows objectClass, which stays Unknown until it is set.
    EXPECT_EQ(probe.triggerClass(), Class::Unknown);
    EXPECT_EQ(actor.actorType(), ActorType::Trigger);
    EXPECT_EQ(actor.asTrigger(), static_cast<Trigger*>(&probe));
    EXPECT_EQ(actor.nextThinkTime, 0.0f);
    EXPECT_EQ(actor.think(), -1.0f);
    EXPECT_EQ(actor.getEnergy(), nullptr);
    EXPECT_EQ(actor.getBody(), nullptr);
    EXPECT_EQ(&probe.game, &world);

    probe.objectClass = Class::TriggerWin;
    EXPECT_EQ(probe.triggerClass(), Class::TriggerWin);
}

TEST_F(TriggerTest, LinksResolveOnlyToPresentActorsOfTheRightKind)
{
    ProbeTrigger& probe = make();
    PlainActor plain;
    const std::unordered_map<int, Actor*> ids{{3, &probe}, {4, &plain}};

    EXPECT_EQ(LinkedActor(ids, 3), &probe);
    EXPECT_EQ(LinkedTrigger(ids, 3), static_cast<Trigger*>(&probe));
    EXPECT_EQ(LinkedActor(ids, 4), &plain);
    EXPECT_EQ(LinkedTrigger(ids, 4), nullptr);  // no trigger
    // Zero, negative and absent ids give nullptr from both lookups.
    for (const int id : {0, -3, 99}) {
        EXPECT_EQ(LinkedActor(ids, id), nullptr) << id;
        EXPECT_EQ(LinkedTrigger(ids, id), nullptr) << id;
    }
}

// ============================================================== LINKED TEXTS

TEST_F(TriggerTest, LinkedTextsFollowTheChain)
{
    ProbeTrigger& leaf = make();
    leaf.ownText = "Protect the sheep";
    leaf.objective = true;
    ProbeTrigger& proxy = make();
    proxy.forward = {&leaf};

    EXPECT_EQ(LinkedText(&proxy), "Protect the sheep");
    EXPECT_TRUE(LinkedIsObjective(&proxy));
    EXPECT_EQ(LinkedText(nullptr), "");
    EXPECT_FALSE(LinkedIsObjective(nullptr));
}

TEST_F(TriggerTest, ACycleOfLinkedTextsEnds)
{
    // a -> b -> c -> b: the walk stops where it meets b again.
    ProbeTrigger& a = make();
    ProbeTrigger& b = make();
    ProbeTrigger& c = make();
    a.forward = {&b};
    b.forward = {&c};
    c.forward = {&b};
    // The walk meets b again through c and gives "" there, so c, b and a all give "".
    EXPECT_EQ(a.text(), "");
    EXPECT_FALSE(a.isObjective());
    EXPECT_EQ(LinkedText(&b), "");

    // A cycle beside a real objective keeps the objective.
    ProbeTrigger& leaf = make();
    leaf.ownText = "Don't die";
    leaf.objective = true;
    c.forward = {&b, &leaf};
    EXPECT_EQ(a.text(), "Don't die");
    EXPECT_TRUE(a.isObjective());
}

TEST_F(TriggerTest, ATriggerReachedTwiceWithoutACycleCountsBothTimes)
{
    ProbeTrigger& leaf = make();
    leaf.ownText = "Kill all enemy";
    ProbeTrigger& left = make();
    ProbeTrigger& right = make();
    left.forward = {&leaf};
    right.forward = {&leaf};
    ProbeTrigger& join = make();
    join.forward = {&left, &right};
    EXPECT_EQ(join.text(), "Kill all enemy\nKill all enemy");
    // A second call gives the same string, so no walk leaves behind state that makes the next one
    // treat leaf as already met.
    EXPECT_EQ(join.text(), "Kill all enemy\nKill all enemy");  // nothing left behind
}

// ============================================================== FACTORY

TEST_F(TriggerTest, OnlyTheTriggerKindsAreTriggerClasses)
{
    // The numbers in the trailing comments place the two non-trigger classes right beside
    // TriggerCheckpoints and TriggerWin.
    EXPECT_FALSE(IsTriggerClass(Class::Thunderstorm));         // 53
    EXPECT_TRUE(IsTriggerClass(Class::TriggerCheckpoints));    // 54
    EXPECT_TRUE(IsTriggerClass(Class::TriggerLogicalAnd));
    EXPECT_TRUE(IsTriggerClass(Class::TriggerWin));            // 74
    EXPECT_FALSE(IsTriggerClass(Class::WeatherEffectRain));    // 75
}

TEST_F(TriggerTest, OtherKindsMakeNoTrigger)
{
    for (const Class type : {Class::Empty, Class::Unknown, Class::Alien, Class::CutscenePlaybackActor,
                             Class::KillAllEnemy, Class::Thunderstorm, Class::WeatherEffectRain, Class::Wind}) {
        LevelData::Object object;
        object.type = type;
        object.id = 5;
        // The id and LinkTrigger property are present, yet every class in the list still makes
        // nothing.
        object.properties = {{PropertyName::LinkTrigger, "7"}};
        EXPECT_EQ(CreateTrigger(world, object), nullptr) << ClassName(type);
    }
}

// The property rules triggers read their objects by.
TEST(TriggerProperties, NumbersAndFlagsReadSafely)
{
    struct Case {
        std::string_view text;
        int32_t integer;
        bool flag;
    };
    // Flags accept only "1" and "true". Integers read a leading signed number ("7 s" gives 7) but
    // refuse a leading "+", and "99999999999" clamps to INT32_MAX.
    const Case cases[] = {
        {"12", 12, false},    {"-3", -3, false},   {"1", 1, true},      {"true", 0, true},
        {"0", 0, false},      {"3", 3, false},     {"True", 0, false},  {"yes", 0, false},
        {"", 0, false},       {"7 s", 7, false},   {"+5", 0, false},    {"abc", 0, false},
        {"99999999999", INT32_MAX, false},         {"-", 0, false},
    };
    for (const Case& c : cases) {
        LevelData::Object object;
        // Amount appears twice; no expected value is 42, so only the first entry is read.
        object.properties = {{PropertyName::Amount, c.text}, {PropertyName::Amount, "42"}};
        EXPECT_EQ(object.i(PropertyName::Amount, 0), c.integer) << '"' << c.text << '"';
        EXPECT_EQ(object.b(PropertyName::Amount), c.flag) << '"' << c.text << '"';
    }
    // With no properties at all, each getter gives its default or an empty value.
    const LevelData::Object empty;
    EXPECT_EQ(empty.i(PropertyName::Amount, 0), 0);
    EXPECT_FALSE(empty.b(PropertyName::IsObjective));
    EXPECT_EQ(empty.s(PropertyName::ObjectiveText), "");
    EXPECT_EQ(empty.f(PropertyName::Delay, 0.0f), 0.0f);
}
