// A level frame's camera step without a window: the squad's target, a
// cutscene's camera and a requested shake reach the cameras, and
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
    LevelCameraIndices which;

    // The pointer is not followed until a run has seen it move: one flag
    // for the process, which earlier tests may have set.
    void SetUp() override
    {
        CameraTargetTrack::mouseMoveSeen = false;
        g.map.size = {3000, 3000};
        which = CreateCameras(switcher, g.map, input, FollowView);
        AimCamerasAtLevel(switcher, controls, {1500, 1500}, 0.0f, FollowView);
    }
    void TearDown() override { CameraTargetTrack::mouseMoveSeen = false; }
};

} // namespace

TEST_F(LevelCameras, ThreeCamerasSettledOnTheLevelsStart)
{
    ASSERT_EQ(switcher.cameras.size(), 3u);
    EXPECT_EQ(switcher.current, 0);
    EXPECT_NE(dynamic_cast<CameraTargetTrack*>(switcher.getCurrentCamera()), nullptr);
    FollowWithCameras(g, controls, switcher, which, canvas, 0.1f, FollowView);
    EXPECT_NEAR(g.cameraPosition.x, 1100.0f, 0.1f);
    EXPECT_NEAR(g.cameraPosition.y, 1200.0f, 0.1f);
    EXPECT_EQ(canvas.offset, g.cameraPosition * -1.0f);
}

TEST_F(LevelCameras, ACutscenesCameraCutsToItsPointAndGivesTheViewBack)
{
    g.cameraOverride = {true, {500, 2800}};
    FollowWithCameras(g, controls, switcher, which, canvas, 0.1f, FollowView);
    EXPECT_EQ(switcher.current, which.manual);
    EXPECT_NEAR(g.cameraPosition.x, 100.0f, 0.01f);
    EXPECT_NEAR(g.cameraPosition.y, 2400.0f, 0.01f);  // held inside the world
    EXPECT_EQ(canvas.offset, g.cameraPosition * -1.0f);

    g.cameraOverride.active = false;
    FollowWithCameras(g, controls, switcher, which, canvas, 0.2f, FollowView);
    EXPECT_EQ(switcher.current, which.targetTrack);
    EXPECT_NEAR(g.cameraPosition.x, 1100.0f, 0.1f);  // over the level's start again
    EXPECT_NEAR(g.cameraPosition.y, 1200.0f, 0.1f);

    // A camera chosen with the debug key is left alone once no cutscene holds the view.
    switcher.current = which.freeLook;
    FollowWithCameras(g, controls, switcher, which, canvas, 0.3f, FollowView);
    EXPECT_EQ(switcher.current, which.freeLook);
}

TEST_F(LevelCameras, ARequestedShakeStartsOnTheCurrentCameraOnce)
{
    g.shakeRequest = {true, 1.0f, 30.0f, 0.5f};
    FollowWithCameras(g, controls, switcher, which, canvas, 2.0f, FollowView);
    EXPECT_FALSE(g.shakeRequest.active);
    const Camera& camera = *switcher.getCurrentCamera();
    EXPECT_FLOAT_EQ(camera.shakeStart, 2.0f);
    EXPECT_NEAR(g.cameraPosition.x - camera.position.x, std::sin(2.0f * 30.0f) * 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(g.cameraPosition.x - camera.position.x, g.cameraPosition.y - camera.position.y);
}
