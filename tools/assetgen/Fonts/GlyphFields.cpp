// Glyph fields: FreeType draws each glyph's coverage at Oversample times the
// design size; an exact Euclidean distance transform of that image gives the
// distance to the outline, sampled back down at the design pixels' centres.
#include "Fonts/GlyphFields.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace AssetGen::Fonts {

namespace {

// Fine pixels per field pixel; even, so a field pixel's centre lies on a
// corner shared by four fine pixels.
constexpr int Oversample = 8;
// Stands for "no feature yet"; small enough that adding a squared pixel
// distance to it stays exact in a double.
constexpr double Far = 1e12;

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int CeilDiv(int a, int b) { return -FloorDiv(-a, b); }

// Owns the FreeType library and the faces opened from it.
struct FreeType {
    FT_Library library = nullptr;
    FT_Face main = nullptr;
    FT_Face fallback = nullptr;

    FreeType() = default;
    FreeType(const FreeType&) = delete;
    FreeType& operator=(const FreeType&) = delete;
    ~FreeType() {
        if (fallback) FT_Done_Face(fallback);
        if (main) FT_Done_Face(main);
        if (library) FT_Done_FreeType(library);
    }
};

// Squared distance transform of one row or column: the lower envelope of
// the parabolas (x - p)^2 + f[p]. f holds 0 at feature pixels and Far elsewhere.
void Transform1D(const double* f, double* d, int n, std::vector<int>& v, std::vector<double>& z) {
    v.assign(static_cast<size_t>(n), 0);
    z.assign(static_cast<size_t>(n) + 1, 0.0);
    auto crossing = [&](int q, int p) {
        return ((f[q] + q * q) - (f[p] + p * p)) / (2.0 * (q - p));
    };
    size_t k = 0;
    z[0] = -HUGE_VAL;
    z[1] = HUGE_VAL;
    for (int q = 1; q < n; ++q) {
        double s = crossing(q, v[k]);
        while (s <= z[k]) s = crossing(q, v[--k]);
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = HUGE_VAL;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q) ++k;
        const int p = v[k];
        d[q] = (q - p) * (q - p) + f[p];
    }
}

// Squared distance from each pixel's centre to the nearest pixel centre
// where feature[i] is set.
std::vector<double> SquaredDistances(const std::vector<uint8_t>& feature, int width, int height) {
    std::vector<double> grid(feature.size());
    for (size_t i = 0; i < feature.size(); ++i) grid[i] = feature[i] ? 0.0 : Far;
    const size_t longest = static_cast<size_t>(std::max(width, height));
    std::vector<double> in(longest), out(longest);
    std::vector<int> v;
    std::vector<double> z;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) in[static_cast<size_t>(y)] = grid[static_cast<size_t>(y * width + x)];
        Transform1D(in.data(), out.data(), height, v, z);
        for (int y = 0; y < height; ++y) grid[static_cast<size_t>(y * width + x)] = out[static_cast<size_t>(y)];
    }
    for (int y = 0; y < height; ++y) {
        double* row = &grid[static_cast<size_t>(y * width)];
        std::copy(row, row + width, in.begin());
        Transform1D(in.data(), row, width, v, z);
    }
    return grid;
}

// Distance in fine pixels from each pixel's centre to the boundary between
// inside and outside, positive inside. The boundary is taken halfway between
// neighbouring inside and outside centres.
std::vector<float> SignedDistances(const std::vector<uint8_t>& inside, int width, int height) {
    std::vector<uint8_t> outside(inside.size());
    for (size_t i = 0; i < inside.size(); ++i) outside[i] = inside[i] ? 0 : 1;
    const std::vector<double> toInside = SquaredDistances(inside, width, height);
    const std::vector<double> toOutside = SquaredDistances(outside, width, height);
    std::vector<float> signedDistance(inside.size());
    for (size_t i = 0; i < inside.size(); ++i)
        signedDistance[i] = static_cast<float>(inside[i] ? std::sqrt(toOutside[i]) - 0.5 : 0.5 - std::sqrt(toInside[i]));
    return signedDistance;
}

uint8_t FieldValue(float distance) {
    const float alpha = std::clamp(0.5f + distance / (2.0f * FieldSpread), 0.0f, 1.0f);
    return static_cast<uint8_t>(std::lround(alpha * 255.0f));
}

// Shrinks the glyph's picture to the box of its non-zero field values.
void Trim(GlyphField& glyph, const std::vector<uint8_t>& field) {
    int x0 = glyph.width, y0 = glyph.height, x1 = -1, y1 = -1;
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x)
            if (field[static_cast<size_t>(y * glyph.width + x)] != 0) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0) return;  // nothing to draw: a 0 x 0 picture
    glyph.trimX = x0;
    glyph.trimY = y0;
    glyph.trimmedWidth = x1 - x0 + 1;
    glyph.trimmedHeight = y1 - y0 + 1;
    glyph.alpha.resize(static_cast<size_t>(glyph.trimmedWidth * glyph.trimmedHeight));
    for (int y = 0; y < glyph.trimmedHeight; ++y)
        for (int x = 0; x < glyph.trimmedWidth; ++x)
            glyph.alpha[static_cast<size_t>(y * glyph.trimmedWidth + x)] =
                field[static_cast<size_t>((y + y0) * glyph.width + x + x0)];
}

// Turns the coverage bitmap in the glyph slot into the glyph's field.
// The ink box is widened to whole field pixels around the pen origin, so
// the field keeps the outline's exact position.
void FieldFromBitmap(const FT_GlyphSlot slot, const FaceSpec& spec, GlyphField& glyph) {
    const FT_Bitmap& bitmap = slot->bitmap;
    const int bitmapWidth = static_cast<int>(bitmap.width);
    const int bitmapRows = static_cast<int>(bitmap.rows);
    const int left = FloorDiv(slot->bitmap_left, Oversample);
    const int right = CeilDiv(slot->bitmap_left + bitmapWidth, Oversample);
    const int top = CeilDiv(slot->bitmap_top, Oversample);
    const int bottom = FloorDiv(slot->bitmap_top - bitmapRows, Oversample);

    glyph.offsetX = static_cast<float>(left - FieldSpread);
    glyph.offsetY = spec.baseline - static_cast<float>(top + FieldSpread);
    if (bitmapWidth == 0 || bitmapRows == 0) return;  // no ink: 0 x 0 picture
    glyph.width = right - left + 2 * FieldSpread;
    glyph.height = top - bottom + 2 * FieldSpread;

    const int fineWidth = glyph.width * Oversample;
    const int fineHeight = glyph.height * Oversample;
    std::vector<uint8_t> inside(static_cast<size_t>(fineWidth * fineHeight), 0);
    const int x0 = slot->bitmap_left - left * Oversample + FieldSpread * Oversample;
    const int y0 = top * Oversample - slot->bitmap_top + FieldSpread * Oversample;
    for (int r = 0; r < bitmapRows; ++r) {
        const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(r) * bitmap.pitch;
        for (int c = 0; c < bitmapWidth; ++c)
            inside[static_cast<size_t>((y0 + r) * fineWidth + x0 + c)] = row[c] >= 128 ? 1 : 0;
    }
    const std::vector<float> fine = SignedDistances(inside, fineWidth, fineHeight);

    // A field pixel's centre is the corner shared by its four middle fine pixels.
    std::vector<uint8_t> field(static_cast<size_t>(glyph.width * glyph.height));
    constexpr int Half = Oversample / 2;
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x) {
            const int fx = x * Oversample + Half - 1;
            const int fy = y * Oversample + Half - 1;
            const size_t i = static_cast<size_t>(fy * fineWidth + fx);
            const size_t below = i + static_cast<size_t>(fineWidth);
            const float sum = fine[i] + fine[i + 1] + fine[below] + fine[below + 1];
            field[static_cast<size_t>(y * glyph.width + x)] = FieldValue(sum / (4.0f * Oversample));
        }
    Trim(glyph, field);
}

// One opened face at its rendering size.
struct SizedFace {
    FT_Face face = nullptr;
    const char* path = nullptr;
    double pixelsPerEm = 0.0;
    double widthScale = 1.0;  // horizontal squeeze applied to the outlines
};

bool OpenFace(FT_Library library, const char* path, FT_Face& face) {
    if (FT_New_Face(library, path, 0, &face) == 0) return true;
    face = nullptr;
    std::fprintf(stderr, "assetgen: cannot open the font %s\n", path);
    return false;
}

// Sets the face's rendering size and squeeze.
bool SetSize(SizedFace& sized, double pixelsPerEm, double widthScale) {
    // 26.6 fixed point at 72 dpi: one point is one fine pixel.
    const auto charSize = static_cast<FT_F26Dot6>(std::lround(pixelsPerEm * Oversample * 64.0));
    if (FT_Set_Char_Size(sized.face, 0, charSize, 72, 72) != 0) {
        std::fprintf(stderr, "assetgen: cannot size the font %s\n", sized.path);
        return false;
    }
    sized.pixelsPerEm = static_cast<double>(charSize) / (64.0 * Oversample);
    FT_Matrix squeeze{static_cast<FT_Fixed>(std::lround(widthScale * 65536.0)), 0, 0, 0x10000};
    FT_Set_Transform(sized.face, &squeeze, nullptr);
    sized.widthScale = static_cast<double>(squeeze.xx) / 65536.0;
    return true;
}

// The glyph of the character when it has an outline to draw (or is the
// space), else 0: some faces map characters to empty placeholders.
FT_UInt DrawableGlyph(FT_Face face, char character) {
    const FT_UInt index = FT_Get_Char_Index(face, static_cast<unsigned char>(character));
    if (index == 0 || character == ' ') return index;
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE) != 0) return 0;
    const FT_GlyphSlot slot = face->glyph;
    return slot->format == FT_GLYPH_FORMAT_OUTLINE && slot->outline.n_contours > 0 ? index : 0;
}

// Capital H's height and advance per em unit, zero when the face lacks it.
struct Capital {
    double height = 0.0;
    double advance = 0.0;
};

Capital CapitalH(FT_Face face) {
    const FT_UInt index = FT_Get_Char_Index(face, 'H');
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE) != 0) return {};
    const double em = face->units_per_EM;
    return {static_cast<double>(face->glyph->metrics.height) / em, static_cast<double>(face->glyph->metrics.horiAdvance) / em};
}

// Sizes the fallback face so that its capital H has the height and the
// width of the main face's.
bool MatchFallback(const SizedFace& main, SizedFace& fallback) {
    const Capital own = CapitalH(main.face), other = CapitalH(fallback.face);
    if (own.height <= 0.0 || other.height <= 0.0 || other.advance <= 0.0) return SetSize(fallback, main.pixelsPerEm, 1.0);
    const double scale = own.height / other.height;
    return SetSize(fallback, main.pixelsPerEm * scale, own.advance / (other.advance * scale));
}

bool RenderGlyph(const SizedFace& sized, FT_UInt index, const FaceSpec& spec, char character, GlyphField& glyph) {
    glyph = GlyphField{};
    glyph.character = character;
    FT_Fixed advance = 0;
    if (FT_Get_Advance(sized.face, index, FT_LOAD_NO_SCALE, &advance) != 0 ||
        FT_Load_Glyph(sized.face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        FT_Render_Glyph(sized.face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        std::fprintf(stderr, "assetgen: cannot render '%c' of %s\n", character, sized.path);
        return false;
    }
    const FT_Bitmap& bitmap = sized.face->glyph->bitmap;
    if (bitmap.rows > 0 && (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.pitch < 0)) {
        std::fprintf(stderr, "assetgen: unexpected bitmap layout for '%c' of %s\n", character, sized.path);
        return false;
    }
    const double unitsToPixels = sized.pixelsPerEm * sized.widthScale / sized.face->units_per_EM;
    glyph.advance = static_cast<float>(static_cast<double>(advance) * unitsToPixels);
    FieldFromBitmap(sized.face->glyph, spec, glyph);
    return true;
}

}  // namespace

bool RenderGlyphFields(const FaceSpec& spec, std::string_view characters, std::vector<GlyphField>& fields) {
    FreeType ft;
    if (FT_Init_FreeType(&ft.library) != 0) {
        std::fprintf(stderr, "assetgen: cannot start FreeType\n");
        return false;
    }
    if (!OpenFace(ft.library, spec.path, ft.main)) return false;
    SizedFace primary{ft.main, spec.path};
    if (!SetSize(primary, spec.pixelsPerEm, 1.0)) return false;
    SizedFace secondary{nullptr, spec.fallbackPath};

    fields.resize(characters.size());
    for (size_t i = 0; i < characters.size(); ++i) {
        const char character = characters[i];
        const SizedFace* source = &primary;
        FT_UInt index = DrawableGlyph(ft.main, character);
        if (index == 0 && spec.fallbackPath) {
            if (!ft.fallback) {
                if (!OpenFace(ft.library, spec.fallbackPath, ft.fallback)) return false;
                secondary.face = ft.fallback;
                if (!MatchFallback(primary, secondary)) return false;
            }
            source = &secondary;
            index = DrawableGlyph(ft.fallback, character);
        }
        if (index == 0) {
            std::fprintf(stderr, "assetgen: no font has a glyph for '%c' (%s%s%s)\n", character, spec.path,
                         spec.fallbackPath ? ", " : "", spec.fallbackPath ? spec.fallbackPath : "");
            return false;
        }
        if (!RenderGlyph(*source, index, spec, character, fields[i])) return false;
    }
    return true;
}

}  // namespace AssetGen::Fonts
