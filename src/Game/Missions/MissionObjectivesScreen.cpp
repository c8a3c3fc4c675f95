/*
 * Prepares and draws the pre-mission briefing. load takes the background slice. open rebuilds the
 * text lines from the title, the win trigger's newline-separated objectives and the squad. render
 * fits the 800 x 600 design into the screen, then draws the picture, each non-empty line at a
 * fixed step, and the centred prompt.
 */
#include "Game/Missions/MissionObjectivesScreen.h"

#include <algorithm>
#include <fmt/format.h>

#include "Common/TextureFont.h"
#include "Data/BriefingLayout.h"
#include "Game/Game.h"
#include "Game/Missions/Trigger.h"
#include "Game/Renderer.h"
#include "Generated/Slices.h"

MissionObjectivesScreen missionObjectives;

void MissionObjectivesScreen::load()
{
    background = &Slices::legacy::mission_objectives_background_frame_0;
}

void MissionObjectivesScreen::open(const Game& game, std::string_view title, const std::vector<RecruitIdentity>& squad)
{
    lines.clear();
    prompt.setText("Press any key to start.");
    lines.push_back(fmt::format("\"{}\"", title));
    lines.emplace_back();

    std::string objectives = game.winTrigger != nullptr ? game.winTrigger->text() : std::string();
    if (objectives.empty()) objectives = "NONE";
    // Splits on newlines and drops empty pieces: "A\n\nB" gives "* A" and "* B". The loop runs
    // while start <= size, so a last piece without a newline is kept, and it ends once start
    // passes the end.
    size_t start = 0;
    while (start <= objectives.size()) {
        size_t end = objectives.find('\n', start);
        if (end == std::string::npos) end = objectives.size();
        if (end > start) lines.push_back("* " + objectives.substr(start, end - start));
        start = end + 1;
    }

    lines.emplace_back();
    lines.emplace_back("With");
    lines.emplace_back();
    for (const RecruitIdentity& recruit : squad)
        lines.push_back("* " + std::string(RecruitRankAbbreviation(recruit.rank)) + ". " + recruit.name);
}

void MissionObjectivesScreen::render(const Renderer& renderer, Vector2 size) const
{
    using BriefingLayout::FirstLineY;
    using BriefingLayout::LineStep;
    using BriefingLayout::TextSize;
    using BriefingLayout::TextX;
    // The smaller ratio keeps the design's aspect: a 1600 x 900 screen gives min(2, 1.5) = 1.5 and
    // an offset of ((1600 - 1200) / 2, 0) = (200, 0).
    const float scale = std::min(size.x / DesignSize.x, size.y / DesignSize.y);
    // A zero or NaN scale draws nothing.
    if (!(scale > 0.0f)) return;
    const Vector2 offset = (size - DesignSize * scale) * 0.5f;
    const Affine2 view = Affine2().translated(offset).scaled(scale);

    if (background != nullptr && renderer.sprites != nullptr) {
        Sprite sprite;
        sprite.transform = view;
        sprite.slice = background;
        sprite.color = Color{255, 255, 255, 255};
        sprite.layer = Layer::ScreenBackdrop;
        sprite.anchor = Anchor::Left | Anchor::Top;
        renderer.sprites->draw(sprite);
    }

    if (renderer.comicFont != nullptr) {
        Label label;
        label.size = TextSize * scale;
        label.anchor = Anchor::Left | Anchor::Top;
        label.color = Color{0, 0, 0, 255};
        label.layer = Layer::ScreenContent;
        for (size_t i = 0; i < lines.size(); ++i) {
            // Blank lines are skipped but still advance the index, so each one leaves a gap of one
            // LineStep.
            if (lines[i].empty()) continue;
            label.text = lines[i];
            // Line positions are design coordinates, scaled and offset like the picture, so the
            // text stays aligned with it.
            label.position = offset + Vector2{TextX, FirstLineY + LineStep * static_cast<float>(i)} * scale;
            renderer.comicFont->draw(label);
        }
    }

    const Vector2 box = prompt.size();
    // The prompt is centred across the design width and vertically on PromptCentreY, and it is
    // given view so it scales with the rest.
    prompt.render(renderer, view, {(DesignSize.x - box.x) / 2.0f, PromptCentreY - box.y / 2.0f}, 1.0f, 1.0f);
}
