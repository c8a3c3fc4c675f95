// The font and sound parts of the asset generator give the same bytes on
// every run, so a rebuild never changes what ships. (The atlas part has its
// own test beside its other checks.)
#include "Tools/GeneratorRuns.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using generator::ReadAll;
using generator::RunPart;

// Every file below dir, by its path relative to dir.
std::map<std::string, std::vector<char>> Snapshot(const fs::path& dir) {
    std::map<std::string, std::vector<char>> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files[fs::relative(e.path(), dir).string()] = ReadAll(e.path());
    return files;
}

class GeneratorDeterminism : public testing::TestWithParam<const char*> {};

TEST_P(GeneratorDeterminism, TwoRunsGiveIdenticalFiles) {
    ASSERT_TRUE(fs::exists(generator::Path)) << generator::Path;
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
