// The live level behind the menus: "menu.xml" loaded once into a game of
// its own, its sheep walking, the camera following the first sheep inside
// the level, and the camera letting go of a sheep that leaves the game.
#include "Game/Missions/MenuBackground.h"

#include "Common/Realtime.h"
#include "Game/Body.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class MenuBackgroundTest : public ::testing::Test {
protected:
    const double savedNow = Realtime::now;
    std::unique_ptr<MenuBackground> background = std::make_unique<MenuBackground>();

    void TearDown() override { Realtime::now = savedNow; }

    Actor* firstSheep() const
    {
        for (const auto& actor : background->game.actors)
            if (actor->actorType() == ActorType::Sheep) return actor.get();
        return nullptr;
    }

    int sheepCount() const
    {
        int n = 0;
        for (const auto& actor : background->game.actors) n += actor->actorType() == ActorType::Sheep ? 1 : 0;
        return n;
    }

    // Frames of 1/60 s of real time.
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            Realtime::now += 1.0 / 60.0;
            background->update({800, 600});
        }
    }
};

TEST_F(MenuBackgroundTest, LoadsTheMenuLevelOnceAndFollowsItsFirstSheep)
{
    EXPECT_FALSE(background->loaded);
    background->update({800, 600});  // the first update loads
    ASSERT_TRUE(background->loaded);
    EXPECT_EQ(background->level.fileName, "menu.xml");
    EXPECT_EQ(background->level.title, "Menu background");
    EXPECT_EQ(background->game.map.size, (Vector2{2048, 2048}));
    EXPECT_EQ(sheepCount(), 7);
    ASSERT_NE(firstSheep(), nullptr);
    EXPECT_EQ(background->followed, firstSheep());
    EXPECT_EQ(background->camera.worldSize, (Vector2{2048, 2048}));
    EXPECT_EQ(background->camera.mouse, (Vector2{700, 620}));
    EXPECT_TRUE(background->roster.identities.empty());  // no player starts, no recruits drawn

    const size_t actors = background->game.actors.size();
    background->load();
    EXPECT_EQ(background->game.actors.size(), actors);
}

TEST_F(MenuBackgroundTest, SheepWalkAndTheCameraDriftsAfterTheFirstInsideTheLevel)
{
    background->update({800, 600});
    Actor* sheep = background->followed;
    ASSERT_NE(sheep, nullptr);
    const Vector2 start = sheep->getBody()->getPosition();
    const float gameTime = background->game.timer.time;
    frames(600);  // ten seconds
    EXPECT_GT(background->game.timer.time - gameTime, 9.0f);
    const Vector2 walked = sheep->getBody()->getPosition() - start;
    EXPECT_GT(walked.x * walked.x + walked.y * walked.y, 50.0f * 50.0f);

    // The view centre leans toward the sheep and the view stays in the level.
    const Camera& camera = background->camera;
    const Vector2 view = camera.projectedPosition;
    EXPECT_GE(view.x, 0.0f);
    EXPECT_GE(view.y, 0.0f);
    EXPECT_LE(view.x, 2048.0f - 800.0f);
    EXPECT_LE(view.y, 2048.0f - 600.0f);
    const Vector2 target = sheep->getBody()->getPosition();
    const Vector2 toSheep = target - (view + Vector2{400, 300});
    EXPECT_LT(std::fabs(toSheep.x), 400.0f + 50.0f);
    EXPECT_LT(std::fabs(toSheep.y), 300.0f + 50.0f);
    EXPECT_EQ(camera.viewSize, (Vector2{800, 600}));
}

TEST_F(MenuBackgroundTest, CameraLetsGoOfTheFollowedSheepWhenItLeaves)
{
    background->update({800, 600});
    Actor* sheep = background->followed;
    ASSERT_NE(sheep, nullptr);
    background->game.removeActor(sheep);
    background->game.removeMarkedActors();
    EXPECT_EQ(background->followed, nullptr);
    EXPECT_EQ(sheepCount(), 6);
    const Vector2 before = background->camera.target;
    frames(120);  // the deleted sheep is never read again
    EXPECT_EQ(background->camera.target, before);

    // Another actor leaving changes nothing.
    background = std::make_unique<MenuBackground>();
    background->update({800, 600});
    Actor* followed = background->followed;
    for (const auto& actor : background->game.actors)
        if (actor->actorType() == ActorType::Sheep && actor.get() != followed) {
            background->game.removeActor(actor.get());
            break;
        }
    background->game.removeMarkedActors();
    EXPECT_EQ(background->followed, followed);
}

TEST_F(MenuBackgroundTest, WithoutTheLevelItSaysSoOnceAndStaysEmpty)
{
    background->levelName = "no-such-level.xml";
    testing::internal::CaptureStderr();
    background->update({800, 600});
    background->update({800, 600});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "No 'no-such-level.xml' level to idle behind the menus.\n");
    EXPECT_TRUE(background->loaded);
    EXPECT_TRUE(background->game.actors.empty());
    EXPECT_EQ(background->followed, nullptr);
}

} // namespace
