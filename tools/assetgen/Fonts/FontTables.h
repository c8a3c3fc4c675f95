// Writes Generated/Fonts.h and Generated/Fonts.cpp: the fonts' slice tables
// and their ImageFont records.
#pragma once

#include "Fonts/GlyphFields.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace AssetGen::Fonts {

// A glyph's rectangle in its font's texture.
struct AtlasPlace {
    int x = 0;
    int y = 0;
};

// Everything the tables say about one font.
struct FontRecord {
    std::string name;         // variable name, e.g. "font_din50"
    std::string textureFile;  // e.g. "font_din.lz4"
    float size = 0.0f;
    int atlasWidth = 0;
    int atlasHeight = 0;
    std::string charset;
    std::vector<GlyphField> glyphs;   // in glyph order
    std::vector<AtlasPlace> places;   // one per glyph
    std::array<int, 128> glyphIndex{};
    float lineHeight = 0.0f;
    uint64_t fileChecksum = 0;        // Checksum64 of the texture file's bytes
};

// Returns false after printing why.
bool WriteFontTables(const std::filesystem::path& genDir, const std::vector<FontRecord>& fonts);

}  // namespace AssetGen::Fonts
