// The level as the level screen runs and draws it: the cameras of the run,
// the player's controls before the game's steps, the cameras after them,
// and the frame's drawing (tile map, actors, effects, HUD). The frame loop's
// screens call these; "--test" plays the test level through them alone.
#pragma once

#include "Common/Vector2.h"

class CameraSwitcher;
class Map;
class PlayerControls;
struct Canvas;
struct Game;
struct Input;
struct Renderer;
struct Screen;

// Where the level's three cameras stand in their switcher.
struct LevelCameraIndices {
    int targetTrack = 0;  // follows the squad: the camera of play
    int manual = 1;       // shows a cutscene's point
    int freeLook = 2;
};

// The run's three cameras over the map: target-track (current), manual and
// free-look; returns where they stand.
LevelCameraIndices CreateCameras(CameraSwitcher& switcher, Map& map, const Input& input, Vector2 viewSize);
// What level entry does for the cameras and the controls: the controls
// forget the last level, every camera aims at the target and settles there.
void AimCamerasAtLevel(CameraSwitcher& switcher, PlayerControls& controls, Vector2 target, float now,
                       Vector2 viewSize);
// Loads the test level into the played game and aims the cameras at it.
void EnterTestLevel(float now, Vector2 viewSize);

// Before the game's steps: a unit is kept under control and given this
// frame's commands.
void RunPlayerControls(Game& game, PlayerControls& controls, const CameraSwitcher& switcher, const Input& input,
                       float now);
// After the game's steps: the cameras take the squad's target, a
// cutscene's camera and a requested shake, move, and give the current view
// to the canvas; the game keeps the camera's position. While a cutscene
// holds the camera, the manual camera is current and cuts to its point;
// after it, the target-track camera is current again.
void FollowWithCameras(Game& game, PlayerControls& controls, CameraSwitcher& switcher, const LevelCameraIndices& which,
                       Canvas& canvas, float now, Vector2 viewSize);
// Queues the frame: the tile map, every actor, the effects and the grenade
// count.
void DrawLevel(Game& game, const Renderer& renderer, const Screen& screen, Canvas& canvas);
