// Texture arrays of RGBA8 pixels from packed files beside the executable.
//
// A ".lz4" file (the extension compared exactly) is one raw LZ4 block that
// must decode to width x height x 4 x layers bytes; any other file holds the
// pixels themselves and must be at least that long. Pixels are layer after
// layer, rows top down, bytes R, G, B, A with straight alpha. A missing,
// short, unmappable or undecodable file ends the program through File::fatal,
// and so does one whose bytes do not sum to the checksum recorded for it
// (when one is given).
#pragma once

#include "Common/Vector2.h"
#include "Platform/Gfx.h"

#include "Common/File.h"

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

// Loads the file as an immutable 2D-array image of `layers` layers of
// size.x x size.y pixels, with one mip level.
sg_image LoadTextureArrayFromFile(const std::filesystem::path& path, IVector2 size, size_t layers,
                                  std::optional<uint64_t> checksum = std::nullopt);

// Decodes the whole file as one LZ4 block into `destination` of `size`
// bytes; returns only when exactly `size` bytes were decoded.
void DecompressTextureFile(const std::filesystem::path& path, void* destination, size_t size);

// The same kind of image from pixels already in memory.
sg_image CreateTextureArrayFromData(IVector2 size, const void* data, size_t layers);

// A packed texture array loaded in two halves, so that the caller can go on
// (show frames, say) while a thread of its own decodes the pixels: start
// maps the file, which stops the program there when it is missing or
// empty, and starts checking it against its recorded checksum and
// decoding it; makeImage makes the image's storage (empty) while the pixels
// decode, or finish does. The pixels are decoded a band of rows at a time
// into a room of 2 MiB, and each band goes into the image before the next
// is decoded, so the decoded array never lies in memory beside the image's
// own: ready writes the bands decoded so far into the image (once it is
// made, waiting a while for more as they come) and tells whether the
// decoding has finished (or, before the image is made, has gone as far as
// it can); finish waits for the
// rest, stops the program with the fatal message when the file is damaged,
// and hands the image over. Nothing can draw from the array before finish.
struct TextureArrayLoad {
    std::filesystem::path path;
    IVector2 size = {};
    size_t layers = 0;
    std::optional<uint64_t> checksum; // recorded for the file, checked on the decoding thread
    bool intact = true;               // the file matched it
    File::Loaded packed;
    uint8_t* pixels = nullptr;  // the bytes decoded before a band, then that band (AllocateLargeBuffer)
    sg_image image = {};        // made in start for a packed file, filled in finish
    int64_t decoded = 0;        // bytes the decoder produced, negative on failure
    pthread_t thread = {};
    bool threaded = false;      // a thread decodes (false: finish decodes)
    std::atomic<bool> done{false};
    std::mutex lock;            // guards the two counts and stop
    std::condition_variable changed;
    size_t bandsDecoded = 0;    // in pixels, or written already; counted over the layers
    size_t bandsWritten = 0;    // into the image
    bool stop = false;          // the decoding is to end early
    bool finishing = false;     // in finish: bands are written, or dropped when there is no image

    TextureArrayLoad() = default;
    TextureArrayLoad(const TextureArrayLoad&) = delete;
    TextureArrayLoad& operator=(const TextureArrayLoad&) = delete;
    // Also at exit (a fatal stop while loading), when the GPU layer may be
    // gone: only the thread and the memory of this side are let go.
    ~TextureArrayLoad() { stopDecoding(); }

    void start(const std::filesystem::path& file, IVector2 arraySize, size_t arrayLayers,
               std::optional<uint64_t> checksum = std::nullopt);
    void makeImage();
    // Also waits up to `wait` for the decoding to finish, writing each band
    // into the image as soon as it is decoded.
    bool ready(std::chrono::milliseconds wait = {});
    sg_image finish();
    // Waits for the decoding and drops everything (a quit while loading).
    void cancel();
    // The decoding itself, band by band; `here`: on the thread that
    // writes the bands into the image.
    void decodeLayers(bool here);

private:
    // Bands of rows in each layer, and the rows of a band (the last of a
    // layer may be shorter).
    size_t bandsPerLayer() const;
    int bandFirstRow(size_t band) const;
    int bandRows(size_t band) const;
    void writeDecodedLayers();
    void handOverUntilDone();
    void stopDecoding();
};
