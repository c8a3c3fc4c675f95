// The atlas generator gives the same bytes on every run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string Generator = MORLICET_BIN_DIR "/../tools/assetgen/assetgen";

std::vector<char> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int RunAtlas(const fs::path& dir) {
    fs::create_directories(dir);
    const std::string command = "'" + Generator + "' atlas '" + (dir / "bin").string() + "' '" +
                                (dir / "gen").string() + "' > '" + (dir / "log").string() + "' 2>&1";
    return std::system(command.c_str());
}

TEST(AtlasGenerator, TwoRunsGiveIdenticalFiles) {
    ASSERT_TRUE(fs::exists(Generator)) << Generator;
    const fs::path root = fs::temp_directory_path() / ("atlas-determinism-" + std::to_string(::getpid()));
    fs::remove_all(root);
    ASSERT_EQ(RunAtlas(root / "a"), 0);
    ASSERT_EQ(RunAtlas(root / "b"), 0);
    const char* files[] = {"bin/textures.lz4", "gen/Slices.h",      "gen/Slices.cpp",   "gen/SliceList.h",
                           "gen/AssetImages.h", "gen/AssetImages.cpp", "gen/FrameOffsets.h"};
    for (const char* file : files) {
        const std::vector<char> a = ReadAll(root / "a" / file), b = ReadAll(root / "b" / file);
        EXPECT_FALSE(a.empty()) << file;
        EXPECT_TRUE(a == b) << file << " differs between runs";
    }
    fs::remove_all(root);
}

}  // namespace
