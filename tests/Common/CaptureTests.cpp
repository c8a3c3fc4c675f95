/*
 * Checks WriteBGRAAsPNG by decoding its output with stb_image and by capturing what it prints to
 * stderr when it refuses input. It also checks that the image and video capture calls in this
 * build report that they are unavailable and produce nothing.
 */
#include "Common/ImageCapture.h"
#include "Common/VideoCapture.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <vector>

namespace {

struct Decoded {
    int width = 0;
    int height = 0;
    int components = 0;
    std::vector<uint8_t> pixels;
};

// Loads the PNG with its own channel count. On a failed load it returns zero size and no pixels,
// so the later comparisons fail instead of reading bad memory.
Decoded DecodePNG(const std::filesystem::path& path)
{
    Decoded image;
    if (uint8_t* data = stbi_load(path.c_str(), &image.width, &image.height, &image.components, 0)) {
        // stbi_load packs its rows tightly, so the byte count is width x height x components.
        image.pixels.assign(data, data + image.width * image.height * image.components);
        stbi_image_free(data);
    }
    return image;
}

} // namespace

TEST(WriteBGRAAsPNG, ConvertsRowsAndSkipsThePaddingOfEachRow)
{
    ScratchFolder folder;
    const std::filesystem::path path = folder / "new" / "deeper" / "shot.png";
    // Two rows of two pixels, each row padded with four bytes of junk.
    const std::vector<uint8_t> bgra = {
        10, 20, 30, 255, 11, 21, 31, 0,   0xEE, 0xEE, 0xEE, 0xEE,
        12, 22, 32, 128, 13, 23, 33, 255, 0xEE, 0xEE, 0xEE, 0xEE,
    };
    // A stride of 12 is the 8 bytes of two pixels plus 4 bytes of padding. The folders new and
    // deeper do not exist beforehand, so the writer has to create them.
    ASSERT_TRUE(WriteBGRAAsPNG(path, bgra.data(), 2, 2, 12));

    const Decoded image = DecodePNG(path);
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.components, 3);
    // The decoded image has three channels: blue and red swap places, alpha is dropped whatever
    // its value, and no 0xEE padding byte appears.
    EXPECT_EQ(image.pixels, (std::vector<uint8_t>{30, 20, 10, 31, 21, 11, 32, 22, 12, 33, 23, 13}));
}

TEST(WriteBGRAAsPNG, RefusesNothingToWriteAndReportsIt)
{
    ScratchFolder folder;
    const std::filesystem::path path = folder / "shot.png";
    const uint8_t pixel[4] = {};
    struct Case {
        const uint8_t* pixels;
        int width;
        int height;
        int stride;
        std::string message;
    };
    // Zero width, negative height and null pixels are refused as nothing to write. A stride of 3,
    // shorter than one 4-byte pixel, fails as a write error instead.
    const Case cases[] = {
        {pixel, 0, 1, 4, "Nothing to write to '" + path.string() + "'.\n"},
        {pixel, 1, -1, 4, "Nothing to write to '" + path.string() + "'.\n"},
        {nullptr, 1, 1, 4, "Nothing to write to '" + path.string() + "'.\n"},
        {pixel, 1, 1, 3, "Could not write '" + path.string() + "'.\n"},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(WriteBGRAAsPNG(path, c.pixels, c.width, c.height, c.stride));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.message);
    }
    // None of the refused calls may leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(WriteBGRAAsPNG, ReportsAFileThatCannotBeOpened)
{
    ScratchFolder folder;
    const std::filesystem::path path = folder / "a-folder";
    // A folder at the target path makes opening the file fail.
    std::filesystem::create_directory(path);
    const uint8_t pixel[4] = {};
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(WriteBGRAAsPNG(path, pixel, 1, 1, 4));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Could not write '" + path.string() + "'.\n");
}

TEST(Capture, ImageAndVideoCaptureSayTheyAreUnavailableAndDoNothing)
{
    ImageCapture image;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(BeginImageCapture(image, 640, 480));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Image capture is implemented on Apple platforms only.\n");
    EXPECT_EQ(ImageCaptureView(image).id, 0u);
    EXPECT_FALSE(WriteImageCapture(image, "unused.png"));
    EndImageCapture(image);

    VideoCapture video;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(StartVideoCapture(video, "capture.mp4", 1024, 768, 44100));
    PumpVideoCaptureAudio(video);
    EXPECT_FALSE(BeginVideoCaptureFrame(video));
    EndVideoCaptureFrame(video);
    StopVideoCapture(video);
    // The five video calls together print a single line.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Video capture is implemented on Apple platforms only.\n");
    EXPECT_FALSE(video.active);
    // The capture file name is relative, so this looks in the working folder.
    EXPECT_FALSE(std::filesystem::exists("capture.mp4"));
}
