// Renders glyphs of an outline font as signed distance fields with FreeType.
//
// One field pixel is one design unit. The alpha of a pixel is
// 0.5 + d / (2 * FieldSpread), clamped to 0..1, where d is the pixel centre's
// distance to the outline in pixels, positive inside: 0.5 lies on the outline.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace AssetGen::Fonts {

// Pixels from the outline to a field value of 0 or 1; also the empty border
// added around every glyph's ink.
constexpr int FieldSpread = 4;

// One rendered glyph: its metrics and its field.
struct GlyphField {
    char character = 0;
    float offsetX = 0.0f;  // untrimmed picture's left edge relative to the pen
    float offsetY = 0.0f;  // untrimmed picture's top edge relative to the line top
    float advance = 0.0f;
    int width = 0;         // untrimmed picture: ink box plus FieldSpread on each side
    int height = 0;
    int trimX = 0;         // box of the non-zero field values inside the picture
    int trimY = 0;
    int trimmedWidth = 0;  // 0 x 0 for a glyph without ink
    int trimmedHeight = 0;
    std::vector<uint8_t> alpha;  // trimmedWidth x trimmedHeight, rows top down
};

struct FaceSpec {
    const char* path = nullptr;
    // Drawn from for the characters `path` lacks, scaled so that its
    // capitals are as tall as those of `path`; may be null.
    const char* fallbackPath = nullptr;
    float pixelsPerEm = 0.0f;  // design units per em
    float baseline = 0.0f;     // baseline's distance below the line top
};

// Renders every character of `characters`, in order, into `fields`.
// Returns false after printing why.
bool RenderGlyphFields(const FaceSpec& face, std::string_view characters, std::vector<GlyphField>& fields);

}  // namespace AssetGen::Fonts
