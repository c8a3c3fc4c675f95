// Comic text: the caption box (story captions, hints, prompts, briefings)
// and the pieces it shares with the speech bubble: the lines split at "|",
// their measurement in the comic font, and the stretched frame slices.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Common/Affine2.h"
#include "Common/SpriteRenderer.h"
#include "Common/Vector2.h"

struct Renderer;
struct TextureFont;

// Comic text is measured and drawn at this size (times the draw scale).
constexpr float ComicTextSize = 12.0f;

// One stretched slice of a comic frame: its untrimmed upper left corner at
// `point` (in the view's coordinates), scaled by `scale` about that corner.
struct ComicPiece {
    const Slice* slice = nullptr;
    Vector2 point;
    Vector2 scale;
};

// Replaces the lines by the pieces of the text between the "|"s. Empty
// pieces stay as empty lines, so the empty text gives one empty line.
void SplitAtBreaks(std::string_view text, std::vector<std::string>& lines);

// The distance between two lines of comic text at scale 1.
float ComicLineHeight(const TextureFont& font);
// The advance width of one line at the comic text size; 0 for the empty one.
float ComicTextWidth(const TextureFont& font, std::string_view text);
// The advance width of the widest line at the comic text size; 0 for none.
float WidestComicLine(const TextureFont& font, const std::vector<std::string>& lines);

// Queues the pieces that have a slice, white with the alpha, on the layer.
void DrawComicPieces(SpriteRenderer& sprites, const Affine2& view, const ComicPiece* pieces, size_t count,
                     Layer layer, float alpha);
// Queues the lines in black with the alpha, the first with its upper left
// corner at `start` (in the view's coordinates), each next one lower by a
// line height x scale. The text size follows the scale, not the view's.
void DrawComicLines(TextureFont& font, const Affine2& view, const std::vector<std::string>& lines, Vector2 start,
                    float scale, Layer layer, float alpha);

class ComicCaption {
public:
    // The frame around the text, in units at scale 1, on each side.
    static constexpr float Border = 8.0f;

    std::vector<std::string> lines;  // top first; empty: nothing is drawn

    // The one text as a single line, unsplit.
    void setText(const std::string& text);
    // The text's pieces between the "|"s as lines.
    void setTextWithBreaks(std::string_view text);

    // The outer box size at scale 1: (widest line + 16, lines x line height
    // + 16); (0, 0) without lines. Measured in the renderer's comic font,
    // (0, 0) too while no font is loaded.
    Vector2 size() const;
    Vector2 size(const TextureFont& font) const;

    // Draws the box with its upper left corner at `position` and the lines
    // inside it; nothing without lines.
    void render(const Renderer& renderer, const Affine2& view, Vector2 position, float scale, float alpha) const;

    // Draws the frame alone around an inner size: the box covers
    // (inner + 16) x scale, the interior exactly inner x scale.
    static void renderBox(const Renderer& renderer, const Affine2& view, Vector2 position, Vector2 inner,
                          float scale, float alpha);
    // The nine pieces of that frame, in drawing order.
    static std::array<ComicPiece, 9> boxPieces(const Renderer& renderer, Vector2 position, Vector2 inner,
                                               float scale);
};
