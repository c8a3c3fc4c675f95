// The campaign played level by level as a player plays it: from the
// campaign map with the levels before it won, through the scene that opens
// it and its briefing, to its win and the mission end screen, by the keys,
// the pointer and the mouse buttons alone. Each run is played again from
// its recorded input with no player looking: the same end shows that the
// player only ever gave input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "Data/Campaigns.h"
#include "Game/Body.h"
#include "Game/Energy.h"
#include "Game/FrameLoop.h"
#include "Game/Game.h"
#include "Game/LevelEntry.h"
#include "Game/Missions/CampaignProgress.h"
#include "Playthrough/CampaignDriver.h"
#include "Playthrough/ScriptedPlayer.h"

namespace {

constexpr double endWait = 6.0;         // real seconds after the win for the result screen
constexpr double sceneAllowance = 300.0;  // real seconds for the scenes and the briefing

struct Run {
    bool won = false;
    float playStart = -1.0f;  // game time the level's play began
    float winTime = -1.0f;    // game time of the win
    int recruitsLeft = 0;
    std::string fingerprint;  // the game's end, to compare runs by
};

bool PlayingLevel(std::string_view name)
{
    return screen == ScreenState::Level && currentItem != nullptr && !currentItem->scene && currentItem->level == name;
}

int LivingRecruits()
{
    int count = 0;
    for (const auto& actor : game.actors) {
        const Energy* energy = actor->getEnergy();
        if (actor->actorType() == ActorType::Recruit && energy != nullptr && energy->get() > 0.0f) ++count;
    }
    return count;
}

// Every actor's kind, place and energy, the clock, the state and the screen.
std::string Fingerprint()
{
    std::ostringstream out;
    out << GameStateName(game.state) << ' ' << game.timer.time << ' ' << int(screen) << ' ' << game.grenades << ' '
        << game.money << '\n';
    for (const auto& actor : game.actors) {
        out << int(actor->actorType());
        if (const Body* body = actor->getBody()) out << ' ' << body->getPosition().x << ',' << body->getPosition().y;
        if (const Energy* energy = actor->getEnergy()) out << ' ' << energy->get();
        out << '\n';
    }
    return out.str();
}

// Runs frames until the level's result screen shows, the level is lost,
// or its budget runs out; `inputFor` gives each frame's input.
template <typename InputFor>
Run PlayThrough(CampaignDriver& driver, const LevelPlan& plan, InputFor inputFor)
{
    Run run;
    const double frameSeconds = CampaignDriver::FrameSeconds();
    const uint64_t sceneFrames = uint64_t(sceneAllowance / frameSeconds);
    const uint64_t endFrames = uint64_t(endWait / frameSeconds);
    uint64_t wonAt = 0;
    for (uint64_t i = 0;; ++i) {
        driver.frame(inputFor(i));
        if (run.playStart < 0.0f && PlayingLevel(plan.level)) run.playStart = game.timer.time;
        if (run.playStart < 0.0f && i > sceneFrames) break;
        if (run.playStart >= 0.0f && !run.won && game.state == GameState::Completed) {
            run.won = true;
            run.winTime = game.timer.time;
            run.recruitsLeft = LivingRecruits();
            wonAt = i;
        }
        if (run.won && (screen == ScreenState::MissionEnd || screen == ScreenState::CampaignCompleted)) break;
        if (run.won && i > wonAt + endFrames) break;
        if (game.state == GameState::Failed) break;
        if (run.playStart >= 0.0f && !run.won && game.timer.time > run.playStart + plan.budget) break;
    }
    run.fingerprint = Fingerprint();
    return run;
}

std::string Situation()
{
    std::ostringstream out;
    out << "state " << GameStateName(game.state) << ", screen " << int(screen) << ", game time " << game.timer.time
        << ", recruits alive " << LivingRecruits() << ", grenades " << game.grenades << "\nliving hostiles:";
    for (const auto& actor : game.actors) {
        const Energy* energy = actor->getEnergy();
        const ActorType type = actor->actorType();
        const bool hostile = type == ActorType::Alien || type == ActorType::Brain || type == ActorType::FurBall ||
                             type == ActorType::Robot || type == ActorType::Saucer || type == ActorType::LaserTurret;
        if (!hostile || energy == nullptr || energy->get() <= 0.0f || actor->getBody() == nullptr) continue;
        out << " type " << int(type) << " at " << actor->getBody()->getPosition().x << ','
            << actor->getBody()->getPosition().y << ';';
    }
    return out.str();
}

// The played run's input goes to the replaying copy of the process, and
// the copy's end comes back, through two pipes.
struct InputPipes {
    int inputs[2] = {-1, -1};
    int result[2] = {-1, -1};

    bool open() { return pipe(inputs) == 0 && pipe(result) == 0; }

    void becomePlayer()
    {
        close(inputs[0]);
        close(result[1]);
    }

    void becomeReplayer()
    {
        close(inputs[1]);
        close(result[0]);
    }

    static bool WriteAll(int fd, const void* data, size_t size)
    {
        const char* p = static_cast<const char*>(data);
        while (size > 0) {
            const ssize_t n = write(fd, p, size);
            if (n <= 0) return false;
            p += n;
            size -= size_t(n);
        }
        return true;
    }

    static bool ReadAll(int fd, void* data, size_t size)
    {
        char* p = static_cast<char*>(data);
        while (size > 0) {
            const ssize_t n = read(fd, p, size);
            if (n <= 0) return false;
            p += n;
            size -= size_t(n);
        }
        return true;
    }

    // Each frame: the held keys, the pointer, the buttons, then the events.
    void sendInputs(const std::vector<Input>& frames)
    {
        for (const Input& input : frames) {
            const uint32_t count = uint32_t(input.events.size());
            WriteAll(inputs[1], input.keys.data(), sizeof(input.keys));
            WriteAll(inputs[1], &input.mouse, sizeof(input.mouse));
            WriteAll(inputs[1], &input.mouseButtons, sizeof(input.mouseButtons));
            WriteAll(inputs[1], &count, sizeof(count));
            WriteAll(inputs[1], input.events.data(), count * sizeof(Event));
        }
        close(inputs[1]);
    }

    std::vector<Input> receiveInputs()
    {
        std::vector<Input> frames;
        Input input;
        uint32_t count = 0;
        while (ReadAll(inputs[0], input.keys.data(), sizeof(input.keys)) &&
               ReadAll(inputs[0], &input.mouse, sizeof(input.mouse)) &&
               ReadAll(inputs[0], &input.mouseButtons, sizeof(input.mouseButtons)) &&
               ReadAll(inputs[0], &count, sizeof(count))) {
            input.events.resize(count);
            if (!ReadAll(inputs[0], input.events.data(), count * sizeof(Event))) break;
            frames.push_back(input);
        }
        return frames;
    }

    void sendFingerprint(const std::string& text)
    {
        WriteAll(result[1], text.data(), text.size());
        close(result[1]);
    }

    std::string receiveFingerprint()
    {
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = read(result[0], buffer, sizeof(buffer))) > 0;) text.append(buffer, size_t(n));
        close(result[0]);
        return text;
    }
};

// The copy of the process: the same start with a store of its own, the
// recorded input frame by frame and nothing else, its end sent back.
[[noreturn]] void Replay(CampaignDriver& driver, const LevelPlan& plan, int finished, InputPipes& pipes)
{
    pipes.becomeReplayer();
    const std::vector<Input> inputs = pipes.receiveInputs();
    driver.openCampaignMap(finished);
    const Run run = PlayThrough(driver, plan, [&](uint64_t i) { return i < inputs.size() ? inputs[i] : Input(); });
    pipes.sendFingerprint(run.fingerprint);
    std::error_code ignored;
    std::filesystem::remove_all(driver.storeFile.parent_path(), ignored);
    _exit(0);
}

void PlayCampaignLevel(std::string_view name)
{
    const LevelPlan* plan = FindPlan(name);
    ASSERT_NE(plan, nullptr) << name << " has no plan in LevelPlans.cpp";
    const Campaign* campaign = FindCampaign("morlicet");
    ASSERT_NE(campaign, nullptr);
    const std::vector<const CampaignItem*> levels = Progress::LevelsForMap(*campaign);
    const auto found = std::find_if(levels.begin(), levels.end(), [&](const CampaignItem* item) { return item->level == name; });
    ASSERT_NE(found, levels.end()) << name;
    const int finished = int(found - levels.begin());

    // A copy of this process, from this very moment, replays the input.
    CampaignDriver driver;
    InputPipes pipes;
    ASSERT_TRUE(pipes.open());
    const pid_t replayer = fork();
    ASSERT_GE(replayer, 0);
    if (replayer == 0) Replay(driver, *plan, finished, pipes);

    pipes.becomePlayer();
    driver.openCampaignMap(finished);
    ScriptedPlayer player(*plan);
    const Run played = PlayThrough(driver, *plan, [&](uint64_t) { return player.next(); });
    pipes.sendInputs(driver.recorded);
    const std::string replayed = pipes.receiveFingerprint();
    int status = 0;
    ASSERT_EQ(waitpid(replayer, &status, 0), replayer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    ASSERT_GE(played.playStart, 0.0f) << "the level never started; " << Situation();
    ASSERT_TRUE(played.won) << name << " not won after " << player.goalsDone() << " of " << plan->goals.size()
                            << " goals; " << Situation();
    const float taken = played.winTime - played.playStart;
    EXPECT_LE(taken, plan->budget);
    const bool final = Progress::IsFinalLevel(*campaign, name);
    EXPECT_EQ(screen, final ? ScreenState::CampaignCompleted : ScreenState::MissionEnd);

    // The win is in the store, and after the last mission every level of
    // the map is.
    const std::vector<std::string> stored = driver.storedLevels();
    EXPECT_NE(std::find(stored.begin(), stored.end(), std::string(name)), stored.end());
    if (final) {
        EXPECT_EQ(stored.size(), levels.size());
    }
    std::printf("[ playthrough ] %s: won in %.1f s of game time, %d recruits left, %d shots, %d grenades\n",
                std::string(name).c_str(), double(taken), played.recruitsLeft, player.stats.shots,
                player.stats.grenades);

    // The same input without the player: the same game.
    EXPECT_EQ(replayed, played.fingerprint);
}

// A level's test: the level played through from the campaign map.
class LevelPlaythrough : public testing::Test {
public:
    explicit LevelPlaythrough(std::string_view level_) : level(level_) {}
    void TestBody() override { PlayCampaignLevel(level); }

private:
    std::string_view level;
};

// The level's name as a test name, which takes letters, digits and '_'
// alone: an apostrophe is dropped, anything else becomes '_'.
std::string TestName(std::string_view level)
{
    std::string name;
    for (const char c : level) {
        if (c == '\'') continue;
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        name.push_back(kept ? c : '_');
    }
    return name;
}

} // namespace

// One test Playthrough.<level> per level of the campaign map, in its order,
// made from the campaign's own list once the campaigns are built (their
// static initialisation may come after that of the test files): a level
// added to the campaign gets its test, and fails it while it has no plan.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const Campaign* campaign = FindCampaign("morlicet");
    if (campaign == nullptr) {
        std::fprintf(stderr, "No campaign \"morlicet\" to play through.\n");
        return 1;
    }
    std::set<std::string> names;
    for (const CampaignItem* item : Progress::LevelsForMap(*campaign)) {
        const std::string_view level = item->level;
        const std::string name = TestName(level);
        if (!names.insert(name).second) {
            std::fprintf(stderr, "Two levels of the campaign make the test name %s.\n", name.c_str());
            return 1;
        }
        testing::RegisterTest("Playthrough", name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                              [level]() -> testing::Test* { return new LevelPlaythrough(level); });
    }
    return RUN_ALL_TESTS();
}
