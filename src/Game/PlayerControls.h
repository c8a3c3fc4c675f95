// The player's keys and mouse as commands for the controlled unit, once per
// displayed frame while a level is shown. Keeps the player in command of
// something (the next squad leader when the unit dies) and tells the
// cameras where the squad is.
//
// Movement is a far point in the direction of the held keys, re-sent every
// 0.13 s or when the direction changes, so that the unit's path-finding
// agent always has a goal well ahead of it.
#pragma once

#include "Common/Vector2.h"

class Camera;
class PlayerController;
struct Game;
struct Input;

class PlayerControls {
public:
    float lastOrderTime = -1.0f;  // frame-loop seconds of the last walk order; -1 while no direction is held
    bool moving = false;          // a direction key was held in the last frame
    Vector2 lastDirection;
    bool clickedUnit = false;     // the left button went down on a unit that took it: no shot until release
    float autoPickTime = 0.0f;    // game time the wait before choosing a new unit runs from; 0 = not waiting
    bool hasCameraTarget = false; // a camera target was computed since the level was loaded
    Vector2 cameraTarget;

    // A living squad leader takes over when there is no unit (after 2.6 s of
    // game time once one was lost); a unit whose energy fell below 0 is let go.
    void updateController(Game& game, PlayerController& controller);
    // One frame's commands; `now` is the frame loop's time in seconds.
    void update(Game& game, PlayerController& controller, const Input& input, const Camera& camera, float now);
    // The centroid of the controlled unit's group within 700 units, when
    // there is a unit; hands out the last target and whether one exists.
    bool getCameraTarget(PlayerController& controller, Vector2& target);
    // What level entry forgets.
    void resetForLevel();
};

extern PlayerControls playerControls;
