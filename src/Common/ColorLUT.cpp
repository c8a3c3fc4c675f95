/*
 * Keeps colour look-up tables on the CPU and shows one of them on the GPU. create sizes the
 * storage and remakes the image, load fills the tables from a file, and show copies one table into
 * pixels. fade and update blend pixels toward another table, uploading only when advance reports a
 * change. The dirty flag carries a change from fade or create through to the next update.
 */
#include "Common/ColorLUT.h"

#include "Common/File.h"
#include "Common/Log.h"
#include "Common/TextureUploadSokol.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int CubeSide = 32;

// Negative sizes count as zero pixels.
size_t TablePixels(IVector2 size) { return size_t(std::max(size.x, 0)) * size_t(std::max(size.y, 0)); }

} // namespace

std::vector<Color> IdentityColorTable()
{
    std::vector<Color> table(size_t(CubeSide) * CubeSide * CubeSide);
    const int width = CubeSide * CubeSide;
    // level maps 0..31 onto 0..255: 16 gives 16 × 255 / 31 ≈ 131.6, which rounds to 132.
    auto level = [](int i) { return uint8_t(std::lround(float(i) * 255.0f / 31.0f)); };
    // The colour goes to row g, column 32b + r: r 1, g 2, b 3 lands at 2 × 1024 + 97 = 2145.
    for (int b = 0; b < CubeSide; ++b)
        for (int g = 0; g < CubeSide; ++g)
            for (int r = 0; r < CubeSide; ++r)
                table[size_t(g) * width + size_t(CubeSide * b + r)] = {level(r), level(g), level(b), 255};
    return table;
}

void ReadColorTables(const std::filesystem::path& path, size_t expected, std::vector<Color>& tables)
{
    if (path.extension() == ".lz4") {
        DecompressTextureFile(path, tables.data(), expected);
        return;
    }
    File::Loaded loaded = File(path).load(0);
    if (loaded.size != expected)
        Log::error("Colour LUTs: {} is {} bytes, expected {}", path.string(), loaded.size, expected);
    const size_t bytes = size_t(std::min<uint64_t>(expected, loaded.size));
    if (bytes > 0)
        std::memcpy(tables.data(), loaded.data, bytes);
    loaded.unload();
}

void ColorLUT::create(IVector2 size_, int count_)
{
    // The old image is destroyed first, because the new image gets a different handle.
    sg_destroy_image(image);
    size = size_;
    count = std::max(count_, 0);
    index = 0;
    fadeTime = 0.0f;
    tables.resize(TablePixels(size) * size_t(count));
    pixels.resize(TablePixels(size));
    identityShown = false;
    sg_image_desc d;
    d.usage.dynamic_update = true;
    d.width = size.x;
    d.height = size.y;
    d.pixel_format = SG_PIXELFORMAT_RGBA8;
    d.label = "colour lut";
    image = sg_make_image(d);
    dirty = true;
}

void ColorLUT::destroy()
{
    sg_destroy_image(image);
    image = {};
}

void ColorLUT::show(int which)
{
    const size_t n = pixels.size();
    std::copy_n(tables.begin() + std::ptrdiff_t(n * size_t(which)), n, pixels.begin());
    // Only a table of the full 1024 × 32 strip size can match the identity.
    identityShown = pixels == IdentityColorTable();
}

void ColorLUT::identity()
{
    create({CubeSide * CubeSide, CubeSide}, 1);
    tables = IdentityColorTable();
    show(0);
    // The pixels are uploaded here directly, and dirty is cleared so that update does not send the
    // same pixels again.
    dirty = false;
    sg_update_image(image, sg_image_data{{sg_range{pixels.data(), pixels.size() * sizeof(Color)}}});
}

void ColorLUT::upload()
{
    dirty = false;
    sg_update_image(image, sg_image_data{{sg_range{pixels.data(), pixels.size() * sizeof(Color)}}});
}

void ColorLUT::load(const std::filesystem::path& path, IVector2 size_, int count_, int index_)
{
    create(size_, count_);
    ReadColorTables(path, tables.size() * sizeof(Color), tables);
    // With no tables, nothing is shown or uploaded.
    if (count == 0)
        return;
    show(0);
    // An index out of range leaves table 0 shown.
    if (index_ > 0 && index_ < count) {
        index = index_;
        show(index);
    }
    upload();
}

void ColorLUT::fade(int index_, float seconds)
{
    if (index_ < 0 || index_ >= count || index_ == index)
        return;
    index = index_;
    fadeTime = std::max(seconds, 0.0f);
    if (fadeTime == 0.0f) {
        // A zero-length fade switches at once and leaves the upload to update.
        show(index);
        dirty = true;
    }
}

bool ColorLUT::advance(float dt)
{
    if (dt > 0.0f && fadeTime > 0.0f) {
        const bool ends = dt >= fadeTime;
        // Blending over the time left makes the fade linear. For a 0.5 s fade at dt 0.1, t is 0.2,
        // then 0.25, 0.33 and 0.5, and the last step, with dt at least the time left, uses t = 1.
        const float t = ends ? 1.0f : dt / fadeTime;
        fadeTime = ends ? 0.0f : fadeTime - dt;
        const Color* target = tables.data() + pixels.size() * size_t(index);
        auto blend = [t](uint8_t from, uint8_t to) { return uint8_t(float(from) * (1.0f - t) + float(to) * t); };
        for (size_t i = 0; i < pixels.size(); ++i) {
            Color& p = pixels[i];
            const Color& q = target[i];
            p = {blend(p.r, q.r), blend(p.g, q.g), blend(p.b, q.b), blend(p.a, q.a)};
        }
        identityShown = ends && pixels == IdentityColorTable();
        // Returning true already asks for the upload, so any pending change goes up with it.
        dirty = false;
        return true;
    }
    if (dirty) {
        dirty = false;
        return true;
    }
    return false;
}

void ColorLUT::update(float dt)
{
    if (advance(dt))
        upload();
}
