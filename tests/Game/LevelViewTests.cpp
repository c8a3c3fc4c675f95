// A level frame's camera step without a window: the squad's target, a
// cutscene's camera request and a requested shake reach the cameras, and
// the canvas and the game learn the view.
#include <gtest/gtest.h>

#include <cmath>

#include "Common/Canvas.h"
#include "Common/Event.h"
#include "Game/Camera.h"
#include "Game/Game.h"
#include "Game/LevelView.h"
#include "Game/PlayerControls.h"

namespace {

constexpr Vector2 FollowView = {800, 600};

class LevelCameras : public testing::Test {
protected:
    Game g;
    Input input;
    CameraSwitcher switcher;
    PlayerControls controls;
    Canvas canvas;

    void SetUp() override
    {
        g.map.size = {3000, 3000};
        CreateCameras(switcher, g.map, input, FollowView);
        AimCamerasAtLevel(switcher, controls, {1500, 1500}, 0.0f, FollowView);
    }
};

} // namespace

TEST_F(LevelCameras, ThreeCamerasSettledOnTheLevelsStart)
{
    ASSERT_EQ(switcher.cameras.size(), 3u);
    EXPECT_EQ(switcher.current, 0);
    EXPECT_NE(dynamic_cast<CameraTargetTrack*>(switcher.getCurrentCamera()), nullptr);
    FollowWithCameras(g, controls, switcher, canvas, 0.1f, FollowView);
    EXPECT_NEAR(g.cameraPosition.x, 1100.0f, 0.1f);
    EXPECT_NEAR(g.cameraPosition.y, 1200.0f, 0.1f);
    EXPECT_EQ(canvas.offset, g.cameraPosition * -1.0f);
}

TEST_F(LevelCameras, ACutscenesCameraRequestLeadsTheView)
{
    g.cameraOverride = {true, {500, 2800}};
    for (int i = 0; i < 60; ++i)
        FollowWithCameras(g, controls, switcher, canvas, 0.1f * float(i), FollowView);
    EXPECT_NEAR(g.cameraPosition.x, 100.0f, 0.5f);
    EXPECT_NEAR(g.cameraPosition.y, 2400.0f, 0.5f);  // held inside the world
}

TEST_F(LevelCameras, ARequestedShakeStartsOnTheCurrentCameraOnce)
{
    g.shakeRequest = {true, 1.0f, 30.0f, 0.5f};
    FollowWithCameras(g, controls, switcher, canvas, 2.0f, FollowView);
    EXPECT_FALSE(g.shakeRequest.active);
    const Camera& camera = *switcher.getCurrentCamera();
    EXPECT_FLOAT_EQ(camera.shakeStart, 2.0f);
    EXPECT_NEAR(g.cameraPosition.x - camera.position.x, std::sin(2.0f * 30.0f) * 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(g.cameraPosition.x - camera.position.x, g.cameraPosition.y - camera.position.y);
}
