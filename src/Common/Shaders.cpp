/*
 * Holds GLSL 330 sources and their sg_shader_desc descriptions for four renderers. These are
 * sprites from an array texture (plain, drawn over the clear, and one-colour), a full-screen
 * grading pass through a colour table, signed-distance rounded boxes, and a checkerboard canvas
 * background. Each public getter builds its description once, on first call, and hands it out only
 * for the GL core backend. The attribute order, uniform names, offsets and block sizes set here
 * must agree with the vertex layouts and uniform structs used by the renderers.
 * SetBatchedDrawState holds the pipeline state for batched drawing.
 */
#include "Common/Shaders.h"

// Sections: SPRITE | GRADING (FSQ) | BOX | CANVAS
//
// Every uniform block is a set of plain uniforms that sg_apply_uniforms
// fills from the block's bytes at the offsets given here; the C++ structs
// that fill them sit beside their renderers.

// ============================================================== SPRITE

const char* const SpriteVertexShaderSource = R"(#version 330
uniform ivec2 texsize;
uniform ivec2 screen;
uniform vec2 translate;
uniform vec2 scale;
in vec2 position;
in vec2 texcoord_uv;
in int texcoord_w;
in vec4 vertex_color;
out vec3 uv;
out vec4 color;
void main() {
    vec2 p = position * scale + translate;
    vec2 c = p / vec2(screen) * 2.0 - 1.0;
    // Logical (0, 0) is the top-left corner and y grows downward.
    gl_Position = vec4(c.x, -c.y, 0.0, 1.0);
    // The stored integers are texel edges; normalised shorts arrive / 32767.
    uv = vec3(texcoord_uv * 32767.0 / vec2(texsize), float(texcoord_w));
    color = vertex_color;
}
)";

namespace {

// Multiplies the texel by the vertex colour and keeps straight, unpremultiplied alpha, as a
// source-alpha blend expects.
const char* const SpriteFragmentSource = R"(#version 330
uniform sampler2DArray sprite_tex_sprite_smp;
in vec3 uv;
in vec4 color;
out vec4 frag_color;
void main() {
    frag_color = texture(sprite_tex_sprite_smp, uv) * color;
}
)";

// A tiled layer drawn first over the pass's black clear, without blending:
// blending it there would give its colour times its alpha and keep its alpha.
const char* const SpriteOverClearFragmentSource = R"(#version 330
uniform sampler2DArray sprite_tex_sprite_smp;
in vec3 uv;
in vec4 color;
out vec4 frag_color;
void main() {
    vec4 c = texture(sprite_tex_sprite_smp, uv) * color;
    frag_color = vec4(c.rgb * c.a, c.a);
}
)";

// A picture of one colour: its texel is read once per corner, in the vertex
// stage, and the fragment stage only hands on that colour times the tint.
const char* const SpriteFlatVertexSource = R"(#version 330
uniform ivec2 texsize;
uniform ivec2 screen;
uniform vec2 translate;
uniform vec2 scale;
uniform sampler2DArray sprite_tex_sprite_smp;
in vec2 position;
in vec2 texcoord_uv;
in int texcoord_w;
in vec4 vertex_color;
flat out vec4 color;
void main() {
    vec2 p = position * scale + translate;
    vec2 c = p / vec2(screen) * 2.0 - 1.0;
    gl_Position = vec4(c.x, -c.y, 0.0, 1.0);
    vec3 uv = vec3(texcoord_uv * 32767.0 / vec2(texsize), float(texcoord_w));
    color = textureLod(sprite_tex_sprite_smp, uv, 0.0) * vertex_color;
}
)";

// The input is flat, so the colour comes from the provoking vertex without interpolation and this
// stage reads no texture.
const char* const SpriteFlatFragmentSource = R"(#version 330
flat in vec4 color;
out vec4 frag_color;
void main() {
    frag_color = color;
}
)";

// The four attribute slots follow the vertex layout's order. The 32-byte vertex-stage block holds
// two int pairs, texsize at 0 and screen at 8, then two float pairs, translate at 16 and scale at
// 24. The texture and sampler pair is bound under the GLSL name of the combined sampler, so
// renaming it in the sources means renaming it here. The default vertex source serves both the
// plain and the over-clear variants.
sg_shader_desc MakeSpriteDesc(const char* fragmentSource, const char* vertexSource = SpriteVertexShaderSource)
{
    sg_shader_desc d;
    d.vertex_func.source = vertexSource;
    d.fragment_func.source = fragmentSource;
    d.attrs[0].glsl_name = "position";
    d.attrs[1].glsl_name = "texcoord_uv";
    d.attrs[2].glsl_name = "texcoord_w";
    d.attrs[3].glsl_name = "vertex_color";
    sg_shader_uniform_block& ub = d.uniform_blocks[0];
    ub.stage = SG_SHADERSTAGE_VERTEX;
    ub.size = 32;
    ub.glsl_uniforms[0] = {"texsize", SG_UNIFORMTYPE_INT2, 0, 0};
    ub.glsl_uniforms[1] = {"screen", SG_UNIFORMTYPE_INT2, 8, 0};
    ub.glsl_uniforms[2] = {"translate", SG_UNIFORMTYPE_FLOAT2, 16, 0};
    ub.glsl_uniforms[3] = {"scale", SG_UNIFORMTYPE_FLOAT2, 24, 0};
    d.views[0].texture = {SG_SHADERSTAGE_FRAGMENT, SG_IMAGETYPE_ARRAY, SG_IMAGESAMPLETYPE_FLOAT};
    d.samplers[0] = {SG_SHADERSTAGE_FRAGMENT, SG_SAMPLERTYPE_FILTERING};
    d.texture_sampler_pairs[0] = {SG_SHADERSTAGE_FRAGMENT, 0, 0, "sprite_tex_sprite_smp"};
    d.label = "sprite_shader";
    return d;
}

// ============================================================== GRADING (FSQ)

const char* const FsqVertexSource = R"(#version 330
in vec2 uv0;
in vec2 pos;
out vec2 uv;
void main() {
    // No flip: the sprite stage's flip and the texture origin cancel.
    gl_Position = vec4(pos * 2.0 - 1.0, 0.5, 1.0);
    uv = uv0;
}
)";

const char* const FsqFragmentSource = R"(#version 330
uniform vec4 fsq_params; // brightness, saturation, crop, unused
uniform sampler2D fsq_tex0_fsq_smp;
uniform sampler2D fsq_lut_fsq_smp;
in vec2 uv;
out vec4 frag_color;

// The table is a strip of 32 slices of 32 x 32: red across a slice, green
// down it, blue from slice to slice. The sampler blends red and green, we
// blend the two nearest blue slices.
vec3 lookUp(vec3 c) {
    float bz = c.b * 31.0;
    float s = floor(bz);
    float u = 0.00048828125 + c.r * 0.0302734375;
    float v = (c.g * 31.0 + 0.5) * 0.03125;
    vec3 lo = texture(fsq_lut_fsq_smp, vec2(u + s * 0.03125, v)).rgb;
    vec3 hi = texture(fsq_lut_fsq_smp, vec2(u + min(s + 1.0, 31.0) * 0.03125, v)).rgb;
    return mix(lo, hi, bz - s);
}

void main() {
    float brightness = fsq_params.x;
    float saturation = fsq_params.y;
    float crop = fsq_params.z;
    if (uv.y < crop || uv.y > 1.0 - crop) {
        frag_color = vec4(0.0, 0.0, 0.0, 1.0);
        return;
    }
    vec4 c = texture(fsq_tex0_fsq_smp, uv);
    vec3 graded = lookUp(c.rgb);
    float luma = dot(graded, vec3(0.3086, 0.6094, 0.082));
    vec3 saturated = saturation * graded + (1.0 - saturation) * vec3(luma);
    frag_color = brightness * vec4(saturated, c.a);
}
)";

// Texture view 0 is the scene and view 1 the colour table. Both use sampler 0, so its filtering
// also does the red and green blend inside a slice. The fragment block is one vec4 of 16 bytes.
sg_shader_desc MakeFsqDesc()
{
    sg_shader_desc d;
    d.vertex_func.source = FsqVertexSource;
    d.fragment_func.source = FsqFragmentSource;
    d.attrs[0].glsl_name = "uv0";
    d.attrs[1].glsl_name = "pos";
    sg_shader_uniform_block& ub = d.uniform_blocks[0];
    ub.stage = SG_SHADERSTAGE_FRAGMENT;
    ub.size = 16;
    ub.glsl_uniforms[0] = {"fsq_params", SG_UNIFORMTYPE_FLOAT4, 0, 0};
    d.views[0].texture = {SG_SHADERSTAGE_FRAGMENT, SG_IMAGETYPE_2D, SG_IMAGESAMPLETYPE_FLOAT};
    d.views[1].texture = {SG_SHADERSTAGE_FRAGMENT, SG_IMAGETYPE_2D, SG_IMAGESAMPLETYPE_FLOAT};
    d.samplers[0] = {SG_SHADERSTAGE_FRAGMENT, SG_SAMPLERTYPE_FILTERING};
    d.texture_sampler_pairs[0] = {SG_SHADERSTAGE_FRAGMENT, 0, 0, "fsq_tex0_fsq_smp"};
    d.texture_sampler_pairs[1] = {SG_SHADERSTAGE_FRAGMENT, 1, 0, "fsq_lut_fsq_smp"};
    d.label = "fsq_shader";
    return d;
}

// ============================================================== BOX

const char* const BoxVertexSource = R"(#version 330
uniform ivec2 screen;
in vec2 vertex;
in vec2 in_position;
in vec2 in_size;
in float in_cornerRadius;
in float in_borderWidth;
in vec4 in_fillColor;
in vec4 in_borderColor;
in vec2 in_glow;
out vec2 q;
out vec2 size;
out float cornerRadius;
out float borderWidth;
out vec4 fillColor;
out vec4 borderColor;
out vec2 glow;
void main() {
    vec2 c = (in_position + vertex) / vec2(screen) * 2.0 - 1.0;
    gl_Position = vec4(c.x, -c.y, 1.0, 1.0);
    q = vertex;
    size = in_size;
    cornerRadius = in_cornerRadius;
    borderWidth = in_borderWidth;
    fillColor = in_fillColor;
    borderColor = in_borderColor;
    glow = in_glow;
}
)";

// q is measured from the box's corner at in_position, with its centre at size / 2. t blends from
// fill to border over one unit where inner goes from 0 to 1, and the border fades over one unit
// outside the outline. The glow weight f is 1 on the band's edges and falls to 0 at glow.x units
// away, shaped by the 1.6 power; its alpha only fills what the box leaves, 1 - a. The colour is
// divided back out by the total alpha, floored at 0.0001 where both alphas are 0, which gives
// straight alpha.
const char* const BoxFragmentSource = R"(#version 330
in vec2 q;
in vec2 size;
in float cornerRadius;
in float borderWidth;
in vec4 fillColor;
in vec4 borderColor;
in vec2 glow;
out vec4 frag_color;
void main() {
    float r = 2.0 * cornerRadius;
    float bw = 2.0 * borderWidth;
    // Signed distance to the box shrunk by r; the outline is at d = r.
    vec2 halfSize = size * 0.5;
    vec2 e = abs(q - halfSize) + (r - halfSize);
    float d = length(max(e, 0.0)) + min(max(e.x, e.y), 0.0);
    float outer = d - r;
    float inner = d + min(0.0, bw - r);
    float t = clamp(inner, 0.0, 1.0);
    vec4 c = fillColor * (1.0 - t) + borderColor * (1.0 - clamp(outer, 0.0, 1.0)) * t;
    float f = 0.0;
    if (glow.x > 0.0)
        f = pow(1.0 - min(max(max(outer, 0.0), max(-inner, 0.0)) / glow.x, 1.0), 1.6);
    float a = c.a;
    float ga = borderColor.a * glow.y * f * (1.0 - a);
    float total = a + ga;
    frag_color = vec4((c.rgb * a + borderColor.rgb * ga) / max(total, 0.0001), total);
}
)";

// Eight attributes, named in slot order, which must match the vertex layout. The block holds only
// the screen int pair, 8 bytes, within a block size of 16.
sg_shader_desc MakeBoxDesc()
{
    sg_shader_desc d;
    d.vertex_func.source = BoxVertexSource;
    d.fragment_func.source = BoxFragmentSource;
    const char* const names[] = {"vertex",         "in_position",  "in_size",        "in_cornerRadius",
                                 "in_borderWidth", "in_fillColor", "in_borderColor", "in_glow"};
    for (int i = 0; i < 8; ++i)
        d.attrs[i].glsl_name = names[i];
    sg_shader_uniform_block& ub = d.uniform_blocks[0];
    ub.stage = SG_SHADERSTAGE_VERTEX;
    ub.size = 16;
    ub.glsl_uniforms[0] = {"screen", SG_UNIFORMTYPE_INT2, 0, 0};
    d.label = "box_shader";
    return d;
}

// ============================================================== CANVAS

const char* const CanvasVertexSource = R"(#version 330
in vec2 position;
out vec2 uv;
void main() {
    gl_Position = vec4(position.x, -position.y, 1.0, 1.0);
    uv = (position + 1.0) * 0.5; // (0, 0) at the top-left corner
}
)";

// Cells are scale.x * size pixels wide and offset by translate * scale. Every cell whose x + y is
// even, including cell (0, 0), gets half of bg; the others get the full bg. With size 8, scale 1
// and translate 0, pixel x 20 lies in cell 2.
const char* const CanvasFragmentSource = R"(#version 330
uniform ivec2 screen;
uniform vec2 translate;
uniform vec2 scale;
uniform vec4 bg;
uniform float size;
in vec2 uv;
out vec4 frag_color;
void main() {
    vec2 cell = floor((vec2(screen) * uv - translate * scale) / (scale.x * size));
    frag_color = bg * 0.5 + bg * mod(cell.x + mod(cell.y, 2.0), 2.0) * 0.5;
}
)";

// The offsets leave a gap so that the vec4 starts on a 16-byte boundary: screen 0, translate 8,
// scale 16, bg 32, size 48, in a 64-byte block that the filling struct must reproduce.
sg_shader_desc MakeCanvasDesc()
{
    sg_shader_desc d;
    d.vertex_func.source = CanvasVertexSource;
    d.fragment_func.source = CanvasFragmentSource;
    d.attrs[0].glsl_name = "position";
    sg_shader_uniform_block& ub = d.uniform_blocks[0];
    ub.stage = SG_SHADERSTAGE_FRAGMENT;
    ub.size = 64;
    ub.glsl_uniforms[0] = {"screen", SG_UNIFORMTYPE_INT2, 0, 0};
    ub.glsl_uniforms[1] = {"translate", SG_UNIFORMTYPE_FLOAT2, 8, 0};
    ub.glsl_uniforms[2] = {"scale", SG_UNIFORMTYPE_FLOAT2, 16, 0};
    ub.glsl_uniforms[3] = {"bg", SG_UNIFORMTYPE_FLOAT4, 32, 0};
    ub.glsl_uniforms[4] = {"size", SG_UNIFORMTYPE_FLOAT, 48, 0};
    d.label = "canvas_shader";
    return d;
}

// Only the GL core backend gets a description; any other backend gets null, since only GLSL 330
// sources exist here.
const sg_shader_desc* ForGlCore(sg_backend backend, const sg_shader_desc& desc)
{
    return backend == SG_BACKEND_GLCORE ? &desc : nullptr;
}

} // namespace

const sg_shader_desc* sprite_shader_desc(sg_backend backend)
{
    static const sg_shader_desc desc = MakeSpriteDesc(SpriteFragmentSource);
    return ForGlCore(backend, desc);
}

const sg_shader_desc* sprite_over_clear_shader_desc(sg_backend backend)
{
    static const sg_shader_desc desc = MakeSpriteDesc(SpriteOverClearFragmentSource);
    return ForGlCore(backend, desc);
}

const sg_shader_desc* sprite_flat_shader_desc(sg_backend backend)
{
    // The flat variant samples in its vertex stage, so the texture view, the sampler and their
    // pair are moved to the vertex stage to match where the shader reads them.
    static const sg_shader_desc desc = [] {
        sg_shader_desc d = MakeSpriteDesc(SpriteFlatFragmentSource, SpriteFlatVertexSource);
        d.views[0].texture.stage = SG_SHADERSTAGE_VERTEX;
        d.samplers[0].stage = SG_SHADERSTAGE_VERTEX;
        d.texture_sampler_pairs[0].stage = SG_SHADERSTAGE_VERTEX;
        return d;
    }();
    return ForGlCore(backend, desc);
}

const sg_shader_desc* fsq_shader_desc(sg_backend backend)
{
    static const sg_shader_desc desc = MakeFsqDesc();
    return ForGlCore(backend, desc);
}

const sg_shader_desc* box_shader_desc(sg_backend backend)
{
    static const sg_shader_desc desc = MakeBoxDesc();
    return ForGlCore(backend, desc);
}

const sg_shader_desc* canvas_shader_desc(sg_backend backend)
{
    static const sg_shader_desc desc = MakeCanvasDesc();
    return ForGlCore(backend, desc);
}

// No depth attachment. Colour blends with straight alpha (source times alpha plus destination
// times one minus alpha), while the written alpha is the fragment's own. Primitives are plain
// triangle lists with 16-bit indices, so one draw reaches at most 65536 vertices. No culling, so
// winding order does not matter.
void SetBatchedDrawState(sg_pipeline_desc& pd)
{
    pd.depth.pixel_format = SG_PIXELFORMAT_NONE;
    pd.colors[0].blend = {true,
                          SG_BLENDFACTOR_SRC_ALPHA,
                          SG_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                          SG_BLENDOP_ADD,
                          SG_BLENDFACTOR_ONE,
                          SG_BLENDFACTOR_ZERO,
                          SG_BLENDOP_ADD};
    pd.primitive_type = SG_PRIMITIVETYPE_TRIANGLES;
    pd.index_type = SG_INDEXTYPE_UINT16;
    pd.cull_mode = SG_CULLMODE_NONE;
}
