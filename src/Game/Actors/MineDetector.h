// The controlled recruit's mine detector: beeps when a mine it has not
// sensed before comes within 160 and marks every sensed mine, faint at the
// edge of the range, half visible within 120, flashing on the mine that
// caused the last beep. After a beep it stays deaf for a moment.
#pragma once

#include <vector>

#include "Common/Vector2.h"

struct Game;
class Actor;

class MineDetector {
public:
    static constexpr float range = 160.0f;
    static constexpr float nearRange = 120.0f;  // markers are half visible within it
    static constexpr float lockOut = 0.342f;    // game seconds after a beep without readings
    static constexpr float flash = 0.3f;        // seconds the beeping mine's marker flashes

    bool enabled = false;
    std::vector<Actor*> current;   // the mines of the last reading
    std::vector<Actor*> previous;  // the mines of the reading before
    Actor* latest = nullptr;       // the mine that caused the last beep
    float lastBeepTime = 0.0f;     // game seconds

    void read(Game& game, Vector2 position);
    void update(Game& game, Vector2 position);
    void render(Game& game, Vector2 position) const;
    void actorRemoved(Actor* actor);

    // How visible the marker of a mine at distance d is, before the flash.
    static float markerAlpha(float d);
};
