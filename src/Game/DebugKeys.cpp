/*
 * Handles debug keys by changing the global game, camera, level and parameter state directly.
 * OnDebugKey maps each key to one action, and any other key does nothing. Level steps pick a
 * built-in level and reload it through LoadCurrentLevel. Two status lines are drawn each call: the
 * constant key legend, and a line built from the current level, camera, actor count, state,
 * grenades and sight setting.
 */
#include "Game/DebugKeys.h"

#include <fmt/format.h>

#include "Common/TextureFont.h"
#include "Game/Actor.h"
#include "Game/Actors/AirStrike.h"
#include "Game/Actors/Recruit.h"
#include "Game/Camera.h"
#include "Game/Controllable.h"
#include "Game/Engine.h"
#include "Game/FrameLoop.h"
#include "Game/Game.h"
#include "Game/LevelEntry.h"
#include "Game/Missions/RecruitRank.h"
#include "Game/Parameters.h"

const std::string_view debugKeysLine =
    "WASD/arrows walk   left mouse fire   right mouse or space grenade   E enter/exit vehicle   G +1 grenade   "
    "M mine detector   B air strike   R rank boost   T talk   Y hint   O overlays   L line-of-sight   C camera   "
    "K shake   , . level";

namespace {

constexpr std::string_view controlsHint =
    "WASD or the arrows walk.|Left click fires, right click or space throws.|E gets you in and out of vehicles.";
constexpr float statusSize = 15.0f;
constexpr Layer statusLayer = Layer(36);

// The built-in level `step` away from the current one, wrapping around.
void StepLevel(int step)
{
    const int count = getLevelDataCount();
    testLevel = false;
    // Adding count before the modulo keeps the index non-negative: with 12 levels, stepping -1
    // from index 0 gives 11.
    levelIndex = (levelIndex + count + step) % count;
    level = getLevelData(levelIndex);
    LoadCurrentLevel();
}

void ToggleMineDetector()
{
    game.mineDetector = !game.mineDetector;
    // Without a controlled unit, only the flag changes.
    if (Controllable* unit = game.playerController.player) {
        unit->stopControlling();  // the unit takes the new setting at once
        unit->startControlling();
    }
}

void StartAirStrikes()
{
    for (const std::unique_ptr<Actor>& actor : game.actors) {
        // Only strikes with start time 0 begin, at the current game time; strikes already running
        // keep their start time.
        if (auto* strike = dynamic_cast<AirStrike*>(actor.get()); strike && strike->startTime == 0.0f)
            strike->startTime = game.timer.time;
    }
}

void PromoteLivingRecruits()
{
    for (const std::unique_ptr<Actor>& actor : game.actors) {
        // Skips other actor types and recruits whose energy is at or below zero.
        if (actor->actorType() != ActorType::Recruit || actor->getEnergy()->get() <= 0.0f) continue;
        RecruitRank& rank = static_cast<Recruit*>(actor.get())->identity.rank;
        rank = NextRank(rank);
    }
}

void TalkControlledRecruit()
{
    // Only a controlled recruit talks; a vehicle or no unit leaves the counter unchanged.
    auto* recruit = dynamic_cast<Recruit*>(game.playerController.player);
    if (recruit == nullptr) return;
    const auto& lines = UpdateHarnessKeys::lines;
    // The counter is taken modulo the line count, so repeated presses cycle through the lines and
    // start over.
    recruit->say(lines[static_cast<size_t>(UpdateHarnessKeys::line) % lines.size()], 3.0f);
    ++UpdateHarnessKeys::line;
}

const char* CameraName()
{
    const int current = cameras.current;
    // An unset or out-of-range current camera reads as ?; otherwise the index is matched against
    // the three camera slots.
    if (cameras.getCurrentCamera() == nullptr) return "?";
    if (current == cameraTargetTrack) return "TargetTrack";
    if (current == cameraManual) return "Manual";
    if (current == cameraFreeLook) return "FreeLook";
    return "?";
}

} // namespace

void OnDebugKey(KeyCode key)
{
    switch (static_cast<char>(key)) {
    case ',': StepLevel(-1); break;
    case '.': StepLevel(1); break;
    // Moves the completed-level count by one in either direction through SetLevelsCompleted.
    case '-': SetLevelsCompleted(levelsCompleted - 1); break;
    case '=': SetLevelsCompleted(levelsCompleted + 1); break;
    case 'b': StartAirStrikes(); break;
    case 'c': cameras.next(); break;
    case 'g': ++game.grenades; break;
    case 'k':
        // Amplitude 1 at 40 radians per second for 0.6 s moves the view up to 10 units along the
        // diagonal.
        if (Camera* camera = cameras.getCurrentCamera()) camera->shake(1.0f, 40.0f, 0.6f);
        break;
    case 'l': game.map.swapSectorAxes = !game.map.swapSectorAxes; break;
    case 'm': ToggleMineDetector(); break;
    case 'o': parameters.overlays = !parameters.overlays; break;
    case 'p': ShowScreen(ScreenState::CampaignMap); break;
    case 'r': PromoteLivingRecruits(); break;
    case 'u': TalkControlledRecruit(); break;
    case 'y':
        // Works as a toggle: an empty hint gets the controls text, and a shown hint is cleared.
        if (hint.lines.empty()) hint.setTextWithBreaks(controlsHint);
        else hint.lines.clear();
        break;
    default: break;
    }
}

std::string DebugStatusLine()
{
    return fmt::format("{}  |  camera {}  |  {} actors, state {}  |  grenades {}  |  sight {}", level.fileName,
                       CameraName(), game.actors.size(), GameStateName(game.state), game.grenades,
                       game.map.swapSectorAxes ? "original" : "fixed");
}

void DrawStatusLines()
{
    // The status is rebuilt on every call, so it shows the current state.
    const std::string status = DebugStatusLine();
    Label label;
    label.size = statusSize;
    label.anchor = Anchor::Left | Anchor::Top;
    label.color = {255, 255, 255, 255};
    label.layer = statusLayer;
    label.text = debugKeysLine;
    // Both labels share size, colour, anchor and layer; only text and position differ, with the
    // legend at y 38 under the status at y 16.
    label.position = {16.0f, 38.0f};
    engine.dinFont.draw(label);
    label.text = status;
    label.position = {16.0f, 16.0f};
    engine.dinFont.draw(label);
}
