// The main menu: a title banner and three full-width rows (play, credits,
// quit) over the live menu background, laid out on the 800 x 600 design
// screen fitted into the logical screen. It lays out, highlights, sounds
// and hit-tests the rows; the frame loop acts on its answer.
#pragma once

#include <array>

#include "Common/Vector2.h"

struct GUI;
struct Input;
struct Layout;
struct Slice;
struct SpriteRenderer;

class MainMenu {
public:
    // One picture of the menu, placed relative to its row.
    struct Element {
        const Slice* normal = nullptr;
        const Slice* hovered = nullptr;  // shown while the element's row is hovered
        Vector2 scale = {1.0f, 1.0f};    // the sprite's own scale across and down
        float x = 0.0f;                  // offset from the row's left edge, design units
    };

    // What process answers.
    enum Answer : int { None = 0, Play = 1, Credits = 2, Quit = 3 };

    static constexpr int Rows = 3;
    static constexpr float RowHeight = 59.0f;
    static constexpr float DefaultFirstRow = 142.0f;  // without a layout or its "StartButton"

    // Title, lower block, then for each row its button, left strip and
    // right strip.
    std::array<Element, 11> elements{};
    const Layout* layout = nullptr;  // "mainmenu02"
    int hovered = -1;                // the row under the pointer this frame
    int lastHovered = -1;            // the row hovered in the previous call

    // Sets the eleven elements and looks the layout up.
    void load();
    int rowCount() const { return Rows; }
    // The design position of row i's top-left corner.
    Vector2 rowPosition(int i) const;
    // Coming back to the menu: the next hover sounds again, no widget is hot.
    void enter(GUI& gui);
    // Hit-tests the pointer, sounds a newly hovered row, draws the menu
    // into `sprites` and processes the rows' clicks. Answers which row was
    // clicked (Play, Credits, Quit) or None.
    int process(Vector2 screen, const Input& input, GUI& gui, SpriteRenderer& sprites);

private:
    float firstRowY() const;
    void draw(SpriteRenderer& sprites, const Element& e, Vector2 origin, float s, Vector2 at, bool hover,
              int layer) const;
};

extern MainMenu mainMenu;
