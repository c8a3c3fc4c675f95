// Layouts: named lists of screen elements and key/value settings exported
// from the menu designs. The main menu and the credits screen read them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "Common/Vector2.h"

struct Layout {
    struct Element {
        std::string_view name;   // e.g. "StartButton"
        std::string_view slice;  // e.g. "mainmenu02-start"; empty for the load slots
        Vector2 position;        // in the 800 x 600 screen
        char code = 'r';         // 'q', 'r' or 's', as exported
        float param0 = 0.0f;
        float param1 = 0.0f;
        int32_t flags = 0;
    };

    struct Property {
        std::string_view key;
        std::string_view value;
    };

    std::string_view name;
    std::vector<Element> elements;
    std::vector<Property> properties;
};

// Every layout, in stored order; built by static initialisation.
extern const std::vector<Layout> layoutData;

// The first layout whose name equals the text byte for byte, or null.
const Layout* FindLayout(std::string_view name);
