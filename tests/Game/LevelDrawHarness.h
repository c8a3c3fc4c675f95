// Window tests of the level's drawing: the real atlas on the GPU and a copy
// of its texels on the CPU, to say what colour a world point of the ground
// must show for a camera.
#pragma once

#include <cmath>
#include <filesystem>
#include <memory>

#include "Common/DrawHarness.h"
#include "Common/TextureFont.h"
#include "Data/Tileset.h"
#include "Game/Renderer.h"
#include "Game/Tilemap.h"
#include "Generated/Fonts.h"

inline constexpr int AtlasSide = 2048;
inline constexpr int AtlasLayers = 4;

inline std::filesystem::path BinFile(const char* name) { return std::filesystem::path(MORLICET_BIN_DIR) / name; }

// The atlas's texels, decoded once per test program.
inline const Color* AtlasTexels()
{
    static const std::unique_ptr<Color[]> texels = [] {
        const size_t count = size_t(AtlasSide) * AtlasSide * AtlasLayers;
        std::unique_ptr<Color[]> t(new Color[count]);
        DecompressTextureFile(BinFile("textures.lz4"), t.get(), count * sizeof(Color));
        return t;
    }();
    return texels.get();
}

inline Color AtlasTexel(int layer, int x, int y)
{
    return AtlasTexels()[(size_t(layer) * AtlasSide + size_t(y)) * AtlasSide + size_t(x)];
}

// What linear filtering makes of the picture at a point of its untrimmed
// area (picture pixels, y down).
inline Rgba SamplePicture(const Slice& slice, Vector2 at)
{
    const float u = float(slice.atlasX) + at.x - float(slice.trimX) - 0.5f;
    const float v = float(slice.atlasY) + at.y - float(slice.trimY) - 0.5f;
    const int x0 = int(std::floor(u));
    const int y0 = int(std::floor(v));
    const float fx = u - float(x0);
    const float fy = v - float(y0);
    float rgb[3] = {};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const float w = (i ? fx : 1.0f - fx) * (j ? fy : 1.0f - fy);
            if (w == 0.0f) continue;
            const Color c = AtlasTexel(slice.layer, x0 + i, y0 + j);
            rgb[0] += w * float(c.r);
            rgb[1] += w * float(c.g);
            rgb[2] += w * float(c.b);
        }
    return {int(std::lround(rgb[0])), int(std::lround(rgb[1])), int(std::lround(rgb[2])), 255};
}

// The ground colour at a world point of the tile map.
inline Rgba GroundAt(const Tilemap& map, Vector2 world)
{
    const int column = int(std::floor(world.x / float(map.tileSize.x)));
    const int row = int(std::floor(world.y / float(map.tileSize.y)));
    const Slice& slice = *map.tileset.tiles[map.tiles[size_t(map.getTileIndex(column, row))]].slice;
    return SamplePicture(slice, {world.x - float(column * map.tileSize.x), world.y - float(row * map.tileSize.y)});
}

// True when the point lies at least `margin` units inside its tile, where
// filtering cannot reach into the neighbouring picture.
inline bool AwayFromTileEdges(const Tilemap& map, Vector2 world, float margin = 2.0f)
{
    const float u = std::fmod(world.x, float(map.tileSize.x));
    const float v = std::fmod(world.y, float(map.tileSize.y));
    return u >= margin && v >= margin && u <= float(map.tileSize.x) - margin && v <= float(map.tileSize.y) - margin;
}

// The real atlas and comic font on the GPU, drawn through a renderer.
struct LevelStage {
    DrawStage stage;
    SpriteRenderer sprites;
    TextureFont comic;

    // Inside a frame: the back buffer, the atlas, the font, and the renderer
    // pointed at them.
    void init(Renderer& r)
    {
        stage.init();
        InitSprites(sprites, LoadTextureArrayFromFile(BinFile("textures.lz4"), {AtlasSide, AtlasSide}, AtlasLayers),
                    {AtlasSide, AtlasSide}, AtlasLayers, 10000);
        comic = CreateTextureFont(font_comic50, BinFile("font_comic.lz4"));
        comic.renderer.init(sdf_shader_desc(sg_query_backend()), {2000});
        r.sprites = &sprites;
        r.comicFont = &comic;
    }

    // Renders what was queued and reads the window back.
    std::vector<uint8_t> present()
    {
        return stage.present([&] {
            sprites.render(stage.screen.size, Affine2(), 0);
            comic.renderer.render(stage.screen.size, Affine2(), 0);
        });
    }

    void destroy(Renderer& r)
    {
        r.sprites = nullptr;
        r.comicFont = nullptr;
        sprites.destroy();
        comic.destroy();
        stage.back.destroy();
    }
};
