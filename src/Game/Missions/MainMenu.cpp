/*
 * Builds and runs the main menu's three clickable rows. load fills the element table from atlas
 * slices and looks the layout up once. Each process call then fits the design screen into the real
 * one, finds the hovered row from the pointer, draws the title, the lower block and every row's
 * strips and button, and asks the GUI which row's button was clicked. Drawing and hit-testing both
 * place the rows from firstRowY, so the layout's "StartButton" moves both together. hovered and
 * lastHovered persist between calls, so the hover sound plays only when the hovered row changes.
 */
#include "Game/Missions/MainMenu.h"

#include "Common/Button.h"
#include "Common/Event.h"
#include "Common/GUI.h"
#include "Common/SpriteRenderer.h"
#include "Data/Layouts.h"
#include "Game/Missions/DesignFit.h"
#include "Game/Missions/UISound.h"
#include "Generated/Slices.h"

MainMenu mainMenu;

namespace {

namespace L = Slices::legacy;

constexpr float spriteScale = 1.5625f;  // the menu pictures are drawn at 800 / 512 of their size
constexpr float menuWidth = 800.0f;
constexpr int64_t firstRowId = 0xD1C0001;
constexpr int titleElement = 0;
constexpr int blockElement = 1;
constexpr float blockBelowRows = 177.0f;  // the lower block starts 3 rows below the first
constexpr int menuPaddingLayer = 46;
constexpr int screenContentLayer = 47;

// Row i's button, left strip and right strip.
int ButtonElement(int row) { return 2 + 3 * row; }
// With the title and block at 0 and 1, row 0 takes indices 2 to 4 and row 2 takes 8 to 10, which
// fills all eleven slots.
int LeftElement(int row) { return 3 + 3 * row; }
int RightElement(int row) { return 4 + 3 * row; }

// A missing slice counts as zero wide, and SetRow then leaves that strip's scale at 1 rather than
// dividing by it.
float Width(const Slice* slice) { return slice ? static_cast<float>(slice->width) : 0.0f; }

// A button 59 units high at 1.5625 its width, at x; the left strip reaching
// one unit into it, the right strip from one unit before its right edge to
// the menu's right edge.
void SetRow(std::array<MainMenu::Element, 11>& elements, int row, const Slice* button, const Slice* buttonHover,
            const Slice* left, const Slice* leftHover, const Slice* right, const Slice* rightHover, float x)
{
    MainMenu::Element& b = elements[static_cast<size_t>(ButtonElement(row))];
    b = {button, buttonHover, {spriteScale, 1.0f}, x};
    // A missing or zero-height slice keeps scale.y at 1 instead of dividing by zero.
    if (button && button->height > 0) b.scale.y = MainMenu::RowHeight / static_cast<float>(button->height);

    MainMenu::Element& l = elements[static_cast<size_t>(LeftElement(row))];
    l = {left, leftHover, {1.0f, 1.0f}, 0.0f};
    // The left strip stretches from the row's left edge to one unit past x: x 275 and a 10-wide
    // slice give scale.x (275 + 1) / 10 = 27.6.
    if (Width(left) > 0.0f) l.scale.x = (x + 1.0f) / Width(left);

    MainMenu::Element& r = elements[static_cast<size_t>(RightElement(row))];
    // The right strip starts where the scaled button ends, one unit early so that it overlaps: x
    // 275 and a 100-wide button give 275 + 156.25 - 1 = 430.25.
    r = {right, rightHover, {1.0f, 1.0f}, x + spriteScale * Width(button) - 1.0f};
    // It is then stretched to the menu's right edge: with that start and a 10-wide slice, scale.x
    // is (800 - 430.25) / 10 = 36.975.
    if (Width(right) > 0.0f) r.scale.x = (menuWidth - r.x) / Width(right);
}

} // namespace

void MainMenu::load()
{
    // The title belongs to no row, so it gets the same slice in both states and is always drawn
    // unhovered.
    elements[titleElement] = {&L::mainmenu02_title_frame_0, &L::mainmenu02_title_frame_0, {spriteScale, spriteScale},
                              0.0f};
    // 30.300032, not 30.3: the block's height as the menu design stored it.
    elements[blockElement] = {&L::mainmenu02_padding_frame_0, &L::mainmenu02_padding_frame_0, {50.0f, 30.300032f},
                              0.0f};
    // The play row has its own slices and sits at 275; the credits and quit rows share the
    // main-menu strips and sit at 301.5625.
    SetRow(elements, 0, &L::playmenu_play_frame_0, &L::playmenu_play_frame_1, &L::playmenu_padding_left_frame_0,
           &L::playmenu_padding_left_frame_1, &L::playmenu_padding_right_frame_0, &L::playmenu_padding_right_frame_1,
           275.0f);
    for (const int row : {1, 2}) {
        const bool credits = row == 1;
        SetRow(elements, row, credits ? &L::mainmenu02_credits_frame_0 : &L::mainmenu02_quit_frame_0,
               credits ? &L::mainmenu02_credits_frame_1 : &L::mainmenu02_quit_frame_1,
               &L::mainmenu02_padding_left_frame_0, &L::mainmenu02_padding_left_frame_1,
               &L::mainmenu02_padding_right_frame_0, &L::mainmenu02_padding_right_frame_1, 301.5625f);
    }
    // When the lookup gives null, firstRowY falls back to DefaultFirstRow.
    layout = FindLayout("mainmenu02");
}

// Scans the layout's elements on every call; the first element named "StartButton" gives the top
// of row 0.
float MainMenu::firstRowY() const
{
    if (layout) {
        for (const Layout::Element& element : layout->elements)
            if (element.name == "StartButton") return element.position.y;
    }
    return DefaultFirstRow;
}

// Rows stack downward from firstRowY in RowHeight steps: with the default 142, row 2's top is 142
// + 2 * 59 = 260.
Vector2 MainMenu::rowPosition(int i) const
{
    return {0.0f, firstRowY() + RowHeight * static_cast<float>(i)};
}

void MainMenu::enter(GUI& gui)
{
    // Resetting lastHovered makes a row that is already under the pointer sound again on the first
    // process after entering.
    lastHovered = -1;
    gui.reset();
}

void MainMenu::draw(SpriteRenderer& sprites, const Element& e, Vector2 origin, float s, Vector2 at, bool hover,
                    int layer) const
{
    // The hovered slice is used only when the caller says the row is hovered; if the chosen slice
    // is missing, the element is skipped.
    const Slice* slice = hover ? e.hovered : e.normal;
    if (!slice) return;
    Sprite sprite;
    sprite.transform = Affine2().translated(origin + at * s).scaled(s).translated(e.x, 0.0f).scaled(e.scale.x,
                                                                                                     e.scale.y);
    sprite.slice = slice;
    sprite.color = {255, 255, 255, 255};
    // The caller passes the layer as an int: strips and the blocks use menuPaddingLayer, buttons
    // use screenContentLayer.
    sprite.layer = static_cast<Layer>(layer);
    sprite.anchor = Anchor::Left | Anchor::Top;
    sprites.draw(sprite);
}

int MainMenu::process(Vector2 screen, const Input& input, GUI& gui, SpriteRenderer& sprites)
{
    const DesignFit fit = DesignFit::of(screen);
    // A fit that cannot be used returns None before anything is drawn or any hover state changes.
    if (!fit.usable()) return None;
    const float s = fit.scale;
    // The pointer is converted to design units, so hit-testing works against the 800-wide menu
    // whatever the window size.
    const Vector2 p = fit.toDesign(input.mouse);
    const float y0 = firstRowY();

    hovered = -1;
    // Only a pointer within the menu's width can hover. The row test is half-open, so with the
    // default layout y = 142 + 59 = 201 belongs to row 1, not row 0.
    if (p.x >= 0.0f && p.x < menuWidth) {
        for (int i = 0; i < Rows; ++i) {
            const float top = y0 + RowHeight * static_cast<float>(i);
            if (p.y >= top && p.y < top + RowHeight) hovered = i;
        }
    }
    // The hot sound plays once when the pointer enters a row, not on every frame it stays there,
    // and not when it leaves all rows.
    if (hovered != -1 && hovered != lastHovered) UISound::hot();
    lastHovered = hovered;

    draw(sprites, elements[titleElement], fit.offset, s, {0.0f, 0.0f}, false, menuPaddingLayer);
    // The lower block hangs blockBelowRows under the first row, so it moves with the layout's
    // StartButton.
    draw(sprites, elements[blockElement], fit.offset, s, {0.0f, y0 + blockBelowRows}, false, menuPaddingLayer);
    // Within each row the strips are drawn before the button, and the button goes on a separate
    // layer.
    for (int i = 0; i < Rows; ++i) {
        const Vector2 at = rowPosition(i);
        const bool hover = hovered == i;
        draw(sprites, elements[static_cast<size_t>(LeftElement(i))], fit.offset, s, at, hover, menuPaddingLayer);
        draw(sprites, elements[static_cast<size_t>(RightElement(i))], fit.offset, s, at, hover, menuPaddingLayer);
        draw(sprites, elements[static_cast<size_t>(ButtonElement(i))], fit.offset, s, at, hover, screenContentLayer);
    }

    // Row order maps to answers: row 0 is Play, row 1 Credits and row 2 Quit.
    constexpr int answers[Rows] = {Play, Credits, Quit};
    for (int i = 0; i < Rows; ++i) {
        const float top = y0 + RowHeight * static_cast<float>(i);
        // The click area spans the whole scaled row, not just the button picture. The ids run on
        // from firstRowId, so each row is a distinct widget to the GUI.
        const Button button{firstRowId + i, {fit.offset.x, fit.offset.y + top * s, menuWidth * s, RowHeight * s},
                            false};
        // The first clicked row wins and returns at once, so the rows after it are not processed
        // this frame.
        if (ProcessButton(gui, input, button)) {
            UISound::press();
            return answers[i];
        }
    }
    return None;
}
