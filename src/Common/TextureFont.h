// Signed-distance-field text: a font built from a generated ImageFont and its
// packed texture, laying out one line of text (a Label) into the sprites of
// its own sprite renderer.
#pragma once

#include "Common/SpriteRenderer.h"
#include "Common/Vector2.h"
#include "Data/ImageFont.h"
#include "Data/Slice.h"
#include "Platform/Gfx.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Characters start .. start + length - 1 of a label take `color`.
struct ColorRange {
    int start = 0;
    int length = 0;
    Color color = {255, 255, 255, 255};
};

// One line of text to draw.
struct Label {
    std::string_view text;              // byte i is character i
    Vector2 position;                   // x of the line's left end and y of its top, before alignment
    float size = 0.0f;                  // text size in units; metrics scale by size / design size
    float tracking = 0.0f;              // extra advance per character, in design units
    Anchor anchor = Anchor::None;       // only Right, CenterX, Bottom and CenterY act on a label
    Color color = {255, 255, 255, 255}; // colour outside every range
    Layer layer = Layer(0);
    std::vector<ColorRange> ranges;     // ascending by start, not overlapping
};

struct TextureFont {
    // The ImageFont's fields, copied.
    float size = 0.0f;                    // design size
    IVector2 atlasSize;                   // pixel size of one texture layer
    std::string fixedAdvanceChars;        // characters that advance by fixedAdvance
    std::string charset;
    std::vector<Glyph> glyphs;
    std::array<int8_t, 128> glyphIndex{}; // glyph of each ASCII code, -1 for none
    float lineHeight = 0.0f;              // at the design size
    float fixedAdvance = -1.0f;
    const Slice* slices = nullptr;        // one per glyph index
    size_t sliceCount = 0;
    int layers = 1;

    SpriteRenderer renderer;              // draws from the font's texture array
    std::vector<Sprite> scratch;          // glyph sprites of the label being drawn, reused

    // The glyph index of a character, or -1 when the font has none for it:
    // codes outside 0 .. 127, unmapped codes and indices the tables lack.
    int findGlyph(char c) const;

    // Advance width of the label's text: the sum of the advances of every
    // character that has a glyph.
    float width(const Label& label) const;
    // Line height at a text size.
    float height(float textSize) const;
    // size / design size x (advance + tracking); the fixed advance for the
    // characters of fixedAdvanceChars. 0 for a character without glyph.
    float advance(const Glyph& glyph, float textSize, float extraTracking) const;
    float advance(char c, float textSize, float extraTracking) const;

    // Lays the label out into `sprites` (emptied first), aligned by its
    // anchor; returns (width used for alignment, line height), or (0, 0)
    // when nothing is drawn. Needs no GPU.
    Vector2 layout(const Label& label, std::vector<Sprite>& sprites) const;
    // Lays the label out and queues its glyphs in the renderer's current pass.
    Vector2 draw(const Label& label);

    // Releases the renderer and with it the texture array.
    void destroy();
};

// A font with the ImageFont's metrics and no texture: it lays out text, and
// CreateTextureFont gives it its texture.
TextureFont CopyImageFont(const ImageFont& font);

// Copies the font's fields and loads its texture array from `file` into the
// renderer. The renderer gets its pass from the caller:
// renderer.init(sdf_shader_desc(backend), {2000}).
TextureFont CreateTextureFont(const ImageFont& font, const std::filesystem::path& file);

// The text shader: the sprite vertex stage with a fragment stage that turns
// the texel's distance (alpha, 0.5 on the edge) into a sharp edge.
const sg_shader_desc* sdf_shader_desc(sg_backend backend);
