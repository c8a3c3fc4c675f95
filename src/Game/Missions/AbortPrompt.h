// The question over the frozen level when Escape is pressed in a mission:
// "ABORT MISSION?" with Y / N in a caption box, and below it a box of the
// game's key bindings.
#pragma once

#include <array>
#include <string_view>

#include "Common/Vector2.h"
#include "Game/Missions/ComicCaption.h"

struct Renderer;

// The key bindings the prompt lists, in drawing order.
struct KeyHint {
    std::string_view key;
    std::string_view action;
};
extern const std::array<KeyHint, 7> KeyHints;

class AbortPrompt {
public:
    // The answers of process.
    static constexpr int NoAnswer = 0;
    static constexpr int Abort = 1;
    static constexpr int Resume = 2;
    // The key hints' box: from the question's box down to it, and from the
    // keys' column to the actions'.
    static constexpr float HintsGap = 16.0f;
    static constexpr float ColumnGap = 12.0f;

    ComicCaption prompt;

    // Sets the question.
    void open();
    // Abort when yes (also with no), Resume when only no, else NoAnswer.
    int process(bool yes, bool no) const;
    // The question centred across, a little above the middle, and the key
    // hints 16 units below it; nothing before open.
    void render(const Renderer& renderer, Vector2 screenSize) const;
    // The key hints' box with its upper edge at top, centred across.
    void renderKeyHints(const Renderer& renderer, Vector2 screenSize, float top) const;
};

extern AbortPrompt abortPrompt;
