// Shader descriptions of the engine's renderers, as GLSL 330 core sources.
// Each returns null for a backend it has no variant for.
#pragma once

#include "Platform/Gfx.h"

// Sprites: texel of a 2D-array texture times the vertex colour.
const sg_shader_desc* sprite_shader_desc(sg_backend backend);
// Sprites drawn unblended over a black clear: the same texel times colour,
// its colour then multiplied by its alpha, as blending over black gives.
const sg_shader_desc* sprite_over_clear_shader_desc(sg_backend backend);
// Sprites of a picture in one colour: that colour times the vertex colour,
// read from the texture at the corners, not at every pixel.
const sg_shader_desc* sprite_flat_shader_desc(sg_backend backend);
// The back buffer's grading pass: look-up table, saturation, brightness, crop.
const sg_shader_desc* fsq_shader_desc(sg_backend backend);
// Rounded boxes with border and glow from a signed distance.
const sg_shader_desc* box_shader_desc(sg_backend backend);
// The checkerboard backdrop that follows a canvas.
const sg_shader_desc* canvas_shader_desc(sg_backend backend);

// The sprite vertex stage, shared with shaders that draw the sprite
// renderer's vertices with another fragment stage. Inputs `position`,
// `texcoord_uv`, `texcoord_w`, `vertex_color`; uniforms `texsize`,
// `screen`, `translate`, `scale`; outputs `uv` (vec3) and `color` (vec4).
extern const char* const SpriteVertexShaderSource;

// The draw state every batched renderer shares: no depth, standard alpha
// blending, indexed 16-bit triangles, no culling.
void SetBatchedDrawState(sg_pipeline_desc& pd);
