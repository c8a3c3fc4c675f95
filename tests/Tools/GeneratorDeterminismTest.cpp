// The font and sound parts of the asset generator give the same bytes on
// every run, so a rebuild never changes what ships. (The atlas part has its
// own test beside its other checks.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path Generator = fs::path(MORLICET_BIN_DIR) / ".." / "tools" / "assetgen" / "assetgen";

std::vector<char> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file below dir, by its path relative to dir.
std::map<std::string, std::vector<char>> Snapshot(const fs::path& dir) {
    std::map<std::string, std::vector<char>> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files[fs::relative(e.path(), dir).string()] = ReadAll(e.path());
    return files;
}

int RunPart(const std::string& part, const fs::path& dir) {
    fs::create_directories(dir);
    const std::string command = "'" + Generator.string() + "' " + part + " '" + (dir / "bin").string() + "' '" +
                                (dir / "gen").string() + "' > '" + (dir / "log").string() + "' 2>&1";
    return std::system(command.c_str());
}

class GeneratorDeterminism : public testing::TestWithParam<const char*> {};

TEST_P(GeneratorDeterminism, TwoRunsGiveIdenticalFiles) {
    ASSERT_TRUE(fs::exists(Generator)) << Generator;
    const std::string part = GetParam();
    const fs::path root = fs::path(testing::TempDir()) / ("determinism-" + part + "-" + std::to_string(::getpid()));
    fs::remove_all(root);
    ASSERT_EQ(RunPart(part, root / "a"), 0) << "see " << (root / "a" / "log");
    ASSERT_EQ(RunPart(part, root / "b"), 0) << "see " << (root / "b" / "log");
    fs::remove(root / "a" / "log");
    fs::remove(root / "b" / "log");
    const auto a = Snapshot(root / "a"), b = Snapshot(root / "b");
    ASSERT_GE(a.size(), 3u) << "the part wrote almost nothing";
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        ASSERT_TRUE(b.count(name)) << name << " missing from the second run";
        EXPECT_FALSE(bytes.empty()) << name;
        EXPECT_TRUE(bytes == b.at(name)) << name << " differs between runs";
    }
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Parts, GeneratorDeterminism, testing::Values("fonts", "audio"));

}  // namespace
