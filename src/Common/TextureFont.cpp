/*
 * Lays out and draws one line of signed-distance-field text. findGlyph maps a byte through the
 * 128-entry glyphIndex table and checks the result against glyphs and slices. advance, width and
 * layout all go through findGlyph, so a character without a glyph adds neither a sprite nor an
 * advance. layout moves a pen by each scaled advance, emits one sprite per glyph and then shifts
 * them for horizontal alignment. draw runs layout into the reused `scratch` and queues the sprites
 * in the font's renderer, while CreateTextureFont pairs the copied metrics with a loaded texture
 * array.
 */
#include "Common/TextureFont.h"

#include "Common/Shaders.h"
#include "Common/TextureUploadSokol.h"

#include <algorithm>
#include <utility>

int TextureFont::findGlyph(char c) const {
    // Bytes of 0x80 and above have no entry in the 128-code map.
    const unsigned code = static_cast<unsigned char>(c);
    if (code >= glyphIndex.size()) {
        return -1;
    }
    const int index = glyphIndex[code];
    // A glyphIndex entry that the glyph or slice tables cannot back gives -1 rather than an
    // out-of-range read.
    if (index < 0 || size_t(index) >= glyphs.size() || size_t(index) >= sliceCount || slices == nullptr) {
        return -1;
    }
    return index;
}

float TextureFont::advance(const Glyph& glyph, float textSize, float extraTracking) const {
    const bool fixed = fixedAdvanceChars.find(glyph.character) != std::string::npos;
    const float a = fixed ? fixedAdvance : glyph.advance;
    // For example, design size 32, textSize 40, advance 20 and no tracking give 40 / 32 * 20 = 25.
    return textSize / size * (a + extraTracking);
}

float TextureFont::advance(char c, float textSize, float extraTracking) const {
    const int index = findGlyph(c);
    return index < 0 ? 0.0f : advance(glyphs[size_t(index)], textSize, extraTracking);
}

float TextureFont::width(const Label& label) const {
    float total = 0.0f;
    for (const char c : label.text) {
        const int index = findGlyph(c);
        if (index >= 0) {
            total += advance(glyphs[size_t(index)], label.size, label.tracking);
        }
    }
    return total;
}

// For example, design size 32, lineHeight 48 and textSize 40 give 60.
float TextureFont::height(float textSize) const { return textSize / size * lineHeight; }

namespace {

// The colour of character i. `range` is where the previous character's
// search stopped; ranges that end at or before i are passed over for good.
Color CharacterColor(const Label& label, int i, size_t& range) {
    // Because ranges ascend and do not overlap, the cursor only moves forward, so a whole label
    // makes one pass over them. For example, with range {0, 4}, at i = 4 the sum 0 + 4 <= 4 passes
    // the range, and character 4 takes label.color.
    while (range < label.ranges.size() && label.ranges[range].start + label.ranges[range].length <= i) {
        ++range;
    }
    if (range < label.ranges.size() && label.ranges[range].start <= i) {
        return label.ranges[range].color;
    }
    return label.color;
}

} // namespace

Vector2 TextureFont::layout(const Label& label, std::vector<Sprite>& sprites) const {
    sprites.clear();
    // c converts design units into label units.
    const float c = label.size / size;
    const float lineUnits = lineHeight * c;
    float y = label.position.y;
    // Vertical alignment is applied to y before any glyph is placed, and it needs no measuring.
    if (HasFlag(label.anchor, Anchor::Bottom)) {
        y -= lineUnits;
    }
    if (HasFlag(label.anchor, Anchor::CenterY)) {
        y -= lineUnits / 2.0f;
    }
    if (label.text.empty()) {
        return {};
    }

    float pen = label.position.x;
    float lowest = pen;
    float highest = pen;
    size_t range = 0;
    for (size_t i = 0; i < label.text.size(); ++i) {
        // The colour is looked up even for bytes without a glyph, so ranges stay indexed by byte
        // position.
        const Color color = CharacterColor(label, int(i), range);
        const int index = findGlyph(label.text[i]);
        if (index < 0) {
            continue;
        }
        const Glyph& glyph = glyphs[size_t(index)];
        Sprite sprite;
        sprite.transform.translate(pen, y).scale(c, c).translate(glyph.offsetX, glyph.offsetY);
        sprite.slice = &slices[index];
        sprite.color = color;
        sprite.layer = label.layer;
        sprite.anchor = Anchor::Left | Anchor::Top;
        sprites.push_back(sprite);
        // lowest and highest bound the pen's travel, which negative tracking can move leftward.
        // For example, three glyphs of advance 25 from x 100 give lowest 100 and highest 175, so w
        // is 75 and CenterX shifts the sprites by -37.5.
        lowest = std::min(lowest, pen);
        pen += advance(glyph, label.size, label.tracking);
        highest = std::max(highest, pen);
    }
    if (sprites.empty()) {
        return {};
    }

    const float w = highest - lowest;
    float dx = 0.0f;
    // CenterX is checked first, so it wins over Right when both are set.
    if (HasFlag(label.anchor, Anchor::CenterX)) {
        dx = -w / 2.0f;
    } else if (HasFlag(label.anchor, Anchor::Right)) {
        dx = -w;
    }
    if (dx != 0.0f) {
        for (Sprite& sprite : sprites) {
            // The shift is divided by c, matching the glyph offsets that follow the scale.
            sprite.transform.translate(dx / c, 0.0f);
        }
    }
    return {w, lineUnits};
}

Vector2 TextureFont::draw(const Label& label) {
    // `scratch` is reused across calls, which is why draw is not const.
    const Vector2 extent = layout(label, scratch);
    for (const Sprite& sprite : scratch) {
        renderer.draw(sprite);
    }
    return extent;
}

void TextureFont::destroy() { renderer.destroy(); }

TextureFont CopyImageFont(const ImageFont& font) {
    TextureFont result;
    result.size = font.size;
    result.atlasSize = font.atlasSize;
    result.fixedAdvanceChars = font.fixedAdvanceChars;
    result.charset = font.charset;
    result.glyphs = font.glyphs;
    result.glyphIndex = font.glyphIndex;
    result.lineHeight = font.lineHeight;
    result.fixedAdvance = font.fixedAdvance;
    // The result points at the same slices as the ImageFont, so those must stay alive while the
    // font is used.
    result.slices = font.slices;
    result.sliceCount = font.sliceCount;
    result.layers = font.layers;
    return result;
}

TextureFont CreateTextureFont(const ImageFont& font, const std::filesystem::path& file) {
    TextureFont result = CopyImageFont(font);
    result.renderer.layers = font.layers;
    result.renderer.texsize = font.atlasSize;
    // The load decodes before returning, and it stops through File::fatal on a damaged file or a
    // wrong decoded size.
    result.renderer.image = LoadTextureArrayFromFile(file, font.atlasSize, size_t(font.layers), font.fileChecksum);
    return result;
}

// ============================================================== TEXT SHADER

namespace {

// The texel's alpha is the distance field, 0.5 on the glyph's edge; a narrow
// smoothstep around it gives an edge that stays sharp at any size.
constexpr const char* SdfFragmentShaderSource = R"(#version 330 core
uniform sampler2DArray sdf_tex_sdf_smp;
in vec3 uv;
in vec4 color;
out vec4 frag_color;
void main() {
    float distance = texture(sdf_tex_sdf_smp, uv).a;
    frag_color = vec4(color.rgb, smoothstep(0.4375, 0.5625, distance) * color.a);
}
)";

// The uniform offsets come from SpriteRenderer::Uniforms, so the block follows that struct. The
// texture-sampler pair's name matches the sampler2DArray in the fragment source.
sg_shader_desc MakeSdfShaderDesc() {
    sg_shader_desc desc;
    desc.vertex_func.source = SpriteVertexShaderSource;
    desc.fragment_func.source = SdfFragmentShaderSource;
    desc.attrs[0].glsl_name = "position";
    desc.attrs[1].glsl_name = "texcoord_uv";
    desc.attrs[2].glsl_name = "texcoord_w";
    desc.attrs[3].glsl_name = "vertex_color";
    sg_shader_uniform_block& block = desc.uniform_blocks[0];
    block.stage = SG_SHADERSTAGE_VERTEX;
    block.size = sizeof(SpriteRenderer::Uniforms);
    block.glsl_uniforms[0] = {"texsize", SG_UNIFORMTYPE_INT2, offsetof(SpriteRenderer::Uniforms, texsize)};
    block.glsl_uniforms[1] = {"screen", SG_UNIFORMTYPE_INT2, offsetof(SpriteRenderer::Uniforms, screen)};
    block.glsl_uniforms[2] = {"translate", SG_UNIFORMTYPE_FLOAT2, offsetof(SpriteRenderer::Uniforms, translate)};
    block.glsl_uniforms[3] = {"scale", SG_UNIFORMTYPE_FLOAT2, offsetof(SpriteRenderer::Uniforms, scale)};
    desc.views[0].texture = {SG_SHADERSTAGE_FRAGMENT, SG_IMAGETYPE_ARRAY, SG_IMAGESAMPLETYPE_FLOAT};
    desc.samplers[0] = {SG_SHADERSTAGE_FRAGMENT, SG_SAMPLERTYPE_FILTERING};
    desc.texture_sampler_pairs[0] = {SG_SHADERSTAGE_FRAGMENT, 0, 0, "sdf_tex_sdf_smp"};
    desc.label = "sdf_shader";
    return desc;
}

} // namespace

const sg_shader_desc* sdf_shader_desc(sg_backend backend) {
    // Only the GL core backend gets a description; every other backend gets nullptr.
    if (backend != SG_BACKEND_GLCORE) {
        return nullptr;
    }
    // A function-local static, built on the first call and shared by later ones.
    static const sg_shader_desc desc = MakeSdfShaderDesc();
    return &desc;
}
