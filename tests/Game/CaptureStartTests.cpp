// "--capture WORD": the numbered file a recording would go to, and what
// starting one says on this platform.
#include "Game/CaptureStart.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Common/VideoCapture.h"
#include "ProcessHelpers.h"

namespace fs = std::filesystem;

namespace {

void MakeCaptureFile(const fs::path& path) { std::ofstream{path}; }

} // namespace

TEST(CaptureFile, TheFirstUnusedNumberBesideTheWord)
{
    const process::TempDir temp;
    const fs::path& dir = temp.path;
    fs::create_directories(dir / "takes");
    MakeCaptureFile(dir / "clip0001.mov");
    MakeCaptureFile(dir / "clip0003.mov");
    fs::create_directory(dir / "raw0001");  // a folder takes its name too
    struct Case {
        const char* word;
        const char* file;
    };
    const Case cases[] = {
        {"clip.mov", "clip0002.mov"},
        {"raw", "raw0002"},
        {"takes/first.mp4", "takes/first0001.mp4"},
        {"clip0001.mov", "clip00010001.mov"},
    };
    for (const Case& c : cases) EXPECT_EQ(UnusedCaptureFile(dir / c.word), dir / c.file) << c.word;
}

TEST(CaptureFile, EveryNumberTakenStartsNothingAndSaysSo)
{
    const process::TempDir temp;
    const fs::path& dir = temp.path;
    for (int n = 1; n <= 9999; ++n) MakeCaptureFile(dir / fmt::format("clip{:04}.mov", n));
    EXPECT_EQ(UnusedCaptureFile(dir / "clip.mov"), std::nullopt);

    VideoCapture capture;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(StartCapture(capture, dir, "clip.mov", 1024, 768, 44100));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Video capture: no unused number left for 'clip.mov'.\n");
    EXPECT_FALSE(capture.active);
    EXPECT_EQ(UnusedCaptureFile(dir / "other.mov"), dir / "other0001.mov");
}

TEST(CaptureFile, StartingACaptureHereSaysItIsNotAvailable)
{
    const process::TempDir temp;
    VideoCapture capture;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(StartCapture(capture, temp.path, "clip.mov", 1024, 768, 44100));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Video capture is implemented on Apple platforms only.\n");
    EXPECT_FALSE(capture.active);
    EXPECT_TRUE(fs::is_empty(temp.path)) << "no file is made";
}
