// The briefing before a mission: the briefing picture with the mission's
// title, the objectives of the level's win trigger and the squad that goes
// in, and the "Press any key to start." caption at the bottom. The level is
// already loaded while it shows; the frame loop starts it on a key or click.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Common/Vector2.h"
#include "Data/Slice.h"
#include "Game/Missions/ComicCaption.h"
#include "Game/Missions/RecruitIdentity.h"

struct Game;
struct Renderer;

class MissionObjectivesScreen {
public:
    // The design screen the briefing is laid out on.
    static constexpr Vector2 DesignSize = {800.0f, 600.0f};
    // The height of the prompt's centre on it.
    static constexpr float PromptCentreY = 565.0f;

    const Slice* background = nullptr;  // the briefing picture; null until load
    ComicCaption prompt;
    std::vector<std::string> lines;     // top first; rebuilt by every open

    // Takes the briefing picture (once the atlas is there).
    void load();
    // Builds the lines for the loaded level: its title in double quotes, the
    // win trigger's objectives ("NONE" without any), "With" and the squad by
    // rank and name.
    void open(const Game& game, std::string_view title, const std::vector<RecruitIdentity>& squad);
    // Draws the briefing fitted into the logical screen of that size.
    void render(const Renderer& renderer, Vector2 size) const;
};

// The briefing of the run.
extern MissionObjectivesScreen missionObjectives;
