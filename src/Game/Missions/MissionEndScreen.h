// The result of a mission over the stopped level: the outcome, the level's
// title, the squad alive and lost, the time the mission took, and what to
// press, as a table of rows in a caption box. The rows are built once when
// the screen opens; the frame loop keeps drawing the level behind it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Common/Vector2.h"

struct Game;
struct Renderer;
struct TextureFont;

class MissionEndScreen {
public:
    struct Row {
        std::string label;  // drawn on the left; may be empty
        std::string value;  // drawn right-aligned; may be empty
    };

    // Input is taken only this long after opening (real seconds).
    static constexpr float InputDelay = 0.4f;
    // Between the widest label and the widest value.
    static constexpr float ColumnGap = 24.0f;

    bool success = false;   // the mission was won
    float openTime = 0.0f;  // real seconds when the screen opened
    std::vector<Row> rows;  // top first

    // Builds the rows from the played game: the recruits alive and lost, and
    // the game time since its level was loaded.
    void open(const Game& game, bool won, std::string_view title, float now);
    // Whether to leave: a key or a click, once the input delay has passed.
    bool process(bool keyPressed, bool clicked, float now) const;
    // Draws the table centred across the logical screen, a little above the
    // middle.
    void render(const Renderer& renderer, Vector2 screen) const;
};

// "{minutes}:{seconds:02}" of whole seconds.
std::string MissionTimeText(int seconds);

// The result screen of the run.
extern MissionEndScreen missionEnd;
