// Colour look-up tables: 32 x 32 x 32 colour cubes stored as strips of 32
// square slices side by side (slice b covers x = 32b .. 32b + 31; inside a
// slice x is red and y green; b is blue), with fades between tables.
#pragma once

#include "Common/Vector2.h"
#include "Platform/Gfx.h"

#include <filesystem>
#include <vector>

struct ColorLUT {
    IVector2 size;              // pixels of one table: 1024 x 32 for the 32^3 cube
    int count = 0;              // tables held
    int index = 0;              // the table shown or faded to
    sg_image image;             // the shown pixels on the GPU ("colour lut")
    std::vector<Color> tables;  // count tables, one after another
    std::vector<Color> pixels;  // the table as shown now (during a fade, the blend)
    float fadeTime = 0.0f;      // seconds left of a running fade; 0 when none runs
    bool dirty = false;         // pixels changed and must be uploaded
    bool identityShown = false; // pixels hold the identity cube

    // Room for `count` tables of `size` and a new, updatable image; the
    // image handle changes, so views of the old one must be remade.
    void create(IVector2 size, int count);
    void destroy();
    // One table that maps every colour to itself, uploaded at once.
    void identity();
    void upload();
    // Tables from a file: ".lz4" must decode exactly; a raw file of the
    // wrong length is reported and used as far as it goes.
    void load(const std::filesystem::path& path, IVector2 size, int count, int index);
    // Starts blending toward table `index` over `seconds` (0: switch at the
    // next update). Ignored for an index out of range or the current one.
    void fade(int index, float seconds);
    // Advances a fade and uploads what changed; at most once per frame.
    void update(float dt);
    // The CPU side of update: returns whether the pixels must be uploaded.
    bool advance(float dt);

    // Copies table `which` into pixels.
    void show(int which);
    // Whether the table on the GPU maps every colour to itself: no fade is
    // running, no change waits for upload and the shown table is the
    // identity cube.
    bool showsIdentity() const { return identityShown && fadeTime == 0.0f && !dirty; }
};

// The identity cube in the strip layout, 1024 x 32 pixels.
std::vector<Color> IdentityColorTable();

// Reads a file of tables into `tables` (at least `expected` bytes long).
// ".lz4" decodes exactly or ends the program; a raw file of another length
// is reported on standard error and copied as far as both sizes allow.
void ReadColorTables(const std::filesystem::path& path, size_t expected, std::vector<Color>& tables);
