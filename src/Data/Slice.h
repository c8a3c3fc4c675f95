// One picture of a texture array: where its trimmed pixels lie in the array
// and where they sit inside the untrimmed picture.
#pragma once

#include <cstdint>

// What every texel of a trimmed picture has in common (the atlas's gutter
// repeats its edge texels), which lets a renderer draw it more cheaply to
// the same effect.
enum class SliceFill : int32_t {
    Mixed = 0,    // nothing
    Opaque = 1,   // full alpha: drawn untinted, it hides whatever it covers
    Uniform = 2,  // one colour
};

struct Slice {
    int32_t width = 0;          // untrimmed picture size in pixels
    int32_t height = 0;
    int32_t trimX = 0;          // trimmed rectangle inside the untrimmed picture
    int32_t trimY = 0;
    int32_t atlasX = 0;         // trimmed rectangle's position in its layer
    int32_t atlasY = 0;
    int32_t trimmedWidth = 0;   // 0 x 0 for an empty picture
    int32_t trimmedHeight = 0;
    int32_t layer = 0;          // layer of the texture array
    SliceFill fill = SliceFill::Mixed;
};
