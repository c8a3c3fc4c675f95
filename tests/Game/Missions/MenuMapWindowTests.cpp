// The front end in a real window, driven as the program's frame drives it
// (music, Escape, the screen's frame, the sprite and text passes) with
// synthetic pointer and key events, and read back from the window: the main
// menu over the live menu level, Play to the campaign map with its markers
// by progress and the hovered level's title, the close button back, a
// marker to the mission's briefing, the level, a win forced as the win
// trigger would, the mission's result recorded in the progress store, back
// to the map with the level finished, the credits, and Quit ending the
// program.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Common/GuiEvents.h"
#include "Common/Realtime.h"
#include "Common/ScratchFolder.h"
#include "Data/Campaigns.h"
#include "Game/Camera.h"
#include "Game/Engine.h"
#include "Game/FrameLoop.h"
#include "Game/Game.h"
#include "Game/LevelEntry.h"
#include "Game/Missions/CampaignMapScreen.h"
#include "Game/Missions/CampaignCompletedScreen.h"
#include "Game/Missions/CampaignProgress.h"
#include "Game/Missions/CreditsScreen.h"
#include "Game/Missions/MainMenu.h"
#include "Game/Missions/MissionEndScreen.h"
#include "Game/Missions/MissionObjectivesScreen.h"
#include "Game/Missions/Preferences.h"
#include "Game/Missions/MenuBackground.h"
#include "Game/LevelDrawHarness.h"
#include "GameSoundFixture.h"
#include "Support/KeepGlobal.h"
#include "Generated/AssetSounds.h"
#include "Generated/Slices.h"

using namespace gui_events;
namespace fs = std::filesystem;

namespace {

namespace L = Slices::legacy;
constexpr Vector2 View = {800, 600};

// The expected colour at a window pixel of a picture drawn with its
// untrimmed corner at `corner` and scaled by `scale`, where the picture is
// opaque around that point; nothing where it is not.
std::optional<Rgba> OpaquePictureAt(const Slice& slice, Vector2 corner, Vector2 scale, int x, int y)
{
    const Vector2 at = {(float(x) + 0.5f - corner.x) / scale.x, (float(y) + 0.5f - corner.y) / scale.y};
    const float u = at.x - float(slice.trimX);
    const float v = at.y - float(slice.trimY);
    if (u < 1.0f || v < 1.0f || u > float(slice.trimmedWidth) - 1.0f || v > float(slice.trimmedHeight) - 1.0f) return {};
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i)
            if (AtlasTexel(slice.layer, slice.atlasX + int(u) + i, slice.atlasY + int(v) + j).a != 255) return {};
    return SamplePicture(slice, at);
}

struct Match {
    int compared = 0;
    int matched = 0;
};

bool Inside(Box b, int x, int y)
{
    return float(x) >= b.x && float(x) < b.x + b.w && float(y) >= b.y && float(y) < b.y + b.h;
}

// The whole front end over one start: the atlas and fonts on the GPU, the
// submix tree over an in-memory bank, a progress store of its own.
class FrontEnd {
public:
    DrawStage stage;
    GameSoundBank bank;
    ScratchFolder scratch;  // a folder of this run's own, so that runs side by side never share a store
    fs::path store = scratch / "progress.db";
    std::vector<uint8_t> pixels;  // the last frame's
    int frames = 0;
    double skew = 0.0;  // seconds the frames' clock runs ahead of the real one
    // While set, the frames' clock reads this instead of the real one, so
    // that a step timing a few seconds does not depend on how long a frame
    // takes on a loaded machine.
    std::optional<double> stoodAt;
    // The run has seen no mouse move when it starts.
    KeepGlobal<bool> noMouseMoveYet{CameraTargetTrack::mouseMoveSeen, false};

    void standClockAt(double t) { stoodAt = t; }
    // The real clock again, going on from where the frames' clock stood.
    void runClock()
    {
        Realtime::update();
        skew = *stoodAt - Realtime::now;
        stoodAt.reset();
    }

    void start(const std::vector<std::string>& finished)
    {
        stage.init();
        InitSprites(engine.sprites, LoadTextureArrayFromFile(BinFile("textures.lz4"), {AtlasSide, AtlasSide}, AtlasLayers),
                    {AtlasSide, AtlasSide}, AtlasLayers, 10000);
        engine.comicFont = CreateTextureFont(font_comic50, BinFile("font_comic.lz4"));
        engine.comicFont.renderer.init(sdf_shader_desc(sg_query_backend()), {2000});
        engine.dinFont = CreateTextureFont(font_din50, BinFile("font_din.lz4"));
        engine.dinFont.renderer.init(sdf_shader_desc(sg_query_backend()), {2000});
        renderer.load();
        renderer.foldAnimations();
        renderer.sprites = &engine.sprites;
        renderer.comicFont = &engine.comicFont;
        engine.screen = stage.screen;
        engine.soundBank = &bank.bank;
        SetUpSubmixTree(engine, true);

        // Start-up's part: the screens, the progress, the first level
        // loaded behind the main menu.
        fs::remove(store);
        ASSERT_TRUE(engine.preferences.open(store));
        campaignMap.load();
        mainMenu.load();
        credits.load();
        campaignCompleted.load();
        missionObjectives.load();
        const Campaign* campaign = FindCampaign("morlicet");
        ASSERT_NE(campaign, nullptr);
        campaignProgress.levels.clear();
        for (const std::string& name : finished) {
            campaignProgress.finishLevel(name);
            engine.preferences.finishLevel("morlicet", name);
        }
        campaignMap.update(*campaign, campaignProgress);
        InitCameras();
        levelIndex = FindLevel("grass-2-01");
        level = getLevelData(levelIndex);
        LoadCurrentLevel();
        screen = ScreenState::MainMenu;
    }

    // One frame as the program runs it, with these events.
    void frame(std::vector<Event> events = {})
    {
        ++frames;
        Input& input = engine.input;
        input.events = std::move(events);
        for (const Event& e : input.events) {
            if (e.type == EventType::MouseMove || e.type == EventType::MouseDown || e.type == EventType::MouseUp)
                input.mouse = e.position;
            if (e.type == EventType::MouseDown) input.mouseButtons = input.mouseButtons | MouseButtons::Left;
            if (e.type == EventType::MouseUp) input.mouseButtons = MouseButtons::None;
        }
        Realtime::update();
        const auto now = static_cast<float>(stoodAt.value_or(Realtime::now + skew));
        engine.sprites.current = 0;
        engine.mixer.recycleFinishedSounds();
        StartScreenFrame(now);
        pixels = stage.present([&] {
            RunScreen(now);
            engine.sprites.render(View, Affine2(), 0);
            engine.dinFont.renderer.render(View, Affine2(), 0);
            engine.comicFont.renderer.render(View, Affine2(), 0);
        });
        input.events.clear();
    }

    // A click at a point: the pointer moves there, presses and releases.
    void click(Vector2 p) { frame({Move(p.x, p.y), Down(p.x, p.y), Up(p.x, p.y)}); }
    void hover(Vector2 p) { frame({Move(p.x, p.y)}); }

    // How many opaque points of the picture, on a grid over its drawn
    // rectangle (less the excluded boxes), the window shows.
    Match picture(const Slice& slice, Vector2 corner, Vector2 scale, const std::vector<Box>& excluded = {}) const
    {
        Match m;
        const int x1 = int(corner.x + float(slice.width) * scale.x);
        const int y1 = int(corner.y + float(slice.height) * scale.y);
        const int step = std::max(1, std::min(x1 - int(corner.x), y1 - int(corner.y)) / 30);
        for (int y = std::max(0, int(corner.y)); y < std::min(y1, int(View.y)); y += step)
            for (int x = std::max(0, int(corner.x)); x < std::min(x1, int(View.x)); x += step) {
                bool skip = false;
                for (const Box& b : excluded) skip = skip || Inside(b, x, y);
                if (skip) continue;
                const std::optional<Rgba> want = OpaquePictureAt(slice, corner, scale, x, y);
                if (!want) continue;
                ++m.compared;
                m.matched += NearRgb(stage.at(pixels, x, y), *want, 6) ? 1 : 0;
            }
        return m;
    }

    void stop()
    {
        engine.music.stop();
        for (AudioSubmix* s : {&engine.uiSubmix, &engine.musicSubmix, &engine.gameSubmix}) s->stopAllSounds();
        SetGameSoundSubmix(nullptr);
        UISound::setSubmix(nullptr);
        engine.soundBank = &::soundBank;
        for (AudioSubmix* s : {static_cast<AudioSubmix*>(&engine.mixer), &engine.uiSubmix, &engine.musicSubmix,
                               &engine.gameSubmix})
            s->bank = nullptr;
        renderer.sprites = nullptr;
        renderer.comicFont = nullptr;
        engine.sprites.destroy();
        engine.comicFont.destroy();
        engine.dinFont.destroy();
        // The store lets go of the file and writes nowhere.
        engine.preferences.database.open(":memory:");
        engine.preferences.database.usable = false;
        stage.back.destroy();
        fs::remove(store);
    }
};

::testing::AssertionResult Shows(const Match& m, const char* what)
{
    if (m.compared < 20) return ::testing::AssertionFailure() << what << ": only " << m.compared << " points compared";
    if (m.matched * 10 < m.compared * 9)
        return ::testing::AssertionFailure() << what << ": " << m.matched << " of " << m.compared << " points match";
    return ::testing::AssertionSuccess();
}

unsigned Playing(const AudioSubmix& submix, int32_t identifier)
{
    const uint32_t index = submix.bank->lookup(static_cast<uint32_t>(identifier));
    unsigned n = 0;
    for (const AudioSubmix::Channel& c : submix.voices) n += c.generation != 0 && c.sound == index ? 1 : 0;
    return n;
}

// The rectangle a marker's picture of frame k covers, with room for any
// other frame, in window units on the 800 x 600 screen.
Box MarkerArea(const CampaignMapScreen& map, int i)
{
    const Vector2 c = map.controlPoints[size_t(i) + 2];
    const float m = map.markerScale;
    return {c.x - 40.0f * m, c.y - 60.0f * m, 86.0f * m + 4.0f * m, 93.0f * m};
}

} // namespace

TEST(MenuMapWindow, FromTheMenuThroughAWonMissionBackToTheMapAndQuit)
{
    REQUIRE_DISPLAY();
    ASSERT_NE(AtlasTexels(), nullptr);
    FrontEnd fe;
    const Campaign* campaign = FindCampaign("morlicet");
    ASSERT_NE(campaign, nullptr);
    const std::vector<const CampaignItem*> mapLevels = Progress::LevelsForMap(*campaign);
    bool quitEndedTheRun = false;

    std::vector<std::function<void()>> script;
    script.push_back([&] {
        fe.start({std::string(mapLevels[0]->level), std::string(mapLevels[1]->level)});
        fe.hover({400, 500});
    });
    script.push_back([&] {
        SCOPED_TRACE("the main menu over the menu level");
        fe.hover({400, 500});
        EXPECT_EQ(screen, ScreenState::MainMenu);
        EXPECT_TRUE(menuBackground.loaded);
        EXPECT_EQ(engine.music.current.track.sound, Assets::Sound::music_theme);
        EXPECT_TRUE(engine.music.current.track.loop);
        EXPECT_TRUE(engine.musicSubmix.valid(engine.music.current.voice));
        // The title banner "MORLICET" and the three rows' pictures "PLAY",
        // "CREDITS" and "QUIT", none hovered.
        EXPECT_TRUE(Shows(fe.picture(L::mainmenu02_title_frame_0, {0, 0}, {1.5625f, 1.5625f}), "title"));
        EXPECT_TRUE(Shows(fe.picture(L::playmenu_play_frame_0, {275, 142}, {1.5625f, 59.0f / 38.0f}), "play"));
        EXPECT_TRUE(Shows(fe.picture(L::mainmenu02_credits_frame_0, {301.5625f, 201}, {1.5625f, 59.0f / 38.0f}),
                          "credits"));
        EXPECT_TRUE(Shows(fe.picture(L::mainmenu02_quit_frame_0, {301.5625f, 260}, {1.5625f, 59.0f / 38.0f}), "quit"));
        // Below the rows the level shows through the translucent veil: what
        // is left of a pixel once the ground's share is taken off is the
        // veil's own, the same everywhere.
        const Slice& veil = L::mainmenu02_padding_frame_0;
        const Color v = AtlasTexel(veil.layer, veil.atlasX + 8, veil.atlasY + 8);
        ASSERT_GT(v.a, 0);
        ASSERT_LT(v.a, 255);
        const float through = 1.0f - float(v.a) / 255.0f;
        const Vector2 view = menuBackground.camera.projectedPosition;
        std::vector<std::array<float, 3>> rest;
        for (int y = 330; y < 600; y += 23)
            for (int x = 7; x < 800; x += 29) {
                const Vector2 world = view + Vector2{float(x) + 0.5f, float(y) + 0.5f};
                if (!AwayFromTileEdges(menuBackground.game.tilemap, world)) continue;
                const Rgba ground = GroundAt(menuBackground.game.tilemap, world);
                const Rgba got = fe.stage.at(fe.pixels, x, y);
                rest.push_back({float(got.r) - float(ground.r) * through, float(got.g) - float(ground.g) * through,
                                float(got.b) - float(ground.b) * through});
            }
        ASSERT_GT(rest.size(), 100u);
        std::array<float, 3> median{};
        for (size_t c = 0; c < 3; ++c) {
            std::vector<float> channel;
            for (const auto& r : rest) channel.push_back(r[c]);
            std::nth_element(channel.begin(), channel.begin() + long(channel.size() / 2), channel.end());
            median[c] = channel[channel.size() / 2];
        }
        size_t matched = 0;
        for (const auto& r : rest)
            matched += std::fabs(r[0] - median[0]) <= 6 && std::fabs(r[1] - median[1]) <= 6
                    && std::fabs(r[2] - median[2]) <= 6;
        // Trees, sheep, houses, the road's lines and the clouds' shadows
        // cover some of it.
        EXPECT_GT(matched * 10, rest.size() * 4) << matched << " of " << rest.size();
        // The veil darkens: its own share is below the ground's.
        EXPECT_LT(median[1], 60.0f);
    });
    script.push_back([&] {
        SCOPED_TRACE("hovering the credits row");
        fe.hover({400, 230});
        EXPECT_EQ(mainMenu.hovered, 1);
        EXPECT_EQ(Playing(engine.uiSubmix, Assets::Sound::MenuBlip), 1u);
        EXPECT_TRUE(Shows(fe.picture(L::mainmenu02_credits_frame_1, {301.5625f, 201}, {1.5625f, 59.0f / 38.0f}),
                          "hovered credits"));
    });
    script.push_back([&] {
        fe.click({400, 170});  // Play
        EXPECT_EQ(screen, ScreenState::CampaignMap);
        EXPECT_EQ(Playing(engine.uiSubmix, Assets::Sound::MenuClick), 1u);
    });
    script.push_back([&] {
        SCOPED_TRACE("the campaign map by the progress");
        fe.hover({400, 590});
        ASSERT_EQ(screen, ScreenState::CampaignMap);
        const CampaignMapScreen& map = campaignMap;
        ASSERT_EQ(map.states.size(), 53u);
        EXPECT_EQ(map.states[0], CampaignMapScreen::State::Finished);
        EXPECT_EQ(map.states[1], CampaignMapScreen::State::Finished);
        EXPECT_EQ(map.states[2], CampaignMapScreen::State::Next);
        EXPECT_EQ(map.states[3], CampaignMapScreen::State::Locked);
        EXPECT_EQ(map.currentLevelName(), mapLevels[2]->level);
        EXPECT_TRUE(mapCaption.lines.empty());

        // The painted map wherever no marker, overlay or button lies on it.
        std::vector<Box> onTop = {{585, 189, 256, 128}, map.closeBox(View)};
        for (int i = 0; i < int(map.states.size()); ++i) onTop.push_back(MarkerArea(map, i));
        EXPECT_TRUE(Shows(fe.picture(L::map_frame_0, {0, 0}, {1, 1}, onTop), "map"));
        // The first level's marker shows the finished flag, the last one the
        // locked marker; the markers after them are left out.
        const auto markerPicture = [&](int i, int frame) {
            std::vector<Box> later;
            for (int j = i + 1; j < int(map.states.size()); ++j) later.push_back(MarkerArea(map, j));
            const Vector2 c = map.controlPoints[size_t(i) + 2];
            const float m = map.markerScale;
            return fe.picture(*map.markerFrames[size_t(frame)], c + CampaignMapScreen::LevelHotspot[size_t(frame)] * m,
                              {m, m}, later);
        };
        EXPECT_TRUE(Shows(markerPicture(0, 3), "finished marker"));
        EXPECT_TRUE(Shows(markerPicture(52, 0), "locked marker"));
        EXPECT_TRUE(Shows(fe.picture(L::map_close_frame_0, {779, 11}, {1, 0.8f}), "close button"));
    });
    const auto markerCentre = [&](int i) {
        const Box b = campaignMap.markerBox(View, i);
        return Vector2{b.x + b.w * 0.45f, b.y + b.h * 0.5f};
    };
    script.push_back([&] {
        SCOPED_TRACE("the title of a finished level under the pointer");
        fe.hover(markerCentre(1));
        ASSERT_EQ(campaignMap.markerAt(View, engine.input.mouse), 1);
        ASSERT_EQ(mapCaption.lines.size(), 1u);
        EXPECT_EQ(mapCaption.lines[0], "Positive contact");
        // Drawn in its box at the bottom of the screen, over the map.
        const Vector2 size = mapCaption.size();
        const Vector2 corner = {(800 - size.x) / 2, 600 - 24 - size.y};
        int inBox = 0, mapInBox = 0;
        for (int y = int(corner.y) + 1; y < int(corner.y + size.y) - 1; y += 2)
            for (int x = int(corner.x) + 1; x < int(corner.x + size.x) - 1; x += 2) {
                const std::optional<Rgba> map = OpaquePictureAt(L::map_frame_0, {0, 0}, {1, 1}, x, y);
                if (!map) continue;
                ++inBox;
                mapInBox += NearRgb(fe.stage.at(fe.pixels, x, y), *map, 6) ? 1 : 0;
            }
        EXPECT_GT(inBox, 20);
        EXPECT_LT(mapInBox * 10, inBox) << mapInBox << " of " << inBox << " show the map";
    });
    script.push_back([&] {
        fe.hover(markerCentre(2));
        ASSERT_EQ(mapCaption.lines.size(), 1u);
        EXPECT_EQ(mapCaption.lines[0], "Join the army");
        fe.hover(markerCentre(40));  // locked: no title
        EXPECT_TRUE(mapCaption.lines.empty());
    });
    script.push_back([&] {
        SCOPED_TRACE("the close button");
        fe.hover({790, 20});
        EXPECT_TRUE(campaignMap.closeHovered);
        EXPECT_TRUE(Shows(fe.picture(L::map_close_frame_1, {779, 11}, {1, 0.8f}), "hovered close button"));
        fe.click({790, 20});
        EXPECT_EQ(screen, ScreenState::MainMenu);
        EXPECT_EQ(mainMenu.lastHovered, -1);
    });
    script.push_back([&] {
        fe.hover({400, 500});
        EXPECT_TRUE(Shows(fe.picture(L::playmenu_play_frame_0, {275, 142}, {1.5625f, 59.0f / 38.0f}), "menu again"));
        fe.click({400, 170});
        ASSERT_EQ(screen, ScreenState::CampaignMap);
    });
    script.push_back([&] {
        SCOPED_TRACE("the next level's marker enters its mission");
        fe.click(markerCentre(2));
        EXPECT_EQ(screen, ScreenState::MissionObjectives);
        EXPECT_EQ(currentItem, mapLevels[2]);
        EXPECT_EQ(level.fileName, std::string(mapLevels[2]->level) + ".xml");
        EXPECT_TRUE(swallowMouseUntilRelease);
    });
    const std::string title = "Join the army";
    script.push_back([&] {
        SCOPED_TRACE("the briefing, then the level");
        fe.frame();
        EXPECT_EQ(screen, ScreenState::MissionObjectives);
        EXPECT_EQ(engine.music.pending.track.sound, Assets::Sound::music_predmisi);
        ASSERT_FALSE(missionObjectives.lines.empty());
        EXPECT_EQ(missionObjectives.lines.front(), "\"" + title + "\"");
        fe.frame({Key(KeyCode::SPACE)});
        EXPECT_EQ(screen, ScreenState::Level);
    });
    script.push_back([&] {
        fe.frame();
        EXPECT_EQ(screen, ScreenState::Level);
        EXPECT_EQ(game.state, GameState::Playing);
        game.setState(GameState::Completed);  // as the level's win trigger would
        fe.standClockAt(game.stateTime + 4.1);
        fe.frame();
        EXPECT_EQ(screen, ScreenState::Level);  // the win shows for 4.2 s first
        fe.standClockAt(game.stateTime + 4.3);
        fe.frame();
        EXPECT_EQ(screen, ScreenState::MissionEnd);
        fe.runClock();
    });
    script.push_back([&] {
        SCOPED_TRACE("the mission's result, recorded");
        fe.frame();
        EXPECT_TRUE(missionEnd.success);
        ASSERT_FALSE(missionEnd.rows.empty());
        EXPECT_EQ(missionEnd.rows[0].label, "MISSION COMPLETE");
        EXPECT_EQ(engine.music.pending.track.sound, Assets::Sound::music_misevyhrana);
        Preferences stored;
        ASSERT_TRUE(stored.open(fe.store));
        CampaignProgress progress;
        stored.loadProgress("morlicet", progress);
        std::sort(progress.levels.begin(), progress.levels.end());
        std::vector<std::string> won = {std::string(mapLevels[0]->level), std::string(mapLevels[1]->level),
                                        std::string(mapLevels[2]->level)};
        std::sort(won.begin(), won.end());
        EXPECT_EQ(progress.levels, won);
        EXPECT_EQ(campaignMap.states[2], CampaignMapScreen::State::Finished);
        EXPECT_EQ(campaignMap.states[3], CampaignMapScreen::State::Next);
        EXPECT_EQ(campaignMap.currentLevelName(), mapLevels[3]->level);
        fe.frame({Key(KeyCode::ESC)});  // back to the map
        EXPECT_EQ(screen, ScreenState::CampaignMap);
    });
    script.push_back([&] {
        SCOPED_TRACE("the map with the won level finished");
        fe.hover(markerCentre(2));
        ASSERT_EQ(screen, ScreenState::CampaignMap);
        EXPECT_EQ(engine.music.pending.track.sound, Assets::Sound::music_theme);
        ASSERT_EQ(mapCaption.lines.size(), 1u);
        EXPECT_EQ(mapCaption.lines[0], title);
        fe.hover({400, 590});
        std::vector<Box> later;
        for (int j = 3; j < int(campaignMap.states.size()); ++j) later.push_back(MarkerArea(campaignMap, j));
        const Vector2 c = campaignMap.controlPoints[4];
        const float m = campaignMap.markerScale;
        EXPECT_TRUE(Shows(fe.picture(L::map_level_frame_3, c + CampaignMapScreen::LevelHotspot[3] * m, {m, m}, later),
                          "the won level's marker"));
        fe.frame({Key(KeyCode::ESC)});  // and the map's Escape to the menu
        EXPECT_EQ(screen, ScreenState::MainMenu);
    });
    script.push_back([&] {
        SCOPED_TRACE("the credits and back");
        fe.hover({400, 500});
        fe.click({400, 230});
        EXPECT_EQ(screen, ScreenState::Credits);
        fe.frame();
        fe.frame({Key(KeyCode::SPACE)});
        EXPECT_EQ(screen, ScreenState::MainMenu);
        EXPECT_EQ(mainMenu.lastHovered, -1);
    });
    script.push_back([&] {
        fe.hover({400, 500});
        quitEndedTheRun = true;
        fe.click({400, 290});  // Quit: no frame runs after this one
    });
    script.push_back([&] { quitEndedTheRun = false; });

    EXPECT_EQ(RunFramesInWindow(800, 600, script, [&] { fe.stop(); }), script.size() - 1);  // the last step never ran
    EXPECT_TRUE(quitEndedTheRun);
}

// A loading frame draws an empty sprite with each pipeline the first
// screen draws with, while the atlas may still be going in, so that the
// menu's first frame does not wait for their shaders: none of it shows.
TEST(MenuMapWindow, WarmingThePipelinesUpShowsNothing)
{
    REQUIRE_DISPLAY();
    FrontEnd fe;
    std::vector<uint8_t> pixels;
    const std::vector<std::function<void()>> script = {[&] {
        fe.start({});
        pixels = fe.stage.present([&] { WarmUpPipelines(engine, View); });
    }};
    RunFramesInWindow(800, 600, script, [&] { fe.stop(); });
    ASSERT_FALSE(pixels.empty());
    int shown = 0;
    for (int y = 0; y < fe.stage.height; ++y)
        for (int x = 0; x < fe.stage.width; ++x)
            shown += IsDark(fe.stage.at(pixels, x, y)) ? 0 : 1;
    EXPECT_EQ(shown, 0);
}
