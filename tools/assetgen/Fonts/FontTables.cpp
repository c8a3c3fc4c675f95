#include "Fonts/FontTables.h"

#include "AssetGen.h"

#include <charconv>
#include <cstdio>

namespace AssetGen::Fonts {

namespace {

constexpr const char* Banner =
    "// Written by assetgen fonts from the same fields as font_din.lz4 and font_comic.lz4. Do not edit.\n";

// The shortest text that reads back as exactly this float.
std::string FloatLiteral(float value) {
    char buffer[32];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text + "f";
}

std::string CharLiteral(char c) {
    if (c == '\\') return "'\\\\'";
    if (c == '\'') return "'\\''";
    return std::string("'") + c + "'";
}

std::string StringLiteral(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string Format(const char* format, auto... args) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

std::string Header(const std::vector<FontRecord>& fonts) {
    std::string out = Banner;
    out += "#pragma once\n\n#include \"Data/ImageFont.h\"\n#include \"Data/Slice.h\"\n\n";
    for (const FontRecord& font : fonts)
        out += Format("extern const Slice %s_slices[%zu];\n", font.name.c_str(), font.glyphs.size());
    out += "\n";
    for (const FontRecord& font : fonts)
        out += Format("extern const ImageFont %s;  // texture \"%s\"\n", font.name.c_str(), font.textureFile.c_str());
    return out;
}

std::string SliceTable(const FontRecord& font) {
    std::string out = Format("const Slice %s_slices[%zu] = {\n", font.name.c_str(), font.glyphs.size());
    for (size_t i = 0; i < font.glyphs.size(); ++i) {
        const GlyphField& g = font.glyphs[i];
        out += Format("    {%d, %d, %d, %d, %d, %d, %d, %d, 0},  // %zu %s\n", g.width, g.height, g.trimX, g.trimY,
                      font.places[i].x, font.places[i].y, g.trimmedWidth, g.trimmedHeight, i,
                      CharLiteral(g.character).c_str());
    }
    return out + "};\n";
}

std::string FontDefinition(const FontRecord& font) {
    std::string out = Format("const ImageFont %s = {\n", font.name.c_str());
    out += "    .size = " + FloatLiteral(font.size) + ",\n";
    out += Format("    .atlasSize = {%d, %d},\n", font.atlasWidth, font.atlasHeight);
    out += "    .fixedAdvanceChars = \"\",\n";
    out += "    .charset = " + StringLiteral(font.charset) + ",\n";
    out += "    .glyphs = {\n";
    for (const GlyphField& g : font.glyphs)
        out += "        {" + CharLiteral(g.character) + ", " + FloatLiteral(g.offsetX) + ", " + FloatLiteral(g.offsetY) +
               ", " + FloatLiteral(g.advance) + "},\n";
    out += "    },\n    .glyphIndex = {{";
    for (size_t code = 0; code < font.glyphIndex.size(); ++code)
        out += (code % 16 == 0 ? "\n        " : " ") + std::to_string(font.glyphIndex[code]) + ",";
    out += "\n    }},\n";
    out += "    .lineHeight = " + FloatLiteral(font.lineHeight) + ",\n";
    out += "    .fixedAdvance = -1.0f,\n";
    out += Format("    .slices = %s_slices,\n", font.name.c_str());
    out += Format("    .sliceCount = %zu,\n", font.glyphs.size());
    out += "    .layers = 1,\n";
    out += Format("    .fileChecksum = 0x%016llxull,\n};\n", static_cast<unsigned long long>(font.fileChecksum));
    return out;
}

std::string Source(const std::vector<FontRecord>& fonts) {
    std::string out = Banner;
    out += "#include \"Generated/Fonts.h\"\n";
    for (const FontRecord& font : fonts) out += "\n" + SliceTable(font) + "\n" + FontDefinition(font);
    return out;
}

bool Write(const std::filesystem::path& path, const std::string& text) {
    return WriteFileIfChanged(path, text.data(), text.size());
}

}  // namespace

bool WriteFontTables(const std::filesystem::path& genDir, const std::vector<FontRecord>& fonts) {
    return Write(genDir / "Fonts.h", Header(fonts)) && Write(genDir / "Fonts.cpp", Source(fonts));
}

}  // namespace AssetGen::Fonts
