// The real executable's start-up and shutdown: a normal run ends cleanly on
// a desktop quit, a missing or damaged data file stops it with the fatal
// message, and the progress store is set up in the data folder without
// losing what it held.
#include "ProcessHelpers.h"

#include "Common/Database.h"
#include "Game/Missions/CampaignProgress.h"
#include "Game/Missions/CampaignRoster.h"
#include "Game/Missions/Preferences.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace process;

namespace {

const char* const dataFiles[] = {"textures.lz4", "font_din.lz4", "font_comic.lz4", "audio_mono.ogg",
                                 "audio_stereo.ogg"};

constexpr std::chrono::seconds startLimit{120};  // a slow sanitizer build decodes the sound banks first

// The progress store a run with this data home uses.
fs::path ProgressFile(const fs::path& dataHome) { return dataHome / "morlicet" / "Progress.db"; }

// This process's environment with its own data home. The leak checker of a
// sanitizer build keeps its list of known library leaks to itself, so that
// standard error holds only what the game wrote.
std::vector<std::string> GameEnvironment(const fs::path& dataHome) {
    return Environment({{"XDG_DATA_HOME", dataHome.c_str()}, {"LSAN_OPTIONS", "print_suppressions=0"}});
}

// Runs the game in `workingDir` with its own data home until start-up has
// finished, which it shows by holding the progress store open (its last
// step), then quits it as a desktop would. Returns the exit status;
// standard error goes to *err.
int RunAndQuit(const std::vector<std::string>& args, const fs::path& dir, const fs::path& dataHome,
               const fs::path& workingDir, std::string* err) {
    const Running r = Start(args, GameEnvironment(dataHome), dir, workingDir);
    EXPECT_TRUE(WaitForOpenFile(r, ProgressFile(dataHome), startLimit)) << "start-up did not open the progress store";
    kill(r.pid, SIGTERM);
    const int status = Wait(r, std::chrono::seconds(30));
    *err = ReadAll(r.errPath);
    return status;
}

int UserVersion(const fs::path& file) {
    Database database;
    if (!database.open(file)) return -1;
    return database.version().value_or(-1);
}

// A whole start-up is the slowest thing the tests do, so each run checks
// all it can: this one, from another folder and with a new data home, also
// that the progress store is created at the current version; the muted
// run below that a stored one is kept.
TEST(StartupRun, RunsFramesAndEndsCleanlyOnQuit) {
    if (!HaveDisplay()) { RequireDisplay(); GTEST_SKIP() << "needs a display"; }
    const TempDir temp;
    const fs::path& dir = temp.path;
    const fs::path elsewhere = dir / "elsewhere";  // no data files here: they are found beside the executable
    fs::create_directories(elsewhere);
    const fs::path dataHome = dir / "data";
    ASSERT_FALSE(fs::exists(ProgressFile(dataHome)));
    std::string err;
    EXPECT_EQ(RunAndQuit({}, dir, dataHome, elsewhere, &err), 0);
    EXPECT_EQ(err, "");
    EXPECT_EQ(UserVersion(ProgressFile(dataHome)), 2);
}

// "--capture" here: start-up says once that recording is not available,
// writes nothing into the launch folder, and the game runs on.
TEST(StartupRun, CaptureSaysItIsNotAvailableAndTheGameRunsOn) {
    if (!HaveDisplay()) { RequireDisplay(); GTEST_SKIP() << "needs a display"; }
    const TempDir temp;
    const fs::path& dir = temp.path;
    const fs::path launch = dir / "launch";
    fs::create_directories(launch);
    std::string err;
    EXPECT_EQ(RunAndQuit({"--capture", "clip.mov"}, dir, dir / "data", launch, &err), 0);
    EXPECT_EQ(err, "Video capture is implemented on Apple platforms only.\n");
    EXPECT_TRUE(fs::is_empty(launch));
}

TEST(StartupProgress, RunKeepsStoredProgressAndRoster) {
    if (!HaveDisplay()) { RequireDisplay(); GTEST_SKIP() << "needs a display"; }
    const TempDir temp;
    const fs::path& dir = temp.path;
    const fs::path dataHome = dir / "data";
    fs::create_directories(dataHome / "morlicet");
    {
        Preferences store;
        ASSERT_TRUE(store.open(ProgressFile(dataHome)));
        ASSERT_TRUE(store.finishLevel("morlicet", "grass-2-01"));
        CampaignRoster roster;
        roster.identities.push_back({.id = 41, .name = "Kept Recruit"});
        ASSERT_TRUE(store.saveRoster("morlicet", roster));
    }
    std::string err;
    ASSERT_EQ(RunAndQuit({"--mute"}, dir, dataHome, {}, &err), 0);
    EXPECT_EQ(err, "");

    Preferences store;
    ASSERT_TRUE(store.open(ProgressFile(dataHome)));
    CampaignProgress progress;
    store.loadProgress("morlicet", progress);
    EXPECT_EQ(progress.levels, std::vector<std::string>{"grass-2-01"});
    CampaignRoster roster;
    IdentityDb identities;
    store.loadRoster("morlicet", roster, identities);
    ASSERT_EQ(roster.identities.size(), 1u);
    EXPECT_EQ(roster.identities[0].id, 41u);
    EXPECT_EQ(roster.identities[0].name, "Kept Recruit");
}

// ------------------------------------------------------------ one copy per data folder

// The one line a copy started on a held data folder writes before it ends.
std::string AlreadyRunning(const fs::path& dataHome) {
    return fmt::format("Morlicet is already running with the data folder {}; only one copy can use it at a "
                       "time.\n",
                       (dataHome / "morlicet").string());
}

// A second copy on the data folder of a running one is turned away in one
// line with status 1, whichever way it was started that could save: before
// its window (these copies have no display at all, which they would
// otherwise be refused for). The first copy plays on and ends cleanly, and
// once it is gone the folder is free for the next copy. (The level check
// and the soak run, which save nothing, run beside a held folder in the
// harness's own tests.)
TEST(StartupDataFolder, ASecondCopyIsTurnedAwayWhileTheFirstHoldsTheFolder) {
    if (!HaveDisplay()) { RequireDisplay(); GTEST_SKIP() << "needs a display"; }
    const TempDir temp;
    const fs::path& dir = temp.path;
    const fs::path dataHome = dir / "data";
    const auto runDir = [&](const std::string& name) {
        fs::create_directories(dir / name);
        return dir / name;
    };

    const Running first = Start({"--mute"}, GameEnvironment(dataHome), runDir("first"));
    if (!WaitForOpenFile(first, ProgressFile(dataHome), startLimit)) {
        kill(first.pid, SIGKILL);
        Wait(first, startLimit);
        FAIL() << "the first copy did not start: " << ReadAll(first.errPath);
    }

    const std::vector<std::vector<std::string>> saving = {
        {"--mute"}, {"--level", "grass-2-01"}, {"--test"}, {"--report"}, {"--debug"}};
    const std::vector<std::string> unseen = Environment({{"XDG_DATA_HOME", dataHome.c_str()},
                                                         {"DISPLAY", nullptr},
                                                         {"WAYLAND_DISPLAY", nullptr},
                                                         {"LSAN_OPTIONS", "print_suppressions=0"}});
    for (size_t i = 0; i < saving.size(); ++i) {
        SCOPED_TRACE(saving[i].front());
        const Running second = Start(saving[i], unseen, runDir("second" + std::to_string(i)));
        EXPECT_EQ(Wait(second, startLimit), 1);
        EXPECT_EQ(ReadAll(second.errPath), AlreadyRunning(dataHome));
    }

    EXPECT_FALSE(Ended(first));
    EXPECT_TRUE(HoldsOpen(first, ProgressFile(dataHome)));
    kill(first.pid, SIGTERM);
    EXPECT_EQ(Wait(first, std::chrono::seconds(30)), 0);
    EXPECT_EQ(ReadAll(first.errPath), "");

    std::string err;
    EXPECT_EQ(RunAndQuit({"--mute"}, runDir("next"), dataHome, {}, &err), 0);
    EXPECT_EQ(err, "");
}

// ------------------------------------------------------------ damaged data files

// Flipped: one byte changed (of an audio page, or in the middle of a
// packed texture), the file's size kept.
// Pipe: a named pipe without a writer in the file's place.
enum class Damage { Missing, Truncated, Empty, Flipped, Pipe };

struct DamageCase {
    const char* file;
    Damage damage;
};

const char* DamageName(Damage damage) {
    const char* names[] = {"Missing", "Truncated", "Empty", "Flipped", "Pipe"};
    return names[static_cast<int>(damage)];
}

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.file << " " << DamageName(c.damage); }

std::string CaseName(const testing::TestParamInfo<DamageCase>& info) {
    std::string name = info.param.file;
    std::replace(name.begin(), name.end(), '.', '_');
    return name + "_" + DamageName(info.param.damage);
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// The reason start-up gives for the damaged file: every file is checked
// against the checksum recorded for it as soon as it is mapped, before any
// decoding.
std::string Reason(const DamageCase& c) {
    switch (c.damage) {
    case Damage::Missing: return "cannot be opened (it does not exist)";
    case Damage::Pipe: return "cannot be opened (it is a pipe)";
    case Damage::Empty: return "cannot be mapped into memory";
    case Damage::Flipped:
    case Damage::Truncated: break;
    }
    return "is damaged (its checksum does not match)";
}

class StartupDataFiles : public testing::TestWithParam<DamageCase> {};

TEST_P(StartupDataFiles, DamagedFileStopsStartUpWithTheFatalMessage) {
    if (!HaveDisplay()) { RequireDisplay(); GTEST_SKIP() << "needs a display"; }
    const DamageCase& c = GetParam();
    const TempDir temp;
    const fs::path dir = fs::canonical(temp.path);
    const fs::path data = dir / "data-files";
    fs::create_directories(data);
    const fs::path bin = MORLICET_BIN_DIR;
    for (const char* file : dataFiles)
        if (std::string(file) != c.file) fs::create_symlink(bin / file, data / file);

    std::string left;
    if (c.damage == Damage::Truncated) {
        const std::string whole = ReadAll(bin / c.file);
        left = whole.substr(0, whole.size() / 2);
    }
    if (c.damage == Damage::Flipped) {
        left = ReadAll(bin / c.file);
        const bool ogg = fs::path(c.file).extension() == ".ogg";
        const size_t at = ogg ? left.find("OggS", left.size() / 2) + 200 : left.size() / 2;
        ASSERT_LT(at, left.size());
        left[at] = char(left[at] ^ 0x01);
    }
    if (c.damage == Damage::Pipe)
        ASSERT_EQ(mkfifo((data / c.file).c_str(), 0600), 0);
    else if (c.damage != Damage::Missing)
        WriteBytes(data / c.file, left);

    const Running r = Start({"--here", "--mute"}, GameEnvironment(dir / "home"), dir, data);
    EXPECT_EQ(Wait(r, startLimit), 1);
    const std::string text =
        fmt::format("{} {}.\n\nMissing or damaged data files. Try reinstalling.", c.file, Reason(c));
    EXPECT_EQ(ReadAll(r.errPath), fmt::format("{} ({})\n", text, (data / c.file).string()));
}

std::vector<DamageCase> AllCases() {
    std::vector<DamageCase> cases;
    for (const char* file : dataFiles)
        for (const Damage damage : {Damage::Missing, Damage::Truncated, Damage::Empty, Damage::Pipe, Damage::Flipped})
            cases.push_back({file, damage});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryFile, StartupDataFiles, testing::ValuesIn(AllCases()), CaseName);

}  // namespace
