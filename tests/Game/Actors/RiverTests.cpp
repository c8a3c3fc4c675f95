// Rivers and what they carry: the current along a course of marks, how the
// course is walked, river areas, and floating objects drifting, scrapped
// and brought back.
#include <gtest/gtest.h>

#include <algorithm>

#include "RiverScene.h"

// Adds helpers that build a river's segments by hand or take a mark out of the scene.
class RiverTests : public RiverScene {
protected:
    // The river's course built as its first think does.
    River& builtRiver(int firstMark, int scrap = 0, int respawn = 0)
    {
        River& river = addRiver(firstMark, scrap, respawn);
        linkAll();
        // Calling the first think directly builds the segments before any step; its return of -1
        // is checked as a fixed expectation.
        EXPECT_EQ(river.think(), -1.0f);
        return river;
    }
    void removeMark(int id)
    {
        // The body leaves the map before the actor leaves the level.
        level.map.remove(ids[id]->getBody());
        level.removeActor(ids[id]);
    }
};

// The current is 50 along the leg and falls linearly to 0 at 100 away. At 25 off it is 50·0.75 =
// 37.5, at 50 off it is 25, and at 99 off it is 0.5. A point 60 before the first mark is measured
// to that mark and gets 50·0.4 = 20.
TEST_F(RiverTests, TheCurrentIsFiftyOnTheLegAndFadesToNothingAHundredAway)
{
    River& river = builtRiver(addCourse({{100.0f, 400.0f}, {100.0f, 1400.0f}}));  // flows south
    const struct {
        Vector2 p;
        float expected;
    } cases[] = {
        {{100.0f, 800.0f}, 50.0f},
        {{125.0f, 800.0f}, 37.5f},
        {{50.0f, 800.0f}, 25.0f},
        {{199.0f, 800.0f}, 0.5f},
        {{200.0f, 800.0f}, 0.0f},
        {{100.0f, 340.0f}, 20.0f},  // 60 before the first mark
        {{400.0f, 800.0f}, 0.0f},
    };
    for (const auto& c : cases) {
        // The course runs due south, so the whole current lies in y.
        const Vector2 stream = river.getStreamVector(c.p);
        EXPECT_NEAR(stream.y, c.expected, 1.0e-4f) << c.p.x << ", " << c.p.y;
        EXPECT_FLOAT_EQ(stream.x, 0.0f);
    }
}

TEST_F(RiverTests, OverlappingLegsAddUpAndALegOfNoLengthAddsNothing)
{
    // East, then south: near the corner both legs pull.
    River& river = builtRiver(addCourse({{100.0f, 100.0f}, {500.0f, 100.0f}, {500.0f, 500.0f}, {500.0f, 500.0f}}));
    // The repeated last point still makes a third segment, of no length.
    ASSERT_EQ(river.segments.size(), 3u);
    // At the corner, the end of the east leg gives x = 50 and the start of the south leg gives y =
    // 50, and the two add up.
    const Vector2 corner = river.getStreamVector({500.0f, 100.0f});
    EXPECT_NEAR(corner.x, 50.0f, 1.0e-4f);
    EXPECT_NEAR(corner.y, 50.0f, 1.0e-4f);
    // Here the east leg is 400 away, the empty leg adds nothing, and only the south leg pulls.
    const Vector2 end = river.getStreamVector({500.0f, 500.0f});
    EXPECT_NEAR(end.x, 0.0f, 1.0e-4f);
    EXPECT_NEAR(end.y, 50.0f, 1.0e-4f);
}

TEST_F(RiverTests, ACourseEndsAtItsLastMarkOrClosesItsLoop)
{
    const int open = addCourse({{0.0f, 0.0f}, {100.0f, 0.0f}, {200.0f, 0.0f}});
    const int closed = addCourse({{0.0f, 500.0f}, {100.0f, 500.0f}, {100.0f, 600.0f}}, true);
    River& openRiver = addRiver(open);
    River& loopRiver = addRiver(closed);
    linkAll();
    // Plain steps build the segments here: two legs for three open marks, and three for the closed
    // loop, whose last leg returns to the first mark.
    steps(3);
    EXPECT_EQ(openRiver.segments.size(), 2u);
    ASSERT_EQ(loopRiver.segments.size(), 3u);
    EXPECT_EQ(loopRiver.segments.back().to, loopRiver.segments.front().from) << "the closing leg is in";
}

TEST_F(RiverTests, AChainThatLoopsBackBehindItsFirstMarkStillEnds)
{
    // 1 -> 2 -> 3 -> 2: never back at the first mark.
    const int first = addCourse({{0.0f, 0.0f}, {100.0f, 0.0f}, {200.0f, 0.0f}});
    River& river = addRiver(first);
    // The third mark is relinked to the second, so the chain runs 1→2→3→2 and never returns to its
    // start.
    static_cast<LinkedMark*>(ids[first + 2])->nextId = first + 1;
    linkAll();
    river.buildSegments();
    // The walk still ends: three segments, the last being the leg back from the third mark to the
    // second.
    ASSERT_EQ(river.segments.size(), 3u);
    EXPECT_EQ(river.segments[2].from, ids[first + 2]);
    EXPECT_EQ(river.segments[2].to, ids[first + 1]);
}

TEST_F(RiverTests, ItLinksOnlyAMarkAndRiverAreas)
{
    const int course = addCourse({{0.0f, 0.0f}, {100.0f, 0.0f}});
    addArea({0.0f, 0.0f}, 10.0f, 10.0f);
    // Ids are handed out after use, so the area just added holds nextId - 1.
    const int area = nextId - 1;
    // Wrong kinds: an area as the first mark, a mark as the areas.
    River& wrong = addRiver(area, course, course);
    River& right = addRiver(course, area, area);
    River& missing = addRiver(999, 998, 997);
    linkAll();
    // A link to an actor of the wrong kind, or to an id absent from the map, is left null.
    EXPECT_EQ(wrong.firstMark, nullptr);
    EXPECT_EQ(wrong.scrapArea, nullptr);
    EXPECT_EQ(wrong.respawnArea, nullptr);
    EXPECT_EQ(right.firstMark, ids[course]);
    EXPECT_EQ(right.scrapArea, ids[area]);
    EXPECT_EQ(right.respawnArea, ids[area]);
    EXPECT_EQ(missing.firstMark, nullptr);
    steps(2);
    EXPECT_TRUE(wrong.segments.empty());
    // Without a first mark no segments are built, and the current is zero everywhere.
    EXPECT_EQ(wrong.getStreamVector({0.0f, 0.0f}), (Vector2{0.0f, 0.0f}));
}

TEST_F(RiverTests, ARiverWhoseFirstMarkLeavesStopsForGood)
{
    const int course = addCourse({{0.0f, 100.0f}, {500.0f, 100.0f}, {900.0f, 100.0f}});
    River& river = builtRiver(course);
    ASSERT_GT(river.getStreamVector({700.0f, 100.0f}).x, 0.0f);
    // Removing the first mark, the body before the actor, leaves the river with no mark, no
    // segments and no current after one step.
    removeMark(course);
    step();
    EXPECT_EQ(river.firstMark, nullptr);
    EXPECT_TRUE(river.segments.empty());
    EXPECT_EQ(river.getStreamVector({700.0f, 100.0f}), (Vector2{0.0f, 0.0f}));
}

TEST_F(RiverTests, ALegLosesItsEndMarkAndTheRestFlowsOn)
{
    const int course = addCourse({{0.0f, 100.0f}, {500.0f, 100.0f}, {900.0f, 100.0f}});
    River& river = builtRiver(course);
    removeMark(course + 2);
    step();
    // Removing the third mark drops the second leg. The point at x = 200 still lies on the first
    // leg. The point at x = 800 is 300 past the leg's end, beyond the reach of 100.
    ASSERT_EQ(river.segments.size(), 1u);
    EXPECT_GT(river.getStreamVector({200.0f, 100.0f}).x, 0.0f);
    EXPECT_EQ(river.getStreamVector({800.0f, 100.0f}), (Vector2{0.0f, 0.0f}));
}

TEST_F(RiverTests, ARiverAreaIsItsBoxAndWithoutASizeContainsNothing)
{
    RiverArea& area = addArea({100.0f, 200.0f}, 50.0f, 30.0f);
    // The box spans x 100–150 and y 200–230, so (160, 220) falls outside.
    EXPECT_TRUE(BodyUtil::pointInBody(area.body, {120.0f, 220.0f}));
    EXPECT_FALSE(BodyUtil::pointInBody(area.body, {160.0f, 220.0f}));

    // Without a height the box is 0 tall, and even points on its line are not contained.
    RiverArea& flat = add<RiverArea>(std::make_unique<RiverArea>(
        level, Object(Class::RiverArea, {100.0f, 200.0f}, {{PropertyName::Width, "50"}})));
    ASSERT_EQ(flat.body.boxes.size(), 1u);
    EXPECT_EQ(flat.body.boxes[0], (Box{0.0f, 0.0f, 50.0f, 0.0f}));
    for (Vector2 p : {Vector2{100.0f, 200.0f}, Vector2{120.0f, 200.0f}}) {
        EXPECT_FALSE(BodyUtil::pointInBody(flat.body, p));
    }
}

// ============================================================== FLOATING OBJECTS

TEST_F(RiverTests, AFloatingObjectDrawsItsScaleAndDriftsAtTheSpeedOfTheCurrent)
{
    addRiver(addCourse({{0.0f, 300.0f}, {2000.0f, 300.0f}}));
    DrawsAhead ahead;
    FloatingObject& near = addFloating({100.0f, 300.0f});
    // Each object draws one uniform value at creation, giving a scale of 1 + 2u, and DrawsAhead
    // predicts those draws in order.
    EXPECT_FLOAT_EQ(near.scale, 1.0f + 2.0f * ahead.uniform());
    FloatingObject& half = addFloating({100.0f, 350.0f});
    FloatingObject& far = addFloating({100.0f, 401.0f});
    EXPECT_FLOAT_EQ(half.scale, 1.0f + 2.0f * ahead.uniform());
    EXPECT_FLOAT_EQ(far.scale, 1.0f + 2.0f * ahead.uniform());
    EXPECT_TRUE(ahead.caughtUp()) << "one draw each";
    linkAll();
    // A first step builds the segments, since this river was not built by hand.
    step();
    for (int i = 0; i < 30; ++i) {
        const float nearX = near.body.getPosition().x;
        const float halfX = half.body.getPosition().x;
        step();
        // On the leg an object moves 50·dt per step; 50 off it moves 25·dt; 101 off it does not
        // move.
        ASSERT_NEAR(near.body.getPosition().x - nearX, 50.0f * dt(), 1.0e-4f);
        ASSERT_NEAR(half.body.getPosition().x - halfX, 25.0f * dt(), 1.0e-4f);
    }
    EXPECT_EQ(far.body.getPosition(), (Vector2{100.0f, 401.0f})) << "out of reach it stands still";
    EXPECT_FLOAT_EQ(near.body.getPosition().y, 300.0f);
    // The motion tracker's previous position is the position from before the last drift.
    EXPECT_NEAR(near.motionTracker.previous.x, near.body.getPosition().x - 50.0f * dt(), 1.0e-4f);
}

TEST_F(RiverTests, InTheScrapAreaAFloatingObjectIsGoneUnlessItCanComeBack)
{
    // The scrap box (500–600, 250–350) covers both objects. The respawn box is 60 by 40.
    RiverArea& scrap = addArea({500.0f, 250.0f}, 100.0f, 100.0f);
    const int scrapId = nextId - 1;
    RiverArea& respawn = addArea({0.0f, 200.0f}, 60.0f, 40.0f);
    const int respawnId = nextId - 1;
    addRiver(addCourse({{0.0f, 300.0f}, {2000.0f, 300.0f}}), scrapId, respawnId);
    FloatingObject& gone = addFloating({510.0f, 300.0f}, false);
    FloatingObject& back = addFloating({520.0f, 300.0f}, true);
    linkAll();
    ASSERT_TRUE(BodyUtil::pointInBody(scrap.body, {520.0f, 300.0f}));

    DrawsAhead ahead;
    const float u1 = ahead.uniform();
    const float u2 = ahead.uniform();
    step();
    EXPECT_FALSE(alive(&gone));
    EXPECT_TRUE(std::find(level.map.dynamicBodies.begin(), level.map.dynamicBodies.end(), &gone.body) ==
                level.map.dynamicBodies.end())
        << "its body left the map";
    ASSERT_TRUE(alive(&back));
    EXPECT_TRUE(ahead.caughtUp());
    // The persistent object lands at the respawn corner plus (60·u1, 40·u2), using two draws.
    const Vector2 expected = respawn.body.getPosition() + Vector2{60.0f * u1, 40.0f * u2};
    EXPECT_EQ(back.body.getPosition(), expected) << "the step ends at the respawn point, without drifting";
}

TEST_F(RiverTests, APersistentObjectOfARiverWithoutRespawnAreaIsScrappedToo)
{
    addArea({500.0f, 250.0f}, 100.0f, 100.0f);
    const int scrapId = nextId - 1;
    addRiver(addCourse({{0.0f, 300.0f}, {2000.0f, 300.0f}}), scrapId);
    FloatingObject& object = addFloating({510.0f, 300.0f}, true);
    linkAll();
    DrawsAhead ahead;
    step();
    // With no respawn area a persistent object is removed as well, and no value is drawn.
    EXPECT_FALSE(alive(&object));
    EXPECT_TRUE(ahead.caughtUp()) << "nothing is drawn";
}

TEST_F(RiverTests, AFloatingObjectForgetsARiverThatLeaves)
{
    const int course = addCourse({{0.0f, 300.0f}, {2000.0f, 300.0f}});
    River& river = addRiver(course);
    FloatingObject& object = addFloating({100.0f, 300.0f});
    linkAll();
    ASSERT_EQ(object.rivers.size(), 1u);
    level.removeActor(&river);
    step();
    // One step after the river leaves, the object's list of rivers is empty, and it no longer
    // moves.
    EXPECT_TRUE(object.rivers.empty());
    const Vector2 p = object.body.getPosition();
    step();
    EXPECT_EQ(object.body.getPosition(), p);
}
