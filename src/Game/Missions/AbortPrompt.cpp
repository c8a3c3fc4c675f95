/*
 * Holds the abort-mission prompt: open sets its two lines of text, process turns the yes and no
 * keys into an answer, and render draws the prompt centred across the screen and above the middle.
 * Under it goes a bordered box of key hints in two columns, keys on the left and actions on the
 * right, each column as wide as its widest entry.
 */
#include "Game/Missions/AbortPrompt.h"

#include <algorithm>

#include "Common/TextureFont.h"
#include "Game/Renderer.h"

// Rows are drawn in this order, top down.
const std::array<KeyHint, 7> KeyHints = {{
    {"WASD OR ARROWS", "MOVE"},
    {"MOUSE", "AIM / FIRE / TEAM SWITCH"},
    {"SPACE", "GRENADE"},
    {"E", "ENTER VEHICLE"},
    {"T", "TEAM SPLIT"},
    {"TAB", "MISSION OBJECTIVES"},
    {"ESC", "PAUSE"},
}};

AbortPrompt abortPrompt;

void AbortPrompt::open()
{
    prompt.setTextWithBreaks("ABORT MISSION?|Y / N");
}

int AbortPrompt::process(bool yes, bool no) const
{
    // Yes is tested first, so both keys at once abort.
    if (yes) return Abort;
    if (no) return Resume;
    return NoAnswer;
}

void AbortPrompt::render(const Renderer& renderer, Vector2 screenSize) const
{
    // Nothing is drawn until open has set the text.
    if (prompt.lines.empty()) return;
    const Vector2 size = prompt.size();
    // Dividing by 2.6 rather than 2 lifts the prompt: on a 720-high screen a 100-high prompt
    // starts at 238.5 instead of 310.
    const Vector2 corner = {(screenSize.x - size.x) / 2.0f, (screenSize.y - size.y) / 2.6f};
    prompt.render(renderer, Affine2(), corner, 1.0f, 1.0f);
    renderKeyHints(renderer, screenSize, corner.y + size.y + HintsGap);
}

void AbortPrompt::renderKeyHints(const Renderer& renderer, Vector2 screenSize, float top) const
{
    if (renderer.comicFont == nullptr) return;
    TextureFont& font = *renderer.comicFont;
    const float step = ComicLineHeight(font);
    constexpr float border = ComicCaption::Border;
    float keys = 0.0f;
    float actions = 0.0f;
    for (const KeyHint& hint : KeyHints) {
        keys = std::max(keys, ComicTextWidth(font, hint.key));
        actions = std::max(actions, ComicTextWidth(font, hint.action));
    }
    // Seven hints with a step of 20 make the box 140 high inside its border.
    const Vector2 inner = {keys + ColumnGap + actions, static_cast<float>(KeyHints.size()) * step};
    // Centres the whole box, with the border counted on both sides.
    const float left = (screenSize.x - inner.x - 2.0f * border) / 2.0f;
    ComicCaption::renderBox(renderer, Affine2(), {left, top}, inner, 1.0f, 1.0f);

    Label label;
    label.size = ComicTextSize;
    label.anchor = Anchor::Left | Anchor::Top;
    label.color = Color{0, 0, 0, 255};
    label.layer = Layer::Hud;
    for (size_t i = 0; i < KeyHints.size(); ++i) {
        const float y = top + border + static_cast<float>(i) * step;
        label.text = KeyHints[i].key;
        label.position = {left + border, y};
        font.draw(label);
        label.text = KeyHints[i].action;
        // Every action starts at the same x, past the widest key and the gap.
        label.position = {left + border + keys + ColumnGap, y};
        font.draw(label);
    }
}
