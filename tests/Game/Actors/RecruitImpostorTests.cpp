// Recruit impostors: a route walked at once without a walk trigger, or from
// the step its trigger first holds to the last mark; hidden while the hide
// trigger holds, walking on; speech that shows when the recruits' is
// hidden; looks; nothing stops or hurts them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ActorScene.h"
#include "Game/Actors/Mark.h"
#include "Game/Actors/RecruitImpostor.h"
#include "Game/GameFixture.h"
#include "LevelObjects.h"

namespace {

// A route of three linked marks, ids 11 -> 12 -> 13, going right then down.
constexpr Vector2 start{200.0f, 200.0f};
// The start and the three marks are each 100 apart, so the route is 300 long; at speed 60 that is
// five seconds of walking.
constexpr Vector2 route[] = {{300.0f, 200.0f}, {400.0f, 200.0f}, {400.0f, 300.0f}};
// Matches the "60" Speed property that addImpostor appends, so timings computed here agree with
// the impostor's own pace.
constexpr float speed = 60.0f;

class Impostors : public ActorScene {
protected:
    // Maps level ids to actors so LinkAll can resolve the LinkPath, LinkNext and trigger
    // properties; addImpostor always files under id 1, so a second impostor replaces the first in
    // this map.
    std::unordered_map<int, Actor*> ids;

    void addRoute()
    {
        // The pointers point at string literals, which outlive the properties that view them; the
        // last mark gets no LinkNext, so the route ends at id 13.
        const char* const next[] = {"12", "13", nullptr};  // properties view their text
        for (int k = 0; k < 3; ++k) {
            const int id = 11 + k;
            std::vector<LevelData::Property> properties;
            if (next[k] != nullptr) {
                properties.push_back({PropertyName::LinkNext, next[k]});
            }
            ids[id] = level.addActor(CreateMark(level, Object(Class::LinkedMark, id, route[k], properties)));
        }
    }

    FixedTrigger& addTrigger(int id)
    {
        // Filed under the caller's id so an impostor's LinkTrigger or LinkHideTrigger can name it;
        // the tests flip its holds flag and read evals to see whether it was asked.
        FixedTrigger& trigger = Spawn<FixedTrigger>(level, level, Class::TriggerSwitch);
        ids[id] = &trigger;
        return trigger;
    }

    RecruitImpostor& addImpostor(std::vector<LevelData::Property> properties)
    {
        // Speed and cutscene id are appended after the caller's properties, so every impostor made
        // here walks at 60 and reports cutscene id 4.
        properties.push_back({PropertyName::Speed, "60"});
        properties.push_back({PropertyName::ImpostorCutsceneId, "4"});
        auto made = std::make_unique<RecruitImpostor>(level, Object(Class::RecruitImpostor, 1, start, properties));
        made->place();
        auto& impostor = static_cast<RecruitImpostor&>(*level.addActor(std::move(made)));
        ids[1] = &impostor;
        return impostor;
    }

    // Steps until the impostor stops walking; the steps taken, -1 if never.
    int walkToTheEnd(RecruitImpostor& impostor)
    {
        // The cap of 1200 steps is far beyond the five seconds the route takes, so -1 means the
        // walk never ended.
        return stepUntil([&] { return !impostor.walking; }, 1200);
    }

    // The route's length over the walking speed, in steps.
    int routeSteps() const
    {
        const float length = Length(route[0] - start) + Length(route[1] - route[0]) + Length(route[2] - route[1]);
        // Rounded up, so a route that ends partway through a step counts that step too.
        return static_cast<int>(std::ceil(length / speed / dt()));
    }
};

TEST_F(Impostors, WithoutAWalkTriggerItWalksItsRouteFromTheFirstStepAndStopsAtTheEnd)
{
    addRoute();
    RecruitImpostor& impostor = addImpostor({{PropertyName::LinkPath, "11"}});
    LinkAll(ids);
    ASSERT_TRUE(impostor.walking);
    EXPECT_EQ(impostor.cutsceneId(), 4);

    step();
    EXPECT_NEAR(impostor.position().x, start.x + speed * dt(), 1e-3f);
    // Facing angles in these tests follow atan2(dx, -dy): right is atan2(1, 0), down by 50 is
    // atan2(0, -50).
    EXPECT_FLOAT_EQ(impostor.facing, std::atan2(1.0f, 0.0f)) << "facing its way, to the right";

    const int n = walkToTheEnd(impostor);
    ASSERT_GT(n, 0);
    // n counts only the steps after the one taken above, so n + 1 is the whole walk, compared with
    // the route's length over its speed.
    EXPECT_NEAR(static_cast<float>(n + 1), static_cast<float>(routeSteps()), 2.0f) << "no pause at a mark";
    EXPECT_EQ(impostor.position(), route[2]);
    EXPECT_EQ(impostor.currentMark, nullptr);
    steps(120);
    EXPECT_EQ(impostor.position(), route[2]) << "the end of the route is for good";
    EXPECT_FALSE(impostor.walking);
}

TEST_F(Impostors, AWalkTriggerHoldsItUntilItFirstHoldsThenTheWholeRouteIsWalked)
{
    addRoute();
    FixedTrigger& go = addTrigger(30);
    RecruitImpostor& impostor = addImpostor({{PropertyName::LinkPath, "11"}, {PropertyName::LinkTrigger, "30"}});
    LinkAll(ids);
    EXPECT_FALSE(impostor.walking);
    steps(60);
    EXPECT_EQ(impostor.position(), start) << "stands while the trigger does not hold";

    go.holds = true;
    step();
    EXPECT_TRUE(impostor.walking);
    // Once the trigger has held, the impostor drops its walkTrigger pointer, which is why the
    // evals count stays fixed for the rest of the walk.
    EXPECT_EQ(impostor.walkTrigger, nullptr) << "it starts the walk once";
    go.holds = false;
    const int evals = go.evals;
    ASSERT_GT(walkToTheEnd(impostor), 0);
    EXPECT_EQ(impostor.position(), route[2]) << "walked on after the trigger turned false";
    EXPECT_EQ(go.evals, evals) << "never asked again";
}

TEST_F(Impostors, WhileTheHideTriggerHoldsItIsInvisibleButWalksOn)
{
    addRoute();
    FixedTrigger& hide = addTrigger(31);
    RecruitImpostor& impostor = addImpostor({{PropertyName::LinkPath, "11"}, {PropertyName::LinkHideTrigger, "31"}});
    LinkAll(ids);
    step();
    EXPECT_FALSE(impostor.isHidden());
    EXPECT_FALSE(drawnBy(impostor).empty());

    hide.holds = true;
    const Vector2 before = impostor.position();
    steps(10);
    EXPECT_TRUE(impostor.isHidden());
    EXPECT_TRUE(drawnBy(impostor).empty());
    // Ten steps at speed 60 would cover 10 · 60 · dt; asking for more than nine steps' worth
    // leaves a step of slack.
    EXPECT_GT(Length(impostor.position() - before), 9.0f * speed * dt()) << "walking on while hidden";

    hide.holds = false;
    step();
    EXPECT_FALSE(impostor.isHidden());
    EXPECT_FALSE(drawnBy(impostor).empty());
}

TEST_F(Impostors, ItsBubbleShowsEvenWhenTheRecruitsSpeechIsHidden)
{
    RecruitImpostor& impostor = addImpostor({});
    LinkAll(ids);
    step();
    const size_t plain = drawnBy(impostor).size();
    level.hideSpeech = true;
    // The '|' splits the text into two bubble lines; hideSpeech is set first to show that the
    // impostor's bubble does not obey it.
    impostor.say("Follow|me", 1.0f);
    EXPECT_EQ(impostor.bubble.lines, (std::vector<std::string>{"Follow", "me"}));
    steps(6);
    EXPECT_GT(drawnBy(impostor).size(), plain);
    impostor.stopTalking();
    EXPECT_EQ(drawnBy(impostor).size(), plain);

    impostor.say("Gone soon", 0.5f);
    steps(31);
    EXPECT_EQ(drawnBy(impostor).size(), plain) << "the bubble lasts its seconds";
}

TEST_F(Impostors, ItLooksAtAPointUntilItMovesByItself)
{
    addRoute();
    FixedTrigger& go = addTrigger(30);
    RecruitImpostor& impostor = addImpostor({{PropertyName::LinkPath, "11"}, {PropertyName::LinkTrigger, "30"}});
    LinkAll(ids);
    impostor.lookAt(start + Vector2{0.0f, 50.0f});
    EXPECT_TRUE(impostor.looking);
    EXPECT_FLOAT_EQ(impostor.facing, std::atan2(0.0f, -50.0f)) << "down";
    impostor.lookAt(start);
    // Looking at its own spot gives no direction, so the facing from the previous look stays.
    EXPECT_FLOAT_EQ(impostor.facing, std::atan2(0.0f, -50.0f)) << "its own spot changes nothing";
    steps(5);
    EXPECT_FLOAT_EQ(impostor.facing, std::atan2(0.0f, -50.0f)) << "standing keeps the look";
    go.holds = true;
    // Once the walk starts, the route's direction replaces the look: the first leg heads right.
    steps(3);
    EXPECT_FALSE(impostor.looking);
    EXPECT_FLOAT_EQ(impostor.facing, std::atan2(1.0f, 0.0f));
}

TEST_F(Impostors, NothingStopsOrHurtsIt)
{
    addRoute();
    // A wall across the way to the first mark.
    addTarget(ActorType::None, BodyMaterial::Solid, {250.0f, 200.0f}, 20.0f, 400.0f);
    // The wall crosses the straight line from the start to mark 11 at x 250, yet the walk still
    // ends on mark 13.
    RecruitImpostor& impostor = addImpostor({{PropertyName::LinkPath, "11"}});
    LinkAll(ids);
    ASSERT_GT(walkToTheEnd(impostor), 0);
    EXPECT_EQ(impostor.position(), route[2]);
    // Energy is the shared infinite instance, the body a creature's, and the impostor serves as
    // its own cutscene actor.
    EXPECT_EQ(impostor.getEnergy(), &EnergyInfinite::instance());
    EXPECT_EQ(impostor.asCutsceneActor(), &impostor);
    EXPECT_EQ(impostor.body.material, BodyMaterial::Creature);
    EXPECT_EQ(level.teamList.recruits.size(), 0u) << "in no squad";
}

TEST_F(Impostors, ARouteThatIsNoMarkOrARemovedMarkOrTriggerLeavesItStanding)
{
    FixedTrigger& go = addTrigger(30);
    // Id 30 is a trigger, not a mark, so the path resolves to no mark and the impostor never
    // starts walking.
    RecruitImpostor& notAMark = addImpostor({{PropertyName::LinkPath, "30"}});
    LinkAll(ids);
    EXPECT_EQ(notAMark.currentMark, nullptr);
    EXPECT_FALSE(notAMark.walking);

    addRoute();
    RecruitImpostor& waiting = addImpostor({{PropertyName::LinkPath, "11"}, {PropertyName::LinkTrigger, "30"}});
    LinkAll(ids);
    // Removing the walk trigger clears walkTrigger on the next step, so nothing can start the
    // walk; removing mark 11 afterwards clears currentMark the same way.
    level.removeActor(&go);
    step();
    EXPECT_EQ(waiting.walkTrigger, nullptr);
    steps(30);
    EXPECT_EQ(waiting.position(), start) << "no trigger left to start the walk";

    level.removeActor(ids[11]);
    step();
    EXPECT_EQ(waiting.currentMark, nullptr);
}

} // namespace
