// The two text fonts: glyph fields rendered from Debian's font packages,
// packed into one texture layer per font ("font_din.lz4", "font_comic.lz4",
// raw LZ4 blocks of RGBA pixels with the field in alpha) and described by
// the generated tables Generated/Fonts.h and Generated/Fonts.cpp.
#include "AssetGen.h"
#include "Fonts/FontTables.h"

#include "Common/Checksum.h"
#include "Fonts/GlyphFields.h"

#include <lz4.h>
#include <lz4hc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string_view>

namespace AssetGen::Fonts {

namespace {

// The printable ASCII characters in the fonts' order.
constexpr std::string_view Charset =
    " ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!@#$%^&*()-=_+[]{};'`~\\:\"|,./<>?";
constexpr size_t BackslashInCharset = 85;

// Empty texels kept between two glyphs, so linear filtering never reaches
// a neighbour's field.
constexpr int GlyphGap = 1;

// Glyph metrics the game's layout was tuned to; they replace the rendered
// ones (the picture stays where the outline puts it).
struct FixedMetrics {
    char character = 0;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float advance = 0.0f;
};

struct FontSpec {
    const char* name = nullptr;
    const char* textureFile = nullptr;
    const char* facePath = nullptr;
    const char* fallbackPath = nullptr;
    float pixelsPerEm = 0.0f;
    int atlasSize = 0;
    float lineHeight = 0.0f;  // the baseline lies this far below the line top
    std::vector<FixedMetrics> fixed;
};

// The pixel sizes put the capitals where the fixed "A" rows want them
// (DIN: top 20 below the line top; comic: within the trim of its picture)
// and bring the rendered space and "A" advances within 2 per cent of
// the fixed ones. The DIN face lacks # $ & * and has an empty @; those come
// from DejaVu Sans Bold, squeezed to DIN's capital height and width.
std::vector<FontSpec> FontSpecs() {
    const float dinLineHeight = std::nextafter(50.0f, 100.0f);
    return {
        {"font_din50", "font_din.lz4", "/usr/share/fonts/truetype/opendin/OSP-DIN.ttf",
         "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 41.5f, 320, dinLineHeight,
         {{' ', -4.0f, 46.000004f, 7.739666f}, {'A', -4.0f, 16.000004f, 16.666668f}}},
        {"font_comic50", "font_comic.lz4", "/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf",
         nullptr, 67.0f, 576,
         50.0f, {{' ', -4.0f, 46.0f, 22.722095f}, {'A', -2.0f, -2.0f, 38.781322f}}},
    };
}

// The charset with the backslash's glyph repeated: backslash, backslash,
// colon, backslash.
std::string GlyphOrder() {
    std::string order(Charset.substr(0, BackslashInCharset));
    order += "\\\\:\\";
    order += Charset.substr(BackslashInCharset + 2);
    return order;
}

// -1 for control codes, the last glyph of each printable character, and the
// space's glyph for DEL.
std::array<int, 128> GlyphIndex(const std::string& order) {
    std::array<int, 128> index;
    index.fill(-1);
    for (size_t i = 0; i < order.size(); ++i) index[static_cast<unsigned char>(order[i])] = static_cast<int>(i);
    index[127] = index[' '];
    return index;
}

// Gives the glyph the fixed metrics, moving the difference into the trim so
// that the picture does not move.
bool FixMetrics(GlyphField& glyph, const FixedMetrics& fixed, const char* font) {
    const float dx = glyph.offsetX - fixed.offsetX;
    const float dy = glyph.offsetY - fixed.offsetY;
    const int shiftX = static_cast<int>(std::lround(dx));
    const int shiftY = static_cast<int>(std::lround(dy));
    const bool whole = std::fabs(dx - static_cast<float>(shiftX)) < 1e-3f && std::fabs(dy - static_cast<float>(shiftY)) < 1e-3f;
    const bool hasPicture = glyph.trimmedWidth > 0;
    if (hasPicture && (!whole || glyph.trimX + shiftX < 0 || glyph.trimY + shiftY < 0)) {
        std::fprintf(stderr, "assetgen: %s: '%c' cannot take offsets (%g, %g); its picture starts at (%g, %g)\n", font,
                     fixed.character, fixed.offsetX, fixed.offsetY, glyph.offsetX + static_cast<float>(glyph.trimX),
                     glyph.offsetY + static_cast<float>(glyph.trimY));
        return false;
    }
    if (hasPicture) {
        glyph.trimX += shiftX, glyph.width += shiftX;
        glyph.trimY += shiftY, glyph.height += shiftY;
    }
    glyph.offsetX = fixed.offsetX;
    glyph.offsetY = fixed.offsetY;
    glyph.advance = fixed.advance;
    return true;
}

// Shelf packing, tallest pictures first. Empty pictures stay at (0, 0).
bool Pack(const std::vector<GlyphField>& glyphs, int atlasSize, std::vector<AtlasPlace>& places, const char* font) {
    places.assign(glyphs.size(), AtlasPlace{});
    std::vector<size_t> order(glyphs.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (glyphs[a].trimmedHeight != glyphs[b].trimmedHeight) return glyphs[a].trimmedHeight > glyphs[b].trimmedHeight;
        return glyphs[a].trimmedWidth > glyphs[b].trimmedWidth;
    });
    int x = 0, y = 0, shelfHeight = 0;
    for (const size_t i : order) {
        const GlyphField& g = glyphs[i];
        if (g.trimmedWidth == 0 || g.trimmedHeight == 0) continue;
        if (x + g.trimmedWidth > atlasSize) {
            x = 0;
            y += shelfHeight + GlyphGap;
            shelfHeight = 0;
        }
        if (g.trimmedWidth > atlasSize || y + g.trimmedHeight > atlasSize) {
            std::fprintf(stderr, "assetgen: %s: the glyphs do not fit into %d x %d pixels\n", font, atlasSize, atlasSize);
            return false;
        }
        places[i] = {x, y};
        x += g.trimmedWidth + GlyphGap;
        shelfHeight = std::max(shelfHeight, g.trimmedHeight);
    }
    return true;
}

// White RGBA pixels whose alpha holds the glyph fields.
std::vector<uint8_t> DrawTexture(const FontRecord& font) {
    std::vector<uint8_t> pixels(static_cast<size_t>(font.atlasWidth) * static_cast<size_t>(font.atlasHeight) * 4, 255);
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0;
    for (size_t i = 0; i < font.glyphs.size(); ++i) {
        const GlyphField& g = font.glyphs[i];
        for (int y = 0; y < g.trimmedHeight; ++y)
            for (int x = 0; x < g.trimmedWidth; ++x) {
                const size_t texel = static_cast<size_t>((font.places[i].y + y) * font.atlasWidth + font.places[i].x + x);
                pixels[texel * 4 + 3] = g.alpha[static_cast<size_t>(y * g.trimmedWidth + x)];
            }
    }
    return pixels;
}

// One raw LZ4 block, checked by decoding it again; the checksum of the
// file's bytes goes to checksum.
bool WritePacked(const std::filesystem::path& path, const std::vector<uint8_t>& pixels, uint64_t& checksum) {
    const int size = static_cast<int>(pixels.size());
    std::vector<char> packed(static_cast<size_t>(LZ4_compressBound(size)));
    const int packedSize = LZ4_compress_HC(reinterpret_cast<const char*>(pixels.data()), packed.data(), size,
                                           static_cast<int>(packed.size()), LZ4HC_CLEVEL_MAX);
    std::vector<uint8_t> check(pixels.size());
    if (packedSize <= 0 ||
        LZ4_decompress_safe(packed.data(), reinterpret_cast<char*>(check.data()), packedSize, size) != size ||
        check != pixels) {
        std::fprintf(stderr, "assetgen: cannot pack %s\n", path.c_str());
        return false;
    }
    checksum = Checksum64(packed.data(), static_cast<size_t>(packedSize));
    return WriteFileIfChanged(path, packed.data(), static_cast<size_t>(packedSize));
}

bool BuildFont(const FontSpec& spec, const std::string& order, FontRecord& font) {
    font = FontRecord{};
    font.name = spec.name;
    font.textureFile = spec.textureFile;
    font.size = 50.0f;
    font.atlasWidth = font.atlasHeight = spec.atlasSize;
    font.charset = std::string(Charset);
    font.lineHeight = spec.lineHeight;
    font.glyphIndex = GlyphIndex(order);
    const FaceSpec face{spec.facePath, spec.fallbackPath, spec.pixelsPerEm, spec.lineHeight};
    if (!RenderGlyphFields(face, order, font.glyphs)) return false;
    for (const FixedMetrics& fixed : spec.fixed)
        for (GlyphField& glyph : font.glyphs)
            if (glyph.character == fixed.character && !FixMetrics(glyph, fixed, spec.name)) return false;
    return Pack(font.glyphs, spec.atlasSize, font.places, spec.name);
}

}  // namespace

}  // namespace AssetGen::Fonts

namespace AssetGen {

bool GenerateFonts(const std::filesystem::path& binDir, const std::filesystem::path& genDir) {
    const std::string order = Fonts::GlyphOrder();
    std::vector<Fonts::FontRecord> fonts;
    for (const Fonts::FontSpec& spec : Fonts::FontSpecs()) {
        Fonts::FontRecord& font = fonts.emplace_back();
        if (!Fonts::BuildFont(spec, order, font)) return false;
        if (!Fonts::WritePacked(binDir / font.textureFile, Fonts::DrawTexture(font), font.fileChecksum))
            return false;
    }
    return Fonts::WriteFontTables(genDir, fonts);
}

}  // namespace AssetGen
