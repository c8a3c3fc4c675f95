/*
 * Measures and draws comic text in the comic font: the caption box here, with helpers the speech
 * bubble shares. Text becomes lines by splitting at "|", and each line is measured at
 * ComicTextSize with a 1.2 line spacing. A box is nine stretched slices on the CaptionBoxes layer,
 * with its lines on the Hud layer. render measures the lines, draws the frame around exactly that
 * inner size through renderBox and boxPieces, then queues the lines one border in from the corner.
 * Nothing is drawn without lines or a comic font.
 */
#include "Game/Missions/ComicCaption.h"

#include <algorithm>

#include "Common/TextureFont.h"
#include "Game/Renderer.h"

namespace {

// Multiplies the text's line height for the gap between lines.
constexpr float LineSpacing = 1.2f;

// The alpha byte of an opacity in 0..1, truncated toward zero.
uint8_t AlphaByte(float alpha)
{
    // Out-of-range opacities saturate: 1.5 gives 255 and -0.2 gives 0, while 0.5 gives 127.5,
    // truncated to 127.
    const float clamped = std::clamp(alpha, 0.0f, 1.0f);
    return static_cast<uint8_t>(static_cast<int>(255.0f * clamped));
}

} // namespace

// ============================================================== SHARED

void SplitAtBreaks(std::string_view text, std::vector<std::string>& lines)
{
    lines.clear();
    size_t start = 0;
    // Each bar ends a line and the search resumes past it, so "a||b" gives "a", "", "b" and "a|"
    // gives "a", "". The text after the last bar, possibly empty, is always the final line.
    for (size_t bar = text.find('|'); bar != std::string_view::npos; bar = text.find('|', start)) {
        lines.emplace_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    lines.emplace_back(text.substr(start));
}

float ComicLineHeight(const TextureFont& font)
{
    return font.height(ComicTextSize) * LineSpacing;
}

float ComicTextWidth(const TextureFont& font, std::string_view text)
{
    Label label;
    label.text = text;
    label.size = ComicTextSize;
    return font.width(label);
}

float WidestComicLine(const TextureFont& font, const std::vector<std::string>& lines)
{
    float widest = 0.0f;
    for (const std::string& line : lines) {
        widest = std::max(widest, ComicTextWidth(font, line));
    }
    return widest;
}

void DrawComicPieces(SpriteRenderer& sprites, const Affine2& view, const ComicPiece* pieces, size_t count,
                     Layer layer, float alpha)
{
    const Color tint{255, 255, 255, AlphaByte(alpha)};
    for (size_t i = 0; i < count; ++i) {
        const ComicPiece& piece = pieces[i];
        // A slice that is not available is skipped, and the rest of the frame still draws.
        if (piece.slice == nullptr) {
            continue;
        }
        Sprite sprite;
        // Translating before scaling keeps the piece's corner at `point` while the slice stretches
        // right and down from it, which the left-top anchor relies on.
        sprite.transform = view.translated(piece.point).scaled(piece.scale.x, piece.scale.y);
        sprite.slice = piece.slice;
        sprite.color = tint;
        sprite.layer = layer;
        sprite.anchor = Anchor::Left | Anchor::Top;
        sprites.draw(sprite);
    }
}

void DrawComicLines(TextureFont& font, const Affine2& view, const std::vector<std::string>& lines, Vector2 start,
                    float scale, Layer layer, float alpha)
{
    // Line spacing follows the draw scale: with a font height of 10, the step is 12 at scale 1,
    // and the third line (i = 2) sits 24 below start.
    const float step = ComicLineHeight(font) * scale;
    Label label;
    label.size = ComicTextSize * scale;
    label.anchor = Anchor::Left | Anchor::Top;
    label.color = Color{0, 0, 0, AlphaByte(alpha)};
    label.layer = layer;
    for (size_t i = 0; i < lines.size(); ++i) {
        label.text = lines[i];
        label.position = view.apply({start.x, start.y + step * static_cast<float>(i)});
        font.draw(label);
    }
}

// ============================================================== CAPTION

void ComicCaption::setText(const std::string& text)
{
    lines.assign(1, text);
}

void ComicCaption::setTextWithBreaks(std::string_view text)
{
    SplitAtBreaks(text, lines);
}

Vector2 ComicCaption::size() const
{
    if (renderer.comicFont == nullptr) {
        return {0.0f, 0.0f};
    }
    return size(*renderer.comicFont);
}

Vector2 ComicCaption::size(const TextureFont& font) const
{
    if (lines.empty()) {
        return {0.0f, 0.0f};
    }
    // Example: two lines, the widest 100 wide, font height 10: the line height is 12, so the size
    // is (100 + 16, 24 + 16) = (116, 40).
    const float height = static_cast<float>(lines.size()) * ComicLineHeight(font);
    return {WidestComicLine(font, lines) + 2.0f * Border, height + 2.0f * Border};
}

void ComicCaption::render(const Renderer& renderer_, const Affine2& view, Vector2 position, float scale,
                          float alpha) const
{
    if (lines.empty() || renderer_.comicFont == nullptr) {
        return;
    }
    TextureFont& font = *renderer_.comicFont;
    // The inner size is measured unscaled; renderBox and the line start apply the scale, so frame
    // and text stay aligned at any scale.
    const Vector2 inner{WidestComicLine(font, lines), static_cast<float>(lines.size()) * ComicLineHeight(font)};
    renderBox(renderer_, view, position, inner, scale, alpha);
    const Vector2 start{position.x + Border * scale, position.y + Border * scale};
    DrawComicLines(font, view, lines, start, scale, Layer::Hud, alpha);
}

void ComicCaption::renderBox(const Renderer& renderer_, const Affine2& view, Vector2 position, Vector2 inner,
                             float scale, float alpha)
{
    // Without a sprite renderer the frame is skipped, but render still queues the text.
    if (renderer_.sprites == nullptr) {
        return;
    }
    const std::array<ComicPiece, 9> pieces = boxPieces(renderer_, position, inner, scale);
    DrawComicPieces(*renderer_.sprites, view, pieces.data(), pieces.size(), Layer::CaptionBoxes, alpha);
}

std::array<ComicPiece, 9> ComicCaption::boxPieces(const Renderer& r, Vector2 p, Vector2 inner, float s)
{
    // c is the scaled border and w and h the scaled interior; the right column starts at p.x + c +
    // w and the bottom row at p.y + c + h, so the box spans (inner + 2 x Border) x s. At s = 1 and
    // inner (100, 24), the top border stretches 100 / 8 = 12.5 times and the sides 24 / 4 = 6
    // times.
    const float c = Border * s;
    const float w = inner.x * s;
    const float h = inner.y * s;
    // The corners and borders are 8 units thick; the side borders are 4
    // high and the top and bottom borders 8 wide before stretching.
    return {{
        {r.caption_left_top_frame_0, {p.x, p.y}, {s, s}},
        {r.caption_top_frame_0, {p.x + c, p.y}, {w / 8.0f, s}},
        {r.caption_right_top_frame_0, {p.x + c + w, p.y}, {s, s}},
        {r.caption_left_frame_0, {p.x, p.y + c}, {s, h / 4.0f}},
        {r.caption_inside_frame_0, {p.x + c, p.y + c}, {w / 8.0f, h / 8.0f}},
        {r.caption_right_frame_0, {p.x + c + w, p.y + c}, {s, h / 4.0f}},
        {r.caption_left_bottom_frame_0, {p.x, p.y + c + h}, {s, s}},
        {r.caption_bottom_frame_0, {p.x + c, p.y + c + h}, {w / 8.0f, s}},
        {r.caption_right_bottom_frame_0, {p.x + c + w, p.y + c + h}, {s, s}},
    }};
}
