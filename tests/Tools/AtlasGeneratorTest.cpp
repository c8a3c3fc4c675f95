// The atlas generator gives the same bytes on every run.
#include "Tools/GeneratorRuns.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using generator::ReadAll;
using generator::RunPart;

TEST(AtlasGenerator, TwoRunsGiveIdenticalFiles) {
    ASSERT_TRUE(fs::exists(generator::Path)) << generator::Path;
    // The process id in the folder name keeps parallel runs apart. Leftovers from an earlier run
    // are removed first.
    const fs::path root = fs::temp_directory_path() / ("atlas-determinism-" + std::to_string(::getpid()));
    fs::remove_all(root);
    ASSERT_EQ(RunPart("atlas", root / "a"), 0);
    // Both runs write into separate folders, and each must exit with 0 before anything is
    // compared.
    ASSERT_EQ(RunPart("atlas", root / "b"), 0);
    const char* files[] = {"bin/textures.lz4", "gen/Slices.h",      "gen/Slices.cpp",   "gen/SliceList.h",
                           "gen/AssetImages.h", "gen/AssetImages.cpp", "gen/FrameOffsets.h"};
    for (const char* file : files) {
        const std::vector<char> a = ReadAll(root / "a" / file), b = ReadAll(root / "b" / file);
        // Two empty reads would compare equal, so a file must have content before its match
        // counts.
        EXPECT_FALSE(a.empty()) << file;
        EXPECT_TRUE(a == b) << file << " differs between runs";
    }
    fs::remove_all(root);
}

}  // namespace
