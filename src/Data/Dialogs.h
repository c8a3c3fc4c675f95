// Dialogs: short exchanges of speech-bubble lines between one or two
// speakers, with pauses between them. Cutscenes name them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

enum class DialogItemType : int32_t {
    Line = 0,   // the role's actor says the text
    Pause = 1,  // nobody speaks
};

struct Dialog {
    struct Item {
        DialogItemType type = DialogItemType::Line;
        float duration = 0.0f;  // seconds until the next item; a line's bubble shows this long
        int32_t role = 0;       // the speaker role of a line, 0 for a pause
        std::string_view text;  // "|" breaks lines inside the bubble; empty for a pause
    };

    std::string_view name;
    // How many speakers to pick among the nearby recruits when the
    // cutscene does not cast the roles itself (1 or 2).
    int32_t speakers = 1;
    std::vector<Item> items;  // in play order
};

// Every dialog, in stored order; built by static initialisation.
extern const std::vector<Dialog> dialogData;

// The first dialog whose name equals the text byte for byte, or null.
const Dialog* FindDialog(std::string_view name);
