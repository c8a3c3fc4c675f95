// The game clock: game seconds advanced once per fixed step.
#pragma once

struct GameTimer {
    float time = 0.0f;            // game seconds
    float stepsPerSecond = 60.0f;
    // Above 1 each step covers less game time (slow motion), below 1 more.
    float timeScale = 1.0f;

    // The game seconds one step adds.
    float stepLength() const { return 1.0f / (stepsPerSecond * timeScale); }
};
