/*
 * Lays out and draws a comic speech bubble. The text is set as one line or split at breaks,
 * measured with the comic font, and framed by ten stretched pieces around the text box. The box's
 * bottom-left origin sits up and to the right of the speaker's point. render draws the frame
 * pieces and then the lines, with both scaled and faded by the same alpha.
 */
#include "Game/Missions/ComicBubble.h"

#include <algorithm>

#include "Common/TextureFont.h"
#include "Game/Renderer.h"

void ComicBubble::setText(const std::string& text)
{
    lines.assign(1, text);
}

void ComicBubble::setTextWithBreaks(std::string_view text)
{
    SplitAtBreaks(text, lines);
}

Vector2 ComicBubble::textSize(const TextureFont& font) const
{
    // The width never drops below MinimumWidth, where the bottom border starts, so that border's
    // stretch stays at 0 or more.
    const float width = std::max(WidestComicLine(font, lines), MinimumWidth);
    return {width, static_cast<float>(lines.size()) * ComicLineHeight(font)};
}

float ComicBubble::talkOpacity(float t, float duration)
{
    // This is the product of a ramp up over FadeIn and a ramp down over the last FadeOut seconds,
    // each capped at 1, so it is 0 both at t = 0 and at t = duration.
    return std::min(t / FadeIn, 1.0f) * std::min((duration - t) / FadeOut, 1.0f);
}

Vector2 ComicBubble::textOrigin(Vector2 speaker, float scale)
{
    // The origin is the text box's bottom-left corner, 14 units right of and 73 units above the
    // speaker, both scaled.
    return {speaker.x + 14.0f * scale, speaker.y - 73.0f * scale};
}

std::array<ComicPiece, 10> ComicBubble::framePieces(const Renderer& r, Vector2 o, Vector2 text, float s)
{
    // For example, text 100 by 40 at s = 1 gives an interior at (o.x, o.y - 40) stretched 100/24
    // by 40/24, with the top border at o.y - 64.
    const float w = text.x * s;
    const float h = text.y * s;
    const float corner = 24.0f * s;  // corners and border thickness
    const float top = o.y - h - corner;
    // Interior and top border are 24 units before stretching, the side
    // borders 16 high, the bottom border 8 wide; the tail covers the first
    // 51 units of the bottom edge.
    return {{
        {r.bubble_out_frame_0, {o.x, o.y}, {s, s}},
        {r.bubble_inside_frame_0, {o.x, o.y - h}, {w / 24.0f, h / 24.0f}},
        {r.bubble_bottom_frame_0, {o.x + MinimumWidth * s, o.y}, {(text.x - MinimumWidth) * s / 8.0f, s}},
        {r.bubble_left_bottom_frame_0, {o.x - corner, o.y}, {s, s}},
        {r.bubble_left_frame_0, {o.x - corner, o.y - h}, {s, h / 16.0f}},
        {r.bubble_left_top_frame_0, {o.x - corner, top}, {s, s}},
        {r.bubble_top_frame_0, {o.x, top}, {w / 24.0f, s}},
        {r.bubble_right_top_frame_0, {o.x + w, top}, {s, s}},
        {r.bubble_right_frame_0, {o.x + w, o.y - h}, {s, h / 16.0f}},
        {r.bubble_right_bottom_frame_0, {o.x + w, o.y}, {s, s}},
    }};
}

void ComicBubble::render(const Renderer& renderer_, const Affine2& view, Vector2 speaker, float scale,
                         float alpha) const
{
    if (lines.empty() || renderer_.comicFont == nullptr) {
        return;
    }
    TextureFont& font = *renderer_.comicFont;
    const Vector2 text = textSize(font);
    const Vector2 origin = textOrigin(speaker, scale);
    // Without a sprite renderer, the lines are still drawn but without a frame.
    if (renderer_.sprites != nullptr) {
        const std::array<ComicPiece, 10> pieces = framePieces(renderer_, origin, text, scale);
        DrawComicPieces(*renderer_.sprites, view, pieces.data(), pieces.size(), Layer::SpeechBubbles, alpha);
    }
    // The lines start at the top edge of the text box, text.y·scale above the origin.
    DrawComicLines(font, view, lines, {origin.x, origin.y - text.y * scale}, scale, Layer::SpeechText, alpha);
}
