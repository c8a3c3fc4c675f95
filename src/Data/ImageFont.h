// A bitmap font as the asset generator describes it: glyph metrics at the
// design size, the glyph map and the font's slice table. The text fonts are
// built from these records and their texture files.
#pragma once

#include "Common/Vector2.h"
#include "Data/Slice.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One glyph; offsets and advance are in design units.
struct Glyph {
    char character = 0;
    float offsetX = 0.0f;   // picture placement relative to the pen
    float offsetY = 0.0f;   // ... and to the top of the line
    float advance = 0.0f;   // pen advance
};

struct ImageFont {
    float size = 0.0f;                     // design size; text of size s is drawn at s / size
    IVector2 atlasSize;                    // pixel size of one layer of the font's texture
    std::string fixedAdvanceChars;         // characters that advance by fixedAdvance
    std::string charset;                   // the characters the font covers
    std::vector<Glyph> glyphs;
    std::array<int8_t, 128> glyphIndex{};  // glyph of each ASCII code, -1 for none
    float lineHeight = 0.0f;               // at the design size
    float fixedAdvance = -1.0f;
    const Slice* slices = nullptr;         // one per glyph index
    size_t sliceCount = 0;
    int layers = 1;                        // layer count of the font's texture
    std::optional<uint64_t> fileChecksum = std::nullopt; // Checksum64 of the texture file, when the generator wrote it
};
