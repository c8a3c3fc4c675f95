// Texture arrays of RGBA8 pixels from packed files beside the executable.
//
// A ".lz4" file (the extension compared exactly) is one raw LZ4 block that
// must decode to width x height x 4 x layers bytes; any other file holds the
// pixels themselves and must be at least that long. Pixels are layer after
// layer, rows top down, bytes R, G, B, A with straight alpha. A missing,
// short, unmappable or undecodable file ends the program through File::fatal.
#pragma once

#include "Common/Vector2.h"
#include "Platform/Gfx.h"

#include <cstddef>
#include <filesystem>

// Loads the file as an immutable 2D-array image of `layers` layers of
// size.x x size.y pixels, with one mip level.
sg_image LoadTextureArrayFromFile(const std::filesystem::path& path, IVector2 size, size_t layers);

// Decodes the whole file as one LZ4 block into `destination` of `size`
// bytes; returns only when exactly `size` bytes were decoded.
void DecompressTextureFile(const std::filesystem::path& path, void* destination, size_t size);

// The same kind of image from pixels already in memory.
sg_image CreateTextureArrayFromData(IVector2 size, const void* data, size_t layers);
