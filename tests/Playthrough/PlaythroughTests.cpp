// The campaign played level by level as a player plays it: from the
// campaign map with the levels before it won, through the scene that opens
// it and its briefing, to its win and the mission end screen, by the keys,
// the pointer and the mouse buttons alone. Each run is played again from
// its recorded input with no player looking: the same end shows that the
// player only ever gave input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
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
    ASSERT_NE(plan, nullptr) << name;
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

} // namespace

// The campaign's levels in its order.
TEST(Playthrough, grass_tutorial) { PlayCampaignLevel("grass-tutorial"); }
TEST(Playthrough, grass_positive_contact) { PlayCampaignLevel("grass-positive-contact"); }
TEST(Playthrough, grass_join_the_army) { PlayCampaignLevel("grass-join-the-army"); }
TEST(Playthrough, grass_sure_shot) { PlayCampaignLevel("grass-sure-shot"); }
TEST(Playthrough, grass_2_02) { PlayCampaignLevel("grass-2-02"); }
TEST(Playthrough, grass_first_day_in_the_mines) { PlayCampaignLevel("grass-first-day-in-the-mines"); }
TEST(Playthrough, grass_one_more_mission) { PlayCampaignLevel("grass-one-more-mission"); }
TEST(Playthrough, grass_pit_stop_boys) { PlayCampaignLevel("grass-pit-stop-boys"); }
TEST(Playthrough, grass_2_01) { PlayCampaignLevel("grass-2-01"); }
TEST(Playthrough, grass_cars_that_go_boom) { PlayCampaignLevel("grass-cars-that-go-boom"); }
TEST(Playthrough, snow_found_my_rosebud) { PlayCampaignLevel("snow-found-my-rosebud"); }
TEST(Playthrough, snow_accept_my_sacrifice) { PlayCampaignLevel("snow-accept-my-sacrifice"); }
TEST(Playthrough, snow_gunz_yo) { PlayCampaignLevel("snow-gunz-yo"); }
TEST(Playthrough, grass_walk_this_way) { PlayCampaignLevel("grass-walk-this-way"); }
TEST(Playthrough, grass_2_03) { PlayCampaignLevel("grass-2-03"); }
TEST(Playthrough, grass_2_06) { PlayCampaignLevel("grass-2-06"); }
TEST(Playthrough, grass_2_25) { PlayCampaignLevel("grass-2-25"); }
TEST(Playthrough, grass_2_22) { PlayCampaignLevel("grass-2-22"); }
TEST(Playthrough, grass_stayin_alive) { PlayCampaignLevel("grass-stayin'-alive"); }
TEST(Playthrough, grass_2_24) { PlayCampaignLevel("grass-2-24"); }
TEST(Playthrough, snow_if_i_should_fall_behind) { PlayCampaignLevel("snow-if-i-should-fall-behind"); }
TEST(Playthrough, snow_little_creatures) { PlayCampaignLevel("snow-little-creatures"); }
TEST(Playthrough, snow_against_robots) { PlayCampaignLevel("snow-against-robots"); }
TEST(Playthrough, grass_lay_my_burden_down) { PlayCampaignLevel("grass-lay-my-burden-down"); }
TEST(Playthrough, grass_2_04) { PlayCampaignLevel("grass-2-04"); }
TEST(Playthrough, grass_batalla_grande) { PlayCampaignLevel("grass-batalla-grande"); }
TEST(Playthrough, grass_2_07) { PlayCampaignLevel("grass-2-07"); }
TEST(Playthrough, grass_2_10) { PlayCampaignLevel("grass-2-10"); }
TEST(Playthrough, grass_2_11) { PlayCampaignLevel("grass-2-11"); }
TEST(Playthrough, grass_hold_on_to_your_genre) { PlayCampaignLevel("grass-hold-on-to-your-genre"); }
TEST(Playthrough, grass_2_12) { PlayCampaignLevel("grass-2-12"); }
TEST(Playthrough, grass_2_13) { PlayCampaignLevel("grass-2-13"); }
TEST(Playthrough, grass_2_08) { PlayCampaignLevel("grass-2-08"); }
TEST(Playthrough, grass_2_15) { PlayCampaignLevel("grass-2-15"); }
TEST(Playthrough, sand_we_ate_sand) { PlayCampaignLevel("sand-we-ate-sand"); }
TEST(Playthrough, sand_its_tricky) { PlayCampaignLevel("sand-it's-tricky"); }
TEST(Playthrough, sand_boom_boom) { PlayCampaignLevel("sand-boom-boom"); }
TEST(Playthrough, sand_desert_skies) { PlayCampaignLevel("sand-desert-skies"); }
TEST(Playthrough, sand_dead_road) { PlayCampaignLevel("sand-dead-road"); }
TEST(Playthrough, sand_triple_trouble) { PlayCampaignLevel("sand-triple-trouble"); }
TEST(Playthrough, grass_2_16) { PlayCampaignLevel("grass-2-16"); }
TEST(Playthrough, grass_2_17) { PlayCampaignLevel("grass-2-17"); }
TEST(Playthrough, grass_new_shepherd_in_town) { PlayCampaignLevel("grass-new-shepherd-in-town"); }
TEST(Playthrough, grass_2_05) { PlayCampaignLevel("grass-2-05"); }
TEST(Playthrough, grass_2_19) { PlayCampaignLevel("grass-2-19"); }
TEST(Playthrough, grass_2_21) { PlayCampaignLevel("grass-2-21"); }
TEST(Playthrough, grass_2_14) { PlayCampaignLevel("grass-2-14"); }
TEST(Playthrough, grass_on_a_gravel_road) { PlayCampaignLevel("grass-on-a-gravel-road"); }
TEST(Playthrough, grass_2_18) { PlayCampaignLevel("grass-2-18"); }
TEST(Playthrough, grass_2_23) { PlayCampaignLevel("grass-2-23"); }
TEST(Playthrough, grass_2_20) { PlayCampaignLevel("grass-2-20"); }
TEST(Playthrough, grass_2_09) { PlayCampaignLevel("grass-2-09"); }
TEST(Playthrough, grass_take_me_to_your_leader_) { PlayCampaignLevel("grass-take-me-to-your-leader-"); }
