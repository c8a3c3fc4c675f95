// The layout catalog. Only the main menu's "StartButton" position and the
// credits' "speed" and "height" are read; the rest is carried as exported.
#include "Data/Layouts.h"

namespace {

// Builds an element with param0, param1 and flags set to zero, so most table entries need only a
// name, slice, position and code. Entries with nonzero parameters, such as DemoLabel, spell out
// the full aggregate instead.
Layout::Element Element(std::string_view name, std::string_view slice, Vector2 position, char code)
{
    // The braced values follow the field order of Layout::Element. Reordering those fields would
    // quietly shift every value written here and in the table.
    return {name, slice, position, code, 0.0f, 0.0f, 0};
}

}  // namespace

// Each entry holds a name, its elements and its text properties. Property values stay as text, and
// the credits screen converts "height" and "speed" itself. Load slots have no slice. FindLayout
// searches in this order, so with a repeated name only the first entry can be found.
const std::vector<Layout> layoutData = {
    {"mainmenucommon",
     {{"DemoLabel", "demo-label", {734.0f, 16.0f}, 'r', 50.0f, 110.0f, 0}},
     {}},
    {"mainmenu02",
     {
         Element("Title", "mainmenu02-title", {0.0f, 0.0f}, 'r'),
         Element("Padding", "mainmenu02-padding", {0.0f, 378.0f}, 'r'),
         Element("ButtonPaddingLeft", "mainmenu02-padding-left", {0.0f, 0.0f}, 's'),
         Element("ButtonPaddingRight", "mainmenu02-padding-right", {0.0f, 0.0f}, 's'),
         Element("StartButton", "mainmenu02-start", {0.0f, 142.0f}, 'r'),
         Element("LoadButton", "mainmenu02-load", {0.0f, 201.0f}, 'r'),
         Element("CreditsButton", "mainmenu02-credits", {0.0f, 260.0f}, 'r'),
         Element("QuitButton", "mainmenu02-quit", {0.0f, 319.0f}, 'r'),
     },
     {}},
    {"playmenu",
     {
         Element("Title", "mainmenu02-title", {0.0f, 0.0f}, 'r'),
         Element("Padding", "mainmenu02-padding", {0.0f, 319.0f}, 'q'),
         Element("ButtonPaddingLeft", "playmenu-padding-left", {0.0f, 0.0f}, 's'),
         Element("ButtonPaddingRight", "playmenu-padding-right", {0.0f, 0.0f}, 's'),
         Element("PlayButton", "playmenu-play", {0.0f, 142.0f}, 'r'),
         Element("SaveButton", "playmenu-save", {0.0f, 201.0f}, 'r'),
         Element("MainMenuButton", "playmenu-mainmenu", {0.0f, 260.0f}, 'r'),
     },
     {}},
    {"savedialog",
     {
         Element("Title", "mainmenu02-title", {0.0f, 0.0f}, 'q'),
         Element("Padding", "mainmenu02-padding", {0.0f, 142.0f}, 'q'),
         Element("YesButton", "save-yes", {180.0f, 200.0f}, 'r'),
         Element("NoButton", "save-no", {360.0f, 200.0f}, 'r'),
     },
     {}},
    {"load_game",
     {
         Element("Title", "mainmenu02-title", {0.0f, 0.0f}, 'r'),
         Element("Background", "load-background", {0.0f, 140.0f}, 'q'),
         Element("ButtonPaddingLeft", "options-padding-left", {0.0f, 0.0f}, 's'),
         Element("ButtonPaddingRight", "options-padding-right", {0.0f, 0.0f}, 's'),
         Element("BackButton", "options-back", {0.0f, 542.0f}, 'r'),
         Element("Slot0", {}, {50.0f, 140.0f}, 'r'),
         Element("Slot1", {}, {50.0f, 280.0f}, 'r'),
         Element("Slot2", {}, {50.0f, 420.0f}, 'r'),
         Element("Slot3", {}, {405.0f, 140.0f}, 'r'),
         Element("Slot4", {}, {405.0f, 280.0f}, 'r'),
         Element("Slot5", {}, {405.0f, 420.0f}, 'r'),
     },
     {}},
    {"credits",
     {},
     {{"height", "1650"}, {"speed", "26"}, {"sprite", "credits"}}},
};

// The returned pointer points into the static vector, which is const and never resized, so it
// stays valid for the rest of the program.
const Layout* FindLayout(std::string_view name)
{
    for (const Layout& layout : layoutData) {
        if (layout.name == name) {
            return &layout;
        }
    }
    // An unknown name returns null, so callers must check the result before using it.
    return nullptr;
}
