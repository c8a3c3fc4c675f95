/*
 * Runs the screen state machine for one frame. StartScreenFrame picks the screen's music, sends
 * this frame's key-downs to Escape handling or the debug keys, and resets the GUI when the screen
 * has changed. RunScreen then calls the frame function of the current screen. The level frame
 * drives the player's controls, steps the game, checks for the level's end, moves the cameras and
 * draws the level with its HUD. The other frame functions either draw their screen or, on an
 * answer, switch screens through ShowScreen, which stops looping game sounds when the level leaves
 * view. File-scope globals carry the current and previous screen, the camera indices and target,
 * and a flag that stops the click that closed a screen from also acting in the level.
 */
#include "Game/FrameLoop.h"

#include <mutex>

#include "Common/Button.h"
#include "Common/Canvas.h"
#include "Common/Event.h"
#include "Common/Log.h"
#include "Common/Realtime.h"
#include "Data/Campaigns.h"
#include "Data/Cutscenes.h"
#include "Game/Actor.h"
#include "Game/Actors/Recruit.h"
#include "Game/Body.h"
#include "Game/Camera.h"
#include "Game/DebugKeys.h"
#include "Game/Engine.h"
#include "Game/Game.h"
#include "Game/LevelEntry.h"
#include "Game/LevelView.h"
#include "Game/Parameters.h"
#include "Game/PlayerControls.h"
#include "Game/Renderer.h"
#include "Game/Missions/AbortPrompt.h"
#include "Game/Missions/CampaignCompletedScreen.h"
#include "Game/Missions/CampaignMapScreen.h"
#include "Game/Missions/CampaignProgress.h"
#include "Game/Missions/CreditsScreen.h"
#include "Game/Missions/MainMenu.h"
#include "Game/Missions/MenuBackground.h"
#include "Game/Missions/MissionEndScreen.h"
#include "Game/Missions/MissionObjectivesScreen.h"
#include "Game/Missions/UISound.h"
#include "Game/Missions/Sounds.h"
#include "Game/Missions/Trigger.h"
#include "Generated/AssetSounds.h"
#include "Platform/App.h"

ScreenState screen = ScreenState::Level;
// Differs from the starting screen, so the first StartScreenFrame also resets the GUI.
ScreenState previous = ScreenState::MainMenu;
// Set when a click answers a screen. While it is set, LevelFrame skips the player's controls, and
// it clears once the left button is up.
bool swallowMouseUntilRelease = false;
// False until the first camera target, at which point the cameras settle on it at once instead of
// moving there.
bool cameraSettled = false;
// The last camera target, also where the debug crosshair is drawn.
Vector2 target;
// Camera indices returned by CreateCameras in InitCameras.
int cameraTargetTrack = 0;
int cameraManual = 0;
int cameraFreeLook = 0;
ComicCaption hint;
ComicCaption skipPrompt;
ComicCaption objectivesOverlay;
ComicCaption mapCaption;
// The text the overlay lines were built from, so they are split again only when the objectives
// change.
std::string objectivesOverlayText;
ComicCaption continuePrompt;

namespace {

constexpr float musicVolume = 0.5f;
constexpr double wonDelay = 4.2;     // real seconds from the win to the mission end screen
constexpr double failedDelay = 1.5;  // from the failure
constexpr Vector2 hintPosition = {20.0f, 70.0f};
constexpr float overlayMargin = 16.0f;
constexpr float promptMargin = 24.0f;
constexpr int64_t closeButtonId = 0x0d1c0110;  // the campaign map's close button
constexpr int64_t firstMarkerId = 0x0d1c0200;  // its marker i is this + i
constexpr float campaignCompletedWait = 3.0f;  // real seconds before it takes a key or click

// The full-screen click areas of the screens that take a click anywhere.
constexpr int64_t briefingButton = 0x0d1c0100;
constexpr int64_t creditsButton = 0x0d1c0101;
constexpr int64_t campaignCompletedButton = 0x0d1c0102;
constexpr int64_t missionEndButton = 0x0d1c0103;

// A finished cutscene counts as a win, and that is how CheckLevelEnd ends a scene item.
bool Won(GameState state)
{
    return state == GameState::Completed || state == GameState::CutsceneCompleted;
}

// Ended states: either win state, Failed or Cancelled.
bool Ended(GameState state)
{
    return Won(state) || state == GameState::Failed || state == GameState::Cancelled;
}

bool PlayingScene()
{
    return currentItem != nullptr && currentItem->scene;
}

bool PlayingSkippableScene()
{
    // A scene whose cutscene cannot be found is treated as not skippable.
    if (!PlayingScene()) return false;
    const Cutscene* cutscene = FindCutscene(currentItem->cutscene);
    return cutscene != nullptr && cutscene->skippable;
}

// A skippable scene ends when its playback actor goes.
void SkipScene()
{
    // Only the first playback actor is removed.
    if (!PlayingSkippableScene()) return;
    for (const auto& actor : game.actors) {
        if (actor->actorType() == ActorType::CutscenePlaybackActor) {
            game.removeActor(actor.get());
            return;
        }
    }
}

// Marks the game clock as not started and empties its accumulator. Every return to the level from
// a screen that stopped it calls this.
void RestartClock()
{
    game.clockStarted = false;
    game.accumulator = 0.0;
}

// The test level starts over as soon as it ends.
void ReloadTestLevel()
{
    level = getTestLevelData();
    LoadCurrentLevel();
    screen = ScreenState::Level;
    RestartClock();
}

// The level's name in the campaign: its file name without ".xml".
std::string CampaignLevelName(const LevelData& record)
{
    // Only an exact lower-case ending is cut: "level3.xml" gives "level3", while "level3.XML"
    // stays as it is.
    std::string name = record.fileName;
    constexpr std::string_view extension = ".xml";
    if (name.size() >= extension.size() && name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
        name.resize(name.size() - extension.size());
    return name;
}

void FinishWonLevel(float now)
{
    // A campaign that cannot be found records no level progress, but the squad is still recorded
    // and a result screen still follows.
    OpenProgressAgain();
    const Campaign* campaign = FindCampaign(mainCampaign);
    const std::string name = CampaignLevelName(level);
    if (campaign) {
        campaignProgress.finishLevel(name);
        engine.preferences.finishLevel(mainCampaign, name);
        campaignMap.update(*campaign, campaignProgress);
    }
    RecordSquad(true);
    // The campaign's final level goes to the campaign-completed screen instead of the mission
    // result.
    if (campaign && Progress::IsFinalLevel(*campaign, name)) {
        campaignCompleted.start = now;
        ShowScreen(ScreenState::CampaignCompleted);
        return;
    }
    missionEnd.open(game, true, level.title, now);
    ShowScreen(ScreenState::MissionEnd);
}

void FinishFailedLevel(float now)
{
    OpenProgressAgain();
    RecordSquad(false);
    missionEnd.open(game, false, level.title, now);
    ShowScreen(ScreenState::MissionEnd);
}

// A scene item hands over to the level it opened, else to the map; a won or
// lost level goes to its result once the player has seen the outcome.
void CheckLevelEnd(float now)
{
    if (PlayingScene()) {
        // A scene ends only on a win. The pending pair is cleared before EnterLevel, so anything
        // EnterLevel sets is kept.
        if (!Won(game.state)) return;
        if (pendingLevelIndex >= 0) {
            const int index = pendingLevelIndex;
            const CampaignItem* item = pendingItem;
            pendingLevelIndex = -1;
            pendingItem = nullptr;
            EnterLevel(index, item);
        } else {
            currentItem = nullptr;
            ShowScreen(ScreenState::CampaignMap);
        }
        return;
    }
    if (!Ended(game.state)) return;
    // The test level starts again with no delay and no result screen.
    if (testLevel) {
        ReloadTestLevel();
        return;
    }
    // If the level was won at stateTime 100, a frame at 104 waits (4 is below 4.2) and one at
    // 104.3 finishes. A failure needs 1.5 seconds.
    const double waited = static_cast<double>(now) - game.stateTime;
    if (Won(game.state)) {
        if (waited >= wonDelay) FinishWonLevel(now);
    } else if (waited >= failedDelay) {
        FinishFailedLevel(now);
    }
}

// The cameras follow the squad (or a cutscene's point); the first target of
// a level settles them there at once.
void UpdateCameras(float now)
{
    const Vector2 size = engine.screen.size;
    Vector2 squad;
    // Without a target from the controls, the cameras keep their previous target.
    if (playerControls.getCameraTarget(game.playerController, squad)) {
        target = squad;
        cameras.setTarget(target);
        if (!cameraSettled) {
            cameras.settle(now, size);
            cameraSettled = true;
        }
    }
    FollowWithCameras(game, playerControls, cameras, {cameraTargetTrack, cameraManual, cameraFreeLook}, engine.canvas,
                      now, size);
}

// While Tab is held (without Alt or Command) during play, the win
// trigger's objectives show in the corner.
void DrawObjectives()
{
    const Input& input = engine.input;
    // Tab with Alt or Command is left alone, as it may be a system shortcut.
    const bool altOrCommand = (input.modifiers & (KeyModifiers::Alt | KeyModifiers::Command)) != KeyModifiers::None;
    if (!input.held(KeyCode::TAB) || altOrCommand || game.state != GameState::Playing) return;
    if (game.winTrigger == nullptr || !game.winTrigger->isObjective()) return;
    const std::string text = game.winTrigger->text();
    if (text.empty()) return;
    // "A\nB" gives the lines "A" and "B". A trailing newline gives a last empty line.
    if (text != objectivesOverlayText) {
        objectivesOverlayText = text;
        objectivesOverlay.lines.clear();
        size_t start = 0;
        for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
            objectivesOverlay.lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        objectivesOverlay.lines.push_back(text.substr(start));
    }
    const Vector2 size = objectivesOverlay.size();
    // The overlay's right edge sits overlayMargin from the screen's right, and its top sits
    // overlayMargin from the top.
    objectivesOverlay.render(renderer, Affine2(), {engine.screen.size.x - size.x - overlayMargin, overlayMargin},
                             1.0f, 1.0f);
}

// The HUD over the level: the debug hint, the game's hint, the grenade
// count, the objectives, the skip prompt and the debug status lines.
void DrawLevelHud()
{
    const Vector2 screenSize = engine.screen.size;
    const Affine2 identity;
    hint.render(renderer, identity, hintPosition, 1.0f, 1.0f);
    if (!game.hintCaption.lines.empty()) {
        const Vector2 size = game.hintCaption.size();
        // Centred across the screen, but placed above the middle: on a 720-high screen, a 100-high
        // caption has its top at (720 - 100) / 2.6, about 238, instead of 310.
        game.hintCaption.render(renderer, identity, {(screenSize.x - size.x) / 2.0f, (screenSize.y - size.y) / 2.6f},
                                1.0f, 1.0f);
    }
    // The grenade count and objectives are hidden while a cutscene runs.
    if (game.state != GameState::Cutscene) {
        renderer.renderGrenadeCount(game.grenades);
        DrawObjectives();
    }
    if (PlayingSkippableScene() && game.state == GameState::Cutscene) {
        // The text is set on the first use and kept after that.
        if (skipPrompt.lines.empty()) skipPrompt.setText("Press ESC to skip.");
        const Vector2 size = skipPrompt.size();
        skipPrompt.render(renderer, identity, {(screenSize.x - size.x) / 2.0f, screenSize.y - size.y - promptMargin},
                          1.0f, 1.0f);
    }
    if (parameters.debug) DrawStatusLines();
}

void DrawOverlays()
{
    renderer.renderCrosshairs(game.view, 1.0f, target, 12.0f);
    for (const auto& actor : game.actors) {
        const Body* body = actor->getBody();
        if (!body || body->boxes.empty()) continue;
        // Bodies in deep or shallow water get no boxes.
        if (body->material == BodyMaterial::DeepWater || body->material == BodyMaterial::ShallowWater) continue;
        // Recruits are translucent green and other actors red. A yellow 4×4 square marks each
        // body's position.
        const Color color = actor->actorType() == ActorType::Recruit ? Color{80, 255, 80, 90} : Color{255, 80, 80, 90};
        const Vector2 position = body->getPosition();
        for (const Box& box : body->boxes) renderer.drawDebugBox(game.view, position, box, color);
        renderer.drawDebugBox(game.view, position, Box{-2.0f, -2.0f, 4.0f, 4.0f}, Color{255, 255, 0, 255});
    }
}

} // namespace

void InitCameras()
{
    const LevelCameraIndices which = CreateCameras(cameras, game.map, engine.input, engine.screen.size);
    cameraTargetTrack = which.targetTrack;
    cameraManual = which.manual;
    cameraFreeLook = which.freeLook;
    // The level starts on the target-tracking camera.
    cameras.current = cameraTargetTrack;
}

bool ScreenMusic(ScreenState state, MusicTrack& track)
{
    namespace S = Assets::Sound;
    // False means no music for the screen, and StartScreenFrame then stops the player.
    switch (state) {
    case ScreenState::MainMenu:
    case ScreenState::CampaignMap:
    case ScreenState::Credits: track = {S::music_theme, musicVolume, true}; return true;
    case ScreenState::Level:
        // During play the level has no music; once won, the win track plays once.
        if (!Won(game.state)) return false;
        track = {S::music_misevyhrana, musicVolume, false};
        return true;
    case ScreenState::AbortPrompt: return false;
    case ScreenState::CampaignCompleted: track = {S::music_misevyhrana, musicVolume, false}; return true;
    case ScreenState::MissionObjectives: track = {S::music_predmisi, musicVolume, false}; return true;
    case ScreenState::MissionEnd:
        track = {missionEnd.success ? S::music_misevyhrana : S::music_miseprohrana, musicVolume, false};
        return true;
    }
    return false;
}

void PauseForAbortPrompt(Engine& e)
{
    // The UI submix is left running so the prompt's own sounds still play.
    e.mixer.paused = true;
    e.musicSubmix.paused = true;
    e.gameSubmix.paused = true;
}

void ResumeFromAbortPrompt(Engine& e)
{
    e.mixer.paused = false;
    e.musicSubmix.paused = false;
    e.gameSubmix.paused = false;
}

void StopLoopingSounds(AudioSubmix& submix)
{
    // The ids are gathered under the submix lock and removed after it is released. A voice with
    // generation 0 is skipped, and each id pairs the voice's index with its generation.
    std::vector<SoundID> loops;
    {
        const std::lock_guard<std::recursive_mutex> hold(AudioSubmix::lock());
        for (size_t i = 0; i < submix.voices.size(); ++i) {
            const AudioSubmix::Channel& voice = submix.voices[i];
            if (voice.generation != 0 && voice.flags.loop)
                loops.push_back({static_cast<uint8_t>(i), voice.generation});
        }
    }
    for (const SoundID id : loops) submix.removeSound(id);
}

namespace {

// The screens that show the played level (running or frozen).
bool ShowsLevel(ScreenState state)
{
    return state == ScreenState::Level || state == ScreenState::AbortPrompt || state == ScreenState::MissionEnd;
}

} // namespace

void ShowScreen(ScreenState next)
{
    // Moving among Level, AbortPrompt and MissionEnd keeps the level's loops, and only leaving all
    // three stops them.
    if (ShowsLevel(screen) && !ShowsLevel(next)) StopLoopingSounds(engine.gameSubmix);
    screen = next;
}

void OnEscape(float now)
{
    switch (screen) {
    // Escape does nothing on the main menu.
    case ScreenState::MainMenu: break;
    case ScreenState::CampaignMap:
        ShowScreen(ScreenState::MainMenu);
        mainMenu.enter(engine.gui);
        break;
    case ScreenState::Level:
        // During a scene, Escape only tries to skip, so an unskippable scene ignores it and no
        // abort prompt opens.
        if (PlayingScene()) {
            SkipScene();
            break;
        }
        ShowScreen(ScreenState::AbortPrompt);
        abortPrompt.open();
        PauseForAbortPrompt(engine);
        break;
    case ScreenState::AbortPrompt:
        ShowScreen(ScreenState::Level);
        // Escape on the prompt resumes the level, as answering No does.
        RestartClock();
        ResumeFromAbortPrompt(engine);
        break;
    case ScreenState::Credits:
        ShowScreen(ScreenState::MainMenu);
        mainMenu.enter(engine.gui);
        break;
    case ScreenState::CampaignCompleted:
        // Escape on the campaign-completed screen goes on to the credits without its wait.
        credits.start = now;
        ShowScreen(ScreenState::Credits);
        break;
    case ScreenState::MissionObjectives:
    case ScreenState::MissionEnd: ShowScreen(ScreenState::CampaignMap); break;
    }
}

void RenderLevel()
{
    const Vector2 size = engine.screen.size;
    // The sound listener is the world point under the screen's middle.
    game.view = engine.canvas.toScreen(size);
    SetSoundListener(engine.canvas.fromScreen(size, size * 0.5f));
    renderer.renderMap(game.tilemap, game.view, Layer::Ground);
    game.render();
    if (parameters.overlays) DrawOverlays();
    // Effects draw only once the renderer has its sprite renderer.
    if (renderer.sprites != nullptr)
        renderer.renderFX(game.fx.records, static_cast<double>(game.timer.time), engine.screen, engine.canvas,
                          *renderer.sprites);
}

// While true, the abort prompt and mission end frames return before drawing anything.
bool frozenFrameKept = false;

bool ShowsFrozenLevel(ScreenState state)
{
    // The screens among those that show the level where it does not run.
    return state == ScreenState::AbortPrompt || state == ScreenState::MissionEnd;
}

bool FrozenLevelStill()
{
    // The frozen level is still until no recruit's rank badge pulses.
    for (const std::unique_ptr<Actor>& actor : game.actors)
        if (actor->actorType() == ActorType::Recruit && static_cast<const Recruit&>(*actor).rankBadgePulses())
            return false;
    return true;
}

void LevelFrame(float now)
{
    if ((engine.input.mouseButtons & MouseButtons::Left) == MouseButtons::None) swallowMouseUntilRelease = false;
    // The player's controls are skipped during a cutscene.
    if (game.state != GameState::Cutscene) {
        playerControls.updateController(game, game.playerController);
        const Camera* camera = cameras.getCurrentCamera();
        if (camera != nullptr && !swallowMouseUntilRelease)
            playerControls.update(game, game.playerController, engine.input, *camera, now);
    }
    // CheckLevelEnd may switch screens here, but the level is still drawn in this frame.
    game.update();
    CheckLevelEnd(now);
    UpdateCameras(now);
    RenderLevel();
    // The HUD needs a current camera.
    if (cameras.getCurrentCamera() != nullptr) DrawLevelHud();
}

bool KeyPressed(const Input& input, KeyCode key)
{
    // Only a fresh key-down counts; repeats do not.
    for (const Event& event : input.events)
        if (event.type == EventType::KeyDown && !event.repeat && event.key == key) return true;
    return false;
}

bool AnyKeyPressed(const Input& input)
{
    for (const Event& event : input.events) {
        if (event.type != EventType::KeyDown || event.repeat) continue;
        // Keys whose codes lie from RIGHT_SHIFT to MENU, inclusive, and Escape, do not answer a
        // screen.
        if (event.key >= KeyCode::RIGHT_SHIFT && event.key <= KeyCode::MENU) continue;
        if (event.key == KeyCode::ESC) continue;
        return true;
    }
    return false;
}

std::string NextMapLevelName()
{
    const Campaign* campaign = FindCampaign(mainCampaign);
    if (campaign == nullptr) return {};
    const CampaignItem* next = Progress::NextOpeningItem(campaignProgress, *campaign, true);
    // Empty when there is no campaign, when the next item is a scene, or when its level is already
    // finished. ContinueCampaign then shows the map.
    if (next == nullptr || next->scene || campaignProgress.hasFinishedLevel(next->level)) return {};
    return std::string(next->level);
}

namespace {

// A click anywhere on the logical screen, as the button of that id.
bool ScreenClicked(int64_t id)
{
    const Vector2 size = engine.screen.size;
    // The button spans the whole logical screen.
    return ProcessButton(engine.gui, engine.input, Button{id, Box{0.0f, 0.0f, size.x, size.y}, false});
}

// The answered screens below draw nothing in the frame of their answer.

void MissionObjectivesFrame()
{
    // The click is processed before the key test, so the button sees this frame's input even when
    // a key answers.
    const bool clicked = ScreenClicked(briefingButton);
    if (AnyKeyPressed(engine.input) || clicked) {
        ShowScreen(ScreenState::Level);
        RestartClock();
        swallowMouseUntilRelease = true;
        return;
    }
    missionObjectives.render(renderer, engine.screen.size);
}

void AbortPromptFrame()
{
    const int answer =
        abortPrompt.process(KeyPressed(engine.input, KeyCode::Y), KeyPressed(engine.input, KeyCode::N));
    if (answer != AbortPrompt::NoAnswer) {
        ResumeFromAbortPrompt(engine);
        RestartClock();
        // Both answers resume the audio and the clock. Abort leads to the map, and the other
        // answer returns to the level.
        ShowScreen(answer == AbortPrompt::Abort ? ScreenState::CampaignMap : ScreenState::Level);
        return;
    }
    if (frozenFrameKept) return;
    RenderLevel();
    abortPrompt.render(renderer, engine.screen.size);
}

// The map item of the level name, or null.
const CampaignItem* MapItem(std::string_view name)
{
    const Campaign* campaign = FindCampaign(mainCampaign);
    if (campaign == nullptr) return nullptr;
    // Searches only the items LevelsForMap gives.
    for (const CampaignItem* item : Progress::LevelsForMap(*campaign))
        if (item->level == name) return item;
    return nullptr;
}

// The opening scene just before the item in the campaign, when its level
// is built in; else null.
const CampaignItem* OpeningSceneBefore(const CampaignItem* item)
{
    const Campaign* campaign = FindCampaign(mainCampaign);
    if (campaign == nullptr || item == nullptr) return nullptr;
    const std::vector<CampaignItem>& items = campaign->items;
    // Starts at 1, since the first item has nothing before it. The scene counts only if it is an
    // opening scene and its level is found.
    for (size_t i = 1; i < items.size(); ++i) {
        if (&items[i] != item) continue;
        const CampaignItem& before = items[i - 1];
        return before.scene && before.opening && FindLevel(before.level) >= 0 ? &before : nullptr;
    }
    return nullptr;
}

// The level of the campaign item is entered; an opening scene just before
// it in the campaign plays first, and the level follows when the scene ends.
void EnterAfterOpeningScene(int index, const CampaignItem* item)
{
    // Clears any earlier pending level, so a stale one is never entered after this scene.
    pendingLevelIndex = -1;
    pendingItem = nullptr;
    if (const CampaignItem* scene = OpeningSceneBefore(item)) {
        pendingLevelIndex = index;
        pendingItem = item;
        // The scene plays first, and CheckLevelEnd enters the pending level when the scene is won.
        EnterLevel(FindLevel(scene->level), scene);
        return;
    }
    EnterLevel(index, item);
}

// After a win the map's next level, else the map itself. As from the map,
// the story scene that opens the level plays first: going on from the
// result must not skip it.
void ContinueCampaign()
{
    const std::string name = NextMapLevelName();
    const int index = name.empty() ? -1 : FindLevel(name);
    if (index < 0) {
        ShowScreen(ScreenState::CampaignMap);
        return;
    }
    const CampaignItem* item = MapItem(name);
    EnterAfterOpeningScene(index, item);
}

// After a failure the same level from its start.
void RetryLevel()
{
    testLevel = false;
    // The actors are cleared before `level` is replaced.
    game.clear();  // no actor outlives the record it reads
    level = getLevelData(levelIndex);
    LoadCurrentLevel();
    // Setting `screen` directly from MissionEnd stops nothing either, as both screens show the
    // level.
    screen = ScreenState::Level;
    RestartClock();
}

void MissionEndFrame(float now)
{
    const bool clicked = ScreenClicked(missionEndButton);
    // The success flag decides between going on in the campaign and retrying the level.
    if (missionEnd.process(AnyKeyPressed(engine.input), clicked, now)) {
        if (missionEnd.success)
            ContinueCampaign();
        else
            RetryLevel();
        swallowMouseUntilRelease = true;
        return;
    }
    if (frozenFrameKept) return;
    RenderLevel();
    missionEnd.render(renderer, engine.screen.size);
}

void CreditsFrame(float now)
{
    const bool clicked = ScreenClicked(creditsButton);
    if (AnyKeyPressed(engine.input) || clicked) {
        ShowScreen(ScreenState::MainMenu);
        mainMenu.enter(engine.gui);
        return;
    }
    credits.render(renderer, engine.screen.size, now);
}

void CampaignCompletedFrame(float now)
{
    // With start 10, input counts only after now passes 13.
    const bool ready = now - campaignCompleted.start > campaignCompletedWait;
    const bool clicked = ScreenClicked(campaignCompletedButton);
    if (ready && (AnyKeyPressed(engine.input) || clicked)) {
        credits.start = now;
        ShowScreen(ScreenState::Credits);
        return;
    }
    const Vector2 size = engine.screen.size;
    campaignCompleted.render(renderer, size, now);
    if (!ready) return;
    // The prompt appears only once input is accepted.
    if (continuePrompt.lines.empty()) continuePrompt.setText("Press any key to continue.");
    const Vector2 box = continuePrompt.size();
    continuePrompt.render(renderer, Affine2(), {(size.x - box.x) / 2.0f, size.y - box.y - promptMargin}, 1.0f,
                          1.0f);
}

} // namespace

void StartScreenFrame(float now)
{
    MusicTrack track;
    if (ScreenMusic(screen, track))
        engine.music.play(track);
    else
        engine.music.stop();
    engine.music.update();
    for (const Event& event : engine.input.events) {
        // Each key-down, repeats included, goes to Escape handling or, in debug mode on the level
        // screen, to the debug keys.
        if (event.type != EventType::KeyDown) continue;
        if (event.key == KeyCode::ESC)
            OnEscape(now);
        else if (parameters.debug && screen == ScreenState::Level)
            OnDebugKey(event.key);
    }
    if (screen != previous) {
        // The GUI is reset once per change of screen, including the change Escape made just above.
        engine.gui.reset();
        previous = screen;
    }
    // Speech is hidden while the frozen level is under a prompt or result.
    game.hideSpeech = screen == ScreenState::AbortPrompt || screen == ScreenState::MissionEnd;
}

namespace {

// The menu level runs behind the main menu and the campaign map.
void UpdateMenuBackground()
{
    menuBackground.update(engine.screen.size);
}

// The menus draw where the level does: the renderer's sprites, the
// engine's main sprite renderer once start-up has set it.
SpriteRenderer& MenuSprites()
{
    // With no start-up renderer, draws go to this unused renderer and are never shown.
    static SpriteRenderer none;  // without start-up's renderer nothing shows
    return renderer.sprites != nullptr ? *renderer.sprites : none;
}

// The sprites and texts queued so far in the renderer's current pass.
size_t Queued(const SpriteRenderer& sprites)
{
    const auto pass = static_cast<size_t>(sprites.current);
    // 0 when the current pass index is past the passes.
    return pass < sprites.passes.size() ? sprites.passes[pass].queue.size() : 0;
}

void DropQueuedAfter(SpriteRenderer& sprites, size_t count)
{
    const auto pass = static_cast<size_t>(sprites.current);
    // Cuts the queue back to `count`, dropping everything queued after it.
    if (pass < sprites.passes.size() && sprites.passes[pass].queue.size() > count)
        sprites.passes[pass].queue.resize(count);
}

// The menu level under a map that hides it: it renders as ever, since some
// actors act on what they draw, and what it queued is dropped unseen.
void RenderHiddenMenuBackground()
{
    SpriteRenderer& sprites = MenuSprites();
    // The comic font's texts are counted and cut too, as the menu level may queue speech there.
    SpriteRenderer* texts = renderer.comicFont != nullptr ? &renderer.comicFont->renderer : nullptr;
    const size_t spritesBefore = Queued(sprites);
    const size_t textsBefore = texts != nullptr ? Queued(*texts) : 0;
    menuBackground.render(engine.screen, sprites);
    DropQueuedAfter(sprites, spritesBefore);
    if (texts != nullptr) DropQueuedAfter(*texts, textsBefore);
}

// The title of the level under the pointer, when its marker is finished or
// next, in the caption at the bottom of the map.
void UpdateMapCaption(Vector2 size)
{
    mapCaption.lines.clear();
    const int marker = campaignMap.markerAt(size, engine.input.mouse);
    // A pointer over no marker, or over a locked one, leaves the caption empty.
    if (marker < 0 || static_cast<size_t>(marker) >= campaignMap.states.size()) return;
    if (campaignMap.states[size_t(marker)] == CampaignMapScreen::State::Locked) return;
    const int index = FindLevel(campaignMap.levels[size_t(marker)]->level);
    // A level that cannot be found, or has no title, gets no caption.
    if (index < 0 || getLevelData(index).title.empty()) return;
    mapCaption.setText(getLevelData(index).title);
}

// A marker's level is entered; an opening scene just before it in the
// campaign plays first, and its level follows when the scene ends.
void EnterMarker(const CampaignItem* item)
{
    if (item == nullptr || item->level.empty()) return;
    const int index = FindLevel(item->level);
    // An unknown level is logged and the click does nothing else.
    if (index < 0) {
        Log::error("Campaign names level '{}', which is not in the imported set.", item->level);
        return;
    }
    EnterAfterOpeningScene(index, item);
}

// The close button leads back to the main menu; otherwise the first marker
// clicked, from the topmost down, enters its level.
void ProcessCampaignMap(Vector2 size)
{
    const Button close{closeButtonId, campaignMap.closeBox(size), false};
    // The close button is checked before the markers and takes the click first.
    if (ProcessButton(engine.gui, engine.input, close)) {
        UISound::press();
        ShowScreen(ScreenState::MainMenu);
        mainMenu.enter(engine.gui);
        return;
    }
    // The loop stops at the first marker that reports a click, so overlapping markers enter one
    // level. A marker index with no level still takes the click.
    for (int i = static_cast<int>(campaignMap.states.size()) - 1; i >= 0; --i) {
        const Button marker{firstMarkerId + i, campaignMap.markerBox(size, i), false};
        if (!ProcessButton(engine.gui, engine.input, marker)) continue;
        if (static_cast<size_t>(i) < campaignMap.levels.size()) EnterMarker(campaignMap.levels[size_t(i)]);
        return;
    }
}

} // namespace

void MainMenuFrame(float now)
{
    UpdateMenuBackground();
    // The menu level is drawn first, and the menu draws over it.
    menuBackground.render(engine.screen, MenuSprites());
    switch (mainMenu.process(engine.screen.size, engine.input, engine.gui, MenuSprites())) {
    case MainMenu::Play: ShowScreen(ScreenState::CampaignMap); break;
    case MainMenu::Credits:
        credits.start = now;
        ShowScreen(ScreenState::Credits);
        break;
    // Asks the sokol app to quit, and the frame still finishes.
    case MainMenu::Quit: sapp_request_quit(); break;
    default: break;
    }
}

void CampaignMapFrame(float now)
{
    const Vector2 size = engine.screen.size;
    UpdateMenuBackground();
    const bool closeHovered = campaignMap.closeAt(size, engine.input.mouse);
    // The hover sound plays only on the frame the pointer reaches the close button.
    if (closeHovered && !campaignMap.closeHovered) UISound::hot();
    campaignMap.closeHovered = closeHovered;
    UpdateMapCaption(size);
    ProcessCampaignMap(size);

    // A map that covers the screen still runs the menu level's rendering, but drops what it
    // queued.
    if (campaignMap.hidesScreen(size))
        RenderHiddenMenuBackground();
    else
        menuBackground.render(engine.screen, MenuSprites());
    campaignMap.render(size, now, MenuSprites());
    if (!mapCaption.lines.empty()) {
        const Vector2 captionSize = mapCaption.size();
        // The caption is centred at the bottom, promptMargin above the edge.
        mapCaption.render(renderer, Affine2(), {(size.x - captionSize.x) / 2.0f, size.y - captionSize.y - promptMargin},
                          1.0f, 1.0f);
    }
}

void RunScreen(float now)
{
    // Each screen has exactly one frame function.
    switch (screen) {
    case ScreenState::Level: LevelFrame(now); break;
    case ScreenState::AbortPrompt: AbortPromptFrame(); break;
    case ScreenState::MissionEnd: MissionEndFrame(now); break;
    case ScreenState::MainMenu: MainMenuFrame(now); break;
    case ScreenState::CampaignMap: CampaignMapFrame(now); break;
    case ScreenState::Credits: CreditsFrame(now); break;
    case ScreenState::CampaignCompleted: CampaignCompletedFrame(now); break;
    case ScreenState::MissionObjectives: MissionObjectivesFrame(); break;
    }
}
