// "--capture WORD": the numbered file a recording would go to, and what
// starting one says on this platform.
#include "Game/CaptureStart.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <system_error>

#include <unistd.h>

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
    for (const Case& c : cases) {
        std::error_code error;
        EXPECT_EQ(UnusedCaptureFile(dir / c.word, error), dir / c.file) << c.word;
        EXPECT_FALSE(error) << c.word << ": " << error.message();
    }
}

namespace {

// A capture that cannot find its file starts nothing and says why: every
// number taken, or the first name it tries cannot be looked at (too long a
// name, a folder it may not search, a folder that is a loop of links).
struct NoFileCase {
    const char* name;
    bool rootMayLook;  // the superuser looks into any folder: the case cannot be made
    // Makes what the case needs in the folder; returns the word to capture to.
    std::string (*prepare)(const fs::path& dir);
    // The error the look at the first name gives, and how the message says
    // it; no reason when every number is taken.
    std::errc error;
    const char* reason;
};

std::string EveryNumberTaken(const fs::path& dir)
{
    for (int n = 1; n <= 9999; ++n) MakeCaptureFile(dir / fmt::format("clip{:04}.mov", n));
    return "clip.mov";
}

std::string NameTooLong(const fs::path&) { return std::string(300, 'c') + ".mov"; }

std::string FolderWithoutSearchPermission(const fs::path& dir)
{
    fs::create_directory(dir / "shut");
    fs::permissions(dir / "shut", fs::perms::none);
    return "shut/clip.mov";
}

std::string FolderThatIsALoop(const fs::path& dir)
{
    fs::create_directory_symlink("loop", dir / "loop");
    return "loop/clip.mov";
}

const NoFileCase noFileCases[] = {
    {"EveryNumberTaken", true, EveryNumberTaken, std::errc(), nullptr},
    {"NameTooLong", true, NameTooLong, std::errc::filename_too_long, "File name too long"},
    {"FolderWithoutSearchPermission", false, FolderWithoutSearchPermission, std::errc::permission_denied,
     "Permission denied"},
    {"FolderThatIsALoop", true, FolderThatIsALoop, std::errc::too_many_symbolic_link_levels,
     "Too many levels of symbolic links"},
};

void PrintTo(const NoFileCase& c, std::ostream* out) { *out << c.name; }

} // namespace

class CaptureWithoutFile : public testing::TestWithParam<NoFileCase> {};

TEST_P(CaptureWithoutFile, StartsNothingAndSaysWhy)
{
    const NoFileCase& c = GetParam();
    if (!c.rootMayLook && geteuid() == 0) GTEST_SKIP() << "the superuser may look into any folder";
    const process::TempDir temp;
    const fs::path& dir = temp.path;
    const std::string word = c.prepare(dir);

    std::error_code error;
    EXPECT_EQ(UnusedCaptureFile(dir / word, error), std::nullopt);
    if (c.reason)
        EXPECT_TRUE(error == c.error) << error.message();
    else
        EXPECT_FALSE(error) << error.message();

    VideoCapture capture;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(StartCapture(capture, dir, word, 1024, 768, 44100));
    const std::string expected = c.reason
        ? fmt::format("Video capture: cannot use '{}': {}.\n", word, c.reason)
        : fmt::format("Video capture: no unused number left for '{}'.\n", word);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), expected);
    EXPECT_FALSE(capture.active);
    // Another word beside it is not held back.
    EXPECT_EQ(UnusedCaptureFile(dir / "other.mov", error), dir / "other0001.mov");
    EXPECT_FALSE(error) << error.message();
    // The folder made unsearchable goes back to normal, so that it can be removed.
    std::error_code ignored;
    fs::permissions(dir / "shut", fs::perms::owner_all, ignored);
}

INSTANTIATE_TEST_SUITE_P(EveryReason, CaptureWithoutFile, testing::ValuesIn(noFileCases),
                         [](const testing::TestParamInfo<NoFileCase>& info) { return info.param.name; });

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
