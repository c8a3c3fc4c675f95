// The front-end screens around a mission, driven through the frame loop's
// own frame (the screen's music, Escape by screen, the screen's frame) in
// real frames with synthetic key events, and read back from the window: the
// briefing before the first campaign mission, the abort prompt's N and Y,
// the mission end screen after a forced win or loss with what it writes to
// the progress store, and the campaign completed screen leading to the
// credits.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Common/Event.h"
#include "Common/Realtime.h"
#include "Data/Campaigns.h"
#include "Game/Camera.h"
#include "Game/Engine.h"
#include "Game/FrameLoop.h"
#include "Game/Game.h"
#include "Game/LevelDrawHarness.h"
#include "Game/LevelEntry.h"
#include "Game/Missions/AbortPrompt.h"
#include "Game/Missions/CampaignCompletedScreen.h"
#include "Game/Missions/CampaignProgress.h"
#include "Game/Missions/CampaignRoster.h"
#include "Game/Missions/CreditsScreen.h"
#include "Game/Missions/MissionEndScreen.h"
#include "Game/Missions/MissionObjectivesScreen.h"
#include "Game/Missions/Preferences.h"
#include "Game/Renderer.h"
#include "Generated/Slices.h"

namespace {

constexpr std::string_view mainCampaign = "morlicet";

Event KeyDown(KeyCode key, bool repeat = false)
{
    Event event;
    event.type = EventType::KeyDown;
    event.key = key;
    event.repeat = repeat;
    return event;
}

// Pixels of the rectangle that differ between two frames.
int Changed(const DrawStage& stage, const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, PixelRect r)
{
    int count = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
            if (!NearRgb(stage.at(a, x, y), stage.at(b, x, y), 3)) ++count;
    return count;
}

int Dark(const DrawStage& stage, const std::vector<uint8_t>& pixels, PixelRect r)
{
    int count = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
            if (IsDark(stage.at(pixels, x, y))) ++count;
    return count;
}

// The played game, the screens and the progress store as start-up leaves
// them, with the real atlas and fonts on the GPU; each test's frames go
// through StartScreenFrame and RunScreen as the program's do.
class FrontEndWindow : public testing::Test {
protected:
    ScratchFolder folder;
    LevelStage s;
    std::vector<std::vector<uint8_t>> shots;
    double base = 0.0;  // the real clock the frames count from
    const Campaign* campaign = FindCampaign(mainCampaign);

    void SetUp() override
    {
        ASSERT_NE(campaign, nullptr);
        ASSERT_NE(AtlasTexels(), nullptr);
        ASSERT_TRUE(engine.preferences.open(folder / "Progress.db"));
        campaignProgress.levels.clear();
        campaignRoster = CampaignRoster{};
        renderer.load();
        renderer.foldAnimations();
        engine.screen.update({800, 600}, 1.0f, {});
        credits.load();
        campaignCompleted.load();
        missionObjectives.load();
        Realtime::update();
        base = Realtime::now;
    }

    void TearDown() override
    {
        // The store lets go of the scratch file and writes nowhere.
        engine.preferences.database.open(":memory:");
        engine.preferences.database.usable = false;
        game.clear();
        campaignProgress.levels.clear();
        campaignRoster = CampaignRoster{};
        screen = ScreenState::Level;
        previous = ScreenState::MainMenu;
        currentItem = nullptr;
        swallowMouseUntilRelease = false;
        ResumeFromAbortPrompt(engine);
    }

    // Inside the first frame: the GPU side, the cameras and the DIN font.
    void Start()
    {
        s.init(renderer);
        engine.dinFont = CreateTextureFont(font_din50, BinFile("font_din.lz4"));
        engine.dinFont.renderer.init(sdf_shader_desc(sg_query_backend()), {2000});
        cameras = CameraSwitcher{};
        InitCameras();
    }

    void Stop()
    {
        engine.dinFont.destroy();
        engine.dinFont = TextureFont();
        s.destroy(renderer);
    }

    // One frame of the program at `seconds` after the start, with these
    // events; its picture is kept.
    void Frame(double seconds, std::vector<Event> events = {})
    {
        engine.input.events = std::move(events);
        const float now = static_cast<float>(base + seconds);
        StartScreenFrame(now);
        shots.push_back(s.stage.present([&] {
            RunScreen(now);
            s.sprites.render(s.stage.screen.size, Affine2(), 0);
            engine.dinFont.renderer.render(s.stage.screen.size, Affine2(), 0);
            s.comic.renderer.render(s.stage.screen.size, Affine2(), 0);
        }));
        engine.input.events.clear();
    }

    // Enters the campaign's map level as the campaign map does.
    void Enter(const CampaignItem* item)
    {
        const int index = FindLevel(item->level);
        ASSERT_GE(index, 0) << item->level;
        EnterLevel(index, item);
    }

    std::vector<std::string> StoredLevels() const
    {
        Preferences store;
        CampaignProgress progress;
        EXPECT_TRUE(store.open(folder / "Progress.db"));
        store.loadProgress(mainCampaign, progress);
        return progress.levels;
    }

    std::vector<RecruitIdentity> StoredRoster() const
    {
        Preferences store;
        CampaignRoster roster;
        IdentityDb identities;
        EXPECT_TRUE(store.open(folder / "Progress.db"));
        store.loadRoster(mainCampaign, roster, identities);
        return roster.identities;
    }

    // The campaign's first mission (the levels before it have no briefing)
    // and the map level after it.
    const CampaignItem* FirstMission(const CampaignItem** after = nullptr) const
    {
        const std::vector<const CampaignItem*> levels = Progress::LevelsForMap(*campaign);
        for (size_t i = 0; i + 1 < levels.size(); ++i) {
            if (!levels[i]->mission) continue;
            if (after) *after = levels[i + 1];
            return levels[i];
        }
        return nullptr;
    }
};

} // namespace

TEST_F(FrontEndWindow, BriefingThenAbortPromptAnswersNoThenYes)
{
    REQUIRE_DISPLAY();
    const CampaignItem* item = FirstMission();
    ASSERT_NE(item, nullptr);
    Vector2 box;  // the prompt's, measured while the font is there
    std::vector<std::function<void()>> script;
    script.push_back([&] {
        Start();
        Enter(item);
        Frame(0.0);  // the briefing
    });
    script.push_back([&] {
        EXPECT_EQ(screen, ScreenState::MissionObjectives);
        Frame(0.1, {KeyDown(KeyCode::LEFT_SHIFT), KeyDown(KeyCode::A, true)});  // neither starts it
        EXPECT_EQ(screen, ScreenState::MissionObjectives);
        game.clockStarted = true;
        Frame(0.2, {KeyDown(KeyCode::SPACE)});
        EXPECT_EQ(screen, ScreenState::Level);
        EXPECT_FALSE(game.clockStarted);
        EXPECT_TRUE(swallowMouseUntilRelease);
    });
    script.push_back([&] { Frame(0.3); });  // the level
    script.push_back([&] {
        Frame(0.4, {KeyDown(KeyCode::ESC)});  // the prompt over the frozen level
        EXPECT_EQ(screen, ScreenState::AbortPrompt);
        box = abortPrompt.prompt.size();
        EXPECT_TRUE(engine.mixer.paused);
        EXPECT_TRUE(engine.musicSubmix.paused);
        Frame(0.5, {KeyDown(KeyCode::Y, true)});  // a repeat is no answer
        EXPECT_EQ(screen, ScreenState::AbortPrompt);
    });
    script.push_back([&] {
        Frame(0.6, {KeyDown(KeyCode::N)});
        EXPECT_EQ(screen, ScreenState::Level);
        EXPECT_FALSE(engine.mixer.paused);
        EXPECT_FALSE(engine.musicSubmix.paused);
        Frame(0.7, {KeyDown(KeyCode::ESC)});
        EXPECT_EQ(screen, ScreenState::AbortPrompt);
        Frame(0.8, {KeyDown(KeyCode::Y)});
        EXPECT_EQ(screen, ScreenState::CampaignMap);
        EXPECT_FALSE(engine.mixer.paused);
        Stop();
    });
    RunDrawFrames(800, 600, script);
    ASSERT_EQ(shots.size(), 9u);

    // The briefing: its picture where no text is, the first level's title
    // in ink at the first line.
    const Slice& picture = Slices::legacy::mission_objectives_background_frame_0;
    int compared = 0, wrong = 0;
    for (int y = 20; y < 560; y += 37)
        for (int x = 10; x < 300; x += 29) {
            ++compared;
            if (!NearRgb(s.stage.at(shots[0], x, y), SamplePicture(picture, {x + 0.5f, y + 0.5f}), 6)) ++wrong;
        }
    EXPECT_GT(compared, 100);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(missionObjectives.lines.front(), "\"" + getLevelData(FindLevel(item->level)).title + "\"");
    EXPECT_GT(Dark(s.stage, shots[0], {323, 111, 520, 127}), 40);

    // The prompt and the key hints cover the middle; below them the level
    // stands as it was.
    const std::vector<uint8_t>& level = shots[3];
    const std::vector<uint8_t>& prompt = shots[4];
    ASSERT_GT(box.x, 100.0f);
    const int left = int((800 - box.x) / 2), top = int((600 - box.y) / 2.6f);
    EXPECT_GT(Changed(s.stage, level, prompt, {left + 2, top + 2, left + int(box.x) - 2, top + int(box.y) - 2}),
              int(box.x * box.y) / 2);
    EXPECT_EQ(Changed(s.stage, level, prompt, {0, 420, 800, 600}), 0);
    // The answered frames draw nothing over the level.
    EXPECT_EQ(GfxErrorsText(), "");
    EXPECT_TRUE(StoredLevels().empty());  // an aborted mission is not won
}

TEST_F(FrontEndWindow, WonMissionShowsItsResultRecordsItAndGoesOnToTheNextLevel)
{
    REQUIRE_DISPLAY();
    const CampaignItem* next = nullptr;
    const CampaignItem* item = FirstMission(&next);
    ASSERT_NE(item, nullptr);
    int recruits = 0;
    std::vector<std::function<void()>> script;
    script.push_back([&] {
        Start();
        Enter(item);
        Frame(0.0);
        Frame(0.1, {KeyDown(KeyCode::RETURN)});
        ASSERT_EQ(screen, ScreenState::Level);
    });
    script.push_back([&] {
        Frame(0.2);
        recruits = game.initialRecruitCount;
        game.setState(GameState::Completed);  // as the win trigger would
        base = game.stateTime;
        Frame(4.1);
        EXPECT_EQ(screen, ScreenState::Level);  // the player watches the win for 4.2 s
    });
    script.push_back([&] {
        Frame(4.21);
        EXPECT_EQ(screen, ScreenState::MissionEnd);
    });
    script.push_back([&] {
        Frame(4.3);  // the result over the frozen level
        Frame(4.55, {KeyDown(KeyCode::SPACE)});  // too early
        EXPECT_EQ(screen, ScreenState::MissionEnd);
    });
    script.push_back([&] {
        Frame(4.65, {KeyDown(KeyCode::SPACE)});
        EXPECT_EQ(screen, ScreenState::MissionObjectives);
        Stop();
    });
    RunDrawFrames(800, 600, script);
    ASSERT_EQ(shots.size(), 8u);

    const std::string title = getLevelData(FindLevel(item->level)).title;
    ASSERT_EQ(missionEnd.rows.size(), 9u);
    EXPECT_TRUE(missionEnd.success);
    EXPECT_EQ(missionEnd.rows[0].label, "MISSION COMPLETE");
    EXPECT_EQ(missionEnd.rows[1].label, "\"" + title + "\"");
    EXPECT_EQ(missionEnd.rows[3].value, std::to_string(recruits));
    EXPECT_EQ(missionEnd.rows[4].value, "0");
    EXPECT_EQ(missionEnd.rows[5].value, "0:00");  // no game time ran
    // The table over the level, the level around it unchanged.
    EXPECT_GT(Changed(s.stage, shots[4], shots[5], {300, 200, 500, 300}), 2000);
    EXPECT_EQ(Changed(s.stage, shots[4], shots[5], {0, 500, 800, 600}), 0);

    EXPECT_EQ(StoredLevels(), std::vector<std::string>{std::string(item->level)});
    const std::vector<RecruitIdentity> roster = StoredRoster();
    ASSERT_FALSE(roster.empty());
    for (const RecruitIdentity& recruit : roster) EXPECT_EQ(recruit.rank, RecruitRank::Sergeant) << recruit.name;
    // On to the next map level, with its briefing.
    EXPECT_EQ(currentItem, next);
    EXPECT_EQ(missionObjectives.lines.front(), "\"" + getLevelData(FindLevel(next->level)).title + "\"");
    EXPECT_EQ(GfxErrorsText(), "");
}

TEST_F(FrontEndWindow, LostMissionShowsItsResultAndStartsTheLevelAgain)
{
    REQUIRE_DISPLAY();
    const CampaignItem* item = FirstMission();
    ASSERT_NE(item, nullptr);
    int index = -1;
    std::vector<std::function<void()>> script;
    script.push_back([&] {
        Start();
        Enter(item);
        index = levelIndex;
        Frame(0.0, {KeyDown(KeyCode::F1)});
        ASSERT_EQ(screen, ScreenState::Level);
        game.setState(GameState::Failed);  // as the lose trigger would
        base = game.stateTime;
        Frame(1.4);
        EXPECT_EQ(screen, ScreenState::Level);
        Frame(1.51);
        EXPECT_EQ(screen, ScreenState::MissionEnd);
    });
    script.push_back([&] {
        Frame(1.6);
        Frame(2.5, {KeyDown(KeyCode::X)});
        EXPECT_EQ(screen, ScreenState::Level);
        Stop();
    });
    RunDrawFrames(800, 600, script);

    EXPECT_FALSE(missionEnd.success);
    EXPECT_EQ(missionEnd.rows[0].label, "MISSION FAILED");
    EXPECT_EQ(missionEnd.rows[7].label, "Press any key to try again");
    EXPECT_EQ(levelIndex, index);
    EXPECT_EQ(game.state, GameState::Playing);
    EXPECT_FALSE(game.clockStarted);
    EXPECT_TRUE(StoredLevels().empty());
    const std::vector<RecruitIdentity> roster = StoredRoster();
    ASSERT_FALSE(roster.empty());
    for (const RecruitIdentity& recruit : roster) EXPECT_EQ(recruit.rank, RecruitRank::Private) << recruit.name;
    EXPECT_EQ(GfxErrorsText(), "");
}

TEST_F(FrontEndWindow, FinalLevelLeadsToTheCampaignCompletedPictureAndTheCredits)
{
    REQUIRE_DISPLAY();
    const CampaignItem* last = Progress::FinalLevel(*campaign);
    ASSERT_NE(last, nullptr);
    std::vector<uint8_t> early, late, opening, scrolled, lines, repeated;
    std::vector<std::function<void()>> script;
    script.push_back([&] {
        Start();
        Enter(last);
        if (screen == ScreenState::MissionObjectives) Frame(0.0, {KeyDown(KeyCode::SPACE)});
        ASSERT_EQ(screen, ScreenState::Level);
        game.setState(GameState::Completed);
        base = game.stateTime;
        Frame(4.21);
        ASSERT_EQ(screen, ScreenState::CampaignCompleted);
    });
    script.push_back([&] {
        Frame(5.0);
        early = shots.back();
        Frame(5.1, {KeyDown(KeyCode::SPACE)});  // keys count only after 3 s
        EXPECT_EQ(screen, ScreenState::CampaignCompleted);
    });
    script.push_back([&] {
        Frame(7.3);
        late = shots.back();
        Frame(7.4, {KeyDown(KeyCode::SPACE)});
        EXPECT_EQ(screen, ScreenState::Credits);
    });
    script.push_back([&] {
        Frame(7.4);
        opening = shots.back();
    });
    script.push_back([&] {
        Frame(17.4);
        scrolled = shots.back();
    });
    script.push_back([&] {
        Frame(37.4);  // 780 units up: the credit lines under the picture
        lines = shots.back();
    });
    script.push_back([&] {
        Frame(17.4 + 1650.0 / 26.0);  // one period after the ten seconds
        repeated = shots.back();
    });
    script.push_back([&] {
        Frame(90.0, {KeyDown(KeyCode::Q)});
        EXPECT_EQ(screen, ScreenState::MainMenu);
        Stop();
    });
    RunDrawFrames(800, 600, script);
    ASSERT_FALSE(scrolled.empty());
    const std::vector<std::string> stored = StoredLevels();
    EXPECT_NE(std::find(stored.begin(), stored.end(), std::string(last->level)), stored.end());

    // The picture centred across at 1/2.6 of the height, on black.
    const Slice& picture = Slices::legacy::results_end_frame_0;
    const float left = 400.0f - float(picture.width) / 2.0f, top = 600.0f / 2.6f - float(picture.height) / 2.0f;
    EXPECT_TRUE(IsDark(s.stage.at(early, 2, 2)));
    EXPECT_TRUE(IsDark(s.stage.at(early, 797, 597)));
    int compared = 0, wrong = 0;
    for (int y = int(top) + 4; y < int(top) + picture.height - 4; y += 11)
        for (int x = int(left) + 4; x < int(left) + picture.width - 4; x += 13) {
            ++compared;
            if (!NearRgb(s.stage.at(early, x, y), SamplePicture(picture, {x + 0.5f - left, y + 0.5f - top}), 6))
                ++wrong;
        }
    EXPECT_GT(compared, 50);
    EXPECT_EQ(wrong, 0);
    // After 3 s the continue prompt shows at the bottom, nothing else moves.
    EXPECT_GT(Changed(s.stage, early, late, {0, 520, 800, 600}), 500);
    EXPECT_EQ(Changed(s.stage, early, late, {0, 0, 800, 500}), 0);

    // The credits open all black, their picture entering from below; ten
    // seconds later its top is 260 units up.
    EXPECT_EQ(Dark(s.stage, opening, {0, 0, 800, 600}), 800 * 600);
    const Slice& creditsPicture = Slices::legacy::credits_frame_0;
    const float creditsLeft = (800.0f - float(creditsPicture.width)) / 2.0f;
    compared = 0;
    wrong = 0;
    for (int y = 344; y < 600; y += 9)
        for (int x = int(creditsLeft) + 4; x < int(creditsLeft) + creditsPicture.width - 4; x += 17) {
            ++compared;
            const Rgba want = SamplePicture(creditsPicture, {x + 0.5f - creditsLeft, y + 0.5f - 340.0f});
            if (!NearRgb(s.stage.at(scrolled, x, y), want, 6)) ++wrong;
        }
    EXPECT_GT(compared, 50);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(Dark(s.stage, scrolled, {0, 0, 800, 330}), 800 * 330);
    // Thirty seconds on, the picture's bottom is at 300 and the credit lines
    // follow, centred; a period later it all starts again.
    const PixelRect ink = InkBounds(s.stage, lines, {0, 305, 800, 600});
    EXPECT_GT(ink.y1 - ink.y0, 100) << ink;
    EXPECT_NEAR((ink.x0 + ink.x1) / 2.0, 400.0, 40.0) << ink;
    EXPECT_LT(Changed(s.stage, scrolled, repeated, {0, 0, 800, 600}), 800 * 600 / 100);
    EXPECT_EQ(GfxErrorsText(), "");
}
