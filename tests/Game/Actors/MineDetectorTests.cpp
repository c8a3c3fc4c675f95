// The mine detector: one beep per mine coming into range, the pause after
// each beep, its markers, and how the controlled recruit carries it. The
// mines here are stand-ins: any actor that says it is a mine.
#include <gtest/gtest.h>

#include "Game/Actors/MineDetector.h"
#include "RecruitScene.h"

class MineDetectorScene : public RecruitScene {
protected:
    // The detector is driven directly by updateAt, not through a recruit, until the last test.
    MineDetector detector;
    Vector2 here{1000.0f, 1000.0f};
    int beeps = 0;

    void SetUp() override
    {
        RecruitScene::SetUp();
        // It is switched on because, while off, it neither reads nor beeps.
        detector.enabled = true;
        // The clock starts at 10 s, so a beep time of 0 is never mistaken for a real one.
        level.timer.time = 10.0f;
    }

    TestActor& addMine(Vector2 p) { return addTarget(ActorType::Mine, BodyMaterial::Prop, p, 10.0f, 10.0f); }

    // One update at the game time; counts a beep when the detector took one.
    void updateAt(float time)
    {
        level.timer.time = time;
        // A beep is detected only as a change of lastBeepTime, so two beeps within one update
        // would count as one.
        const float before = detector.lastBeepTime;
        detector.update(level, here);
        beeps += detector.lastBeepTime != before ? 1 : 0;
    }
    // Updates every 1/60 s from the time through the end time.
    void updateThrough(float from, float to)
    {
        // Float steps can add up to just short of or past the end time, so the last update may
        // fall slightly before `to`.
        for (float t = from; t <= to; t += 1.0f / 60.0f) {
            updateAt(t);
        }
    }
};

TEST_F(MineDetectorScene, AMineInRangeBeepsOnceAndAgainOnlyAfterLeavingAndComingBack)
{
    // At 300 away the mine is outside range; moved to 150, it comes into range and beeps.
    TestActor& mine = addMine(here + Vector2{300.0f, 0.0f});
    updateThrough(10.0f, 11.0f);
    EXPECT_EQ(beeps, 0);

    mine.body.setPosition(here + Vector2{150.0f, 0.0f});
    updateAt(11.1f);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(detector.latest, &mine);
    EXPECT_FLOAT_EQ(detector.lastBeepTime, 11.1f);
    EXPECT_TRUE(played(Sounds::MineBeep()));
    updateThrough(11.2f, 14.0f);
    EXPECT_EQ(beeps, 1) << "staying in range it stays quiet";

    // At 250 the mine leaves the reading; coming back to 100 counts as a new mine and beeps again.
    mine.body.setPosition(here + Vector2{0.0f, 250.0f});
    updateAt(14.1f);
    mine.body.setPosition(here + Vector2{0.0f, 100.0f});
    updateAt(14.2f);
    EXPECT_EQ(beeps, 2);
}

TEST_F(MineDetectorScene, AfterABeepItStopsReadingForTheLockOut)
{
    TestActor& first = addMine(here + Vector2{100.0f, 0.0f});
    TestActor& second = addMine(here + Vector2{400.0f, 0.0f});
    updateAt(10.0f);
    ASSERT_EQ(beeps, 1);
    // The second mine comes into range at 10.1, inside the lock-out, so it is not read until
    // 10.343, which is 0.343 s after the beep.
    second.body.setPosition(here + Vector2{-100.0f, 0.0f});
    updateAt(10.1f);
    updateAt(10.342f);
    EXPECT_EQ(beeps, 1) << "deaf until 0.342 s have passed";
    updateAt(10.343f);
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(detector.latest, &second);
    (void)first;
}

TEST_F(MineDetectorScene, TwoMinesComingInTogetherBeepOnce)
{
    TestActor& a = addMine(here + Vector2{300.0f, 0.0f});
    TestActor& b = addMine(here + Vector2{-300.0f, 0.0f});
    updateAt(10.0f);
    a.body.setPosition(here + Vector2{50.0f, 0.0f});
    b.body.setPosition(here + Vector2{-50.0f, 0.0f});
    // Both mines enter in the same update, which gives one beep for the pair.
    updateAt(10.5f);
    ASSERT_EQ(beeps, 1);
    ASSERT_EQ(detector.current.size(), 2u);
    // The latest mine is the first of the current reading, in the order the map gave them.
    EXPECT_EQ(detector.latest, detector.current[0]) << "the first the map gives";
    updateThrough(10.6f, 13.0f);
    EXPECT_EQ(beeps, 1);
    // Later updates with no new mine clear latest, although both mines stay in range.
    EXPECT_EQ(detector.latest, nullptr) << "readings without a new mine forget the last one";
}

TEST_F(MineDetectorScene, OnlyMinesCount)
{
    // A sheep actor is within reach but its type is not Mine, so it is never read.
    addTarget(ActorType::Sheep, BodyMaterial::Prop, here + Vector2{20.0f, 0.0f});
    updateThrough(10.0f, 11.0f);
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(detector.current.empty());
}

TEST_F(MineDetectorScene, SwitchedOffItNeitherReadsNorBeepsNorDraws)
{
    TestActor& mine = addMine(here + Vector2{50.0f, 0.0f});
    detector.enabled = false;
    updateThrough(10.0f, 11.0f);
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(detector.current.empty());
    // Pushing straight into current shows that render checks enabled, not the contents of the
    // reading.
    detector.current.push_back(&mine);  // whatever it holds, it draws nothing
    SpriteRenderer::Pass& pass = headless.sprites.passes[0];
    pass.queue.clear();
    detector.render(level, here);
    EXPECT_TRUE(pass.queue.empty());
}

TEST_F(MineDetectorScene, MarkersFadeTowardTheEdgeAndTheBeepingMineFlashes)
{
    const struct {
        float d;
        float alpha;
    } cases[] = {{0.0f, 0.5f}, {119.0f, 0.5f}, {120.0f, 0.5f}, {140.0f, 0.25f}, {159.0f, 0.0125f}, {160.0f, 0.0f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(MineDetector::markerAlpha(c.d), c.alpha, 1.0e-5f) << c.d;
    }

    TestActor& near = addMine(here + Vector2{0.0f, 140.0f});
    updateAt(10.0f);
    ASSERT_EQ(detector.latest, &near);
    SpriteRenderer::Pass& pass = headless.sprites.passes[0];
    // Renders once at the given time and returns the one sprite's alpha as a fraction, or -1 if
    // nothing was drawn.
    const auto drawnAlpha = [&](float time) {
        level.timer.time = time;
        pass.queue.clear();
        detector.render(level, here);
        EXPECT_EQ(pass.queue.size(), 1u);
        return pass.queue.empty() ? -1.0f : pass.queue[0].color.a / 255.0f;
    };
    // The beeping mine's flash fades by 2 per second: 0.75 at 0.15 s and 0.25 at 0.4 s. Traced
    // back to the beep, that gives 1.05, which is capped to 1.
    EXPECT_NEAR(drawnAlpha(10.0f), 1.0f, 0.005f) << "capped at 1";
    EXPECT_NEAR(drawnAlpha(10.15f), 0.75f, 0.005f);
    EXPECT_NEAR(drawnAlpha(10.4f), 0.25f, 0.005f);
}

TEST_F(MineDetectorScene, ItForgetsAMineThatLeavesTheGame)
{
    TestActor& mine = addMine(here + Vector2{50.0f, 0.0f});
    updateAt(10.0f);
    updateAt(10.5f);
    // After two readings of the same mine it is held in previous as well as current.
    ASSERT_EQ(detector.previous.size(), 1u);
    // actorRemoved clears the mine from current, previous and latest alike, so no pointer to it is
    // left.
    detector.actorRemoved(&mine);
    EXPECT_TRUE(detector.current.empty());
    EXPECT_TRUE(detector.previous.empty());
    EXPECT_EQ(detector.latest, nullptr);
}

TEST_F(MineDetectorScene, TheControlledRecruitCarriesItWhereTheLevelGrantsIt)
{
    Recruit& recruit = addRecruit({500.0f, 500.0f});
    recruit.aiDecisionTime = 1.0e6f;
    TestActor& mine = addMine({500.0f, 800.0f});
    control(recruit);
    // Taking control in a level without the detector leaves it off.
    EXPECT_FALSE(recruit.mineDetector.enabled) << "not in a level without it";
    level.playerController.setPlayer(nullptr);

    // Once the level grants it, taking control again switches it on.
    level.mineDetector = true;
    control(recruit);
    ASSERT_TRUE(recruit.mineDetector.enabled);
    // The mine 300 away is out of range for three steps; moved to 100, the next step beeps for it.
    steps(3);
    EXPECT_EQ(recruit.mineDetector.latest, nullptr);
    mine.body.setPosition({500.0f, 600.0f});
    step();
    EXPECT_EQ(recruit.mineDetector.latest, &mine);
    EXPECT_TRUE(played(Sounds::MineBeep()));

    // The mine is taken out of both the map and the game, and after one step the recruit's
    // detector holds nothing of it.
    level.map.remove(&mine.body);
    level.removeActor(&mine);
    step();
    EXPECT_EQ(recruit.mineDetector.latest, nullptr);
    EXPECT_TRUE(recruit.mineDetector.current.empty());

    // Releasing control switches the detector off.
    level.playerController.setPlayer(nullptr);
    EXPECT_FALSE(recruit.mineDetector.enabled);
}
