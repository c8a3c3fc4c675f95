/*
 * Scrolls the credits picture and lines up over a black screen. load takes the picture, splits the
 * credits text into lines and may override the speed and the period from the "credits" layout.
 * render then places the picture's top at scrollTop and lays the lines out below it, each centred
 * horizontally by its measured width.
 */
#include "Game/Missions/CreditsScreen.h"

#include <charconv>
#include <cmath>

#include "Common/TextureFont.h"
#include "Data/Layouts.h"
#include "Game/Engine.h"
#include "Game/Missions/ComicCaption.h"
#include "Game/Missions/ScreenBackdrop.h"
#include "Game/Renderer.h"
#include "Generated/Slices.h"

const std::string_view CreditsText =
    "Design, code, sound & graphics|"
    "Tomas Brezina|"
    "|"
    "Additional sound design|"
    "Karel Novotny (novotnysound.example)|"
    "|"
    "Music|"
    "Petra Hollanova|"
    "|"
    "Testing|"
    "Jana & Ondrej & Marek|"
    "|"
    "|"
    "www.morlicet.example";

CreditsScreen credits;

namespace {

constexpr float TextSize = 32.0f;
constexpr Color CreditWhite = {255, 255, 255, 255};

} // namespace

bool ReadNumber(std::string_view text, float& value)
{
    float read = 0.0f;
    const char* end = text.data() + text.size();
    // from_chars takes no leading spaces or '+', and the end check rejects trailing text, so
    // "26px" fails and leaves the value as it was.
    const std::from_chars_result result = std::from_chars(text.data(), end, read);
    if (result.ec != std::errc() || result.ptr != end) return false;
    value = read;
    return true;
}

void CreditsScreen::load()
{
    picture = &Slices::legacy::credits_frame_0;
    SplitAtBreaks(CreditsText, lines);
    const Layout* layout = FindLayout("credits");
    if (layout == nullptr) return;
    for (const Layout::Property& property : layout->properties) {
        // ReadNumber's result is ignored: an unreadable setting keeps its default.
        if (property.key == "speed")
            ReadNumber(property.value, speed);
        else if (property.key == "height")
            ReadNumber(property.value, height);
    }
}

float CreditsScreen::scrollTop(float screenHeight, float now) const
{
    const float moved = (now - start) * speed;
    // A period that is no positive number would make fmod meaningless: the
    // credits then move up without starting again.
    const float m = height > 0.0f ? std::fmod(moved, height) : moved;
    return screenHeight - m;
}

void CreditsScreen::render(const Renderer& renderer, Vector2 screenSize, float now) const
{
    DrawBlackBackdrop(renderer, screenSize);
    const float top = scrollTop(screenSize.y, now);
    float y = top;
    if (picture != nullptr) {
        if (renderer.sprites != nullptr) {
            Sprite sprite;
            sprite.transform = Affine2().translated((screenSize.x - static_cast<float>(picture->width)) / 2.0f, top);
            sprite.slice = picture;
            sprite.color = CreditWhite;
            sprite.layer = Layer::ScreenContent;
            sprite.anchor = Anchor::Left | Anchor::Top;
            renderer.sprites->draw(sprite);
        }
        // The lines start below the picture even when no sprite renderer draws it.
        y += static_cast<float>(picture->height);
    }
    TextureFont& font = engine.dinFont;
    Label label;
    label.size = TextSize;
    label.anchor = Anchor::Left | Anchor::Top;
    label.color = CreditWhite;
    label.layer = Layer::ScreenContent;
    for (const std::string& line : lines) {
        // Advancing before drawing puts the first line one step below the picture, and empty lines
        // still take their step, which leaves blank rows.
        y += LineStep;
        if (line.empty()) continue;
        label.text = line;
        label.position = {(screenSize.x - font.width(label)) / 2.0f, y};
        font.draw(label);
    }
}
