/*
 * Builds and draws the mission result table. open counts the recruits with positive energy,
 * derives the losses and the time spent in the level, and fills the rows once. process lets the
 * player leave on a key or click only after InputDelay. render sizes a caption box to the widest
 * row, then draws labels on the left and values right-aligned inside it.
 */
#include "Game/Missions/MissionEndScreen.h"

#include <algorithm>
#include <fmt/format.h>

#include "Common/TextureFont.h"
#include "Game/Actor.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/Missions/ComicCaption.h"
#include "Game/Renderer.h"

MissionEndScreen missionEnd;

namespace {

int LivingRecruits(const Game& game)
{
    int alive = 0;
    for (const auto& actor : game.actors) {
        if (actor->actorType() != ActorType::Recruit) continue;
        const Energy* energy = actor->getEnergy();
        // A recruit without an Energy, or with energy at zero or below, does not count as alive.
        if (energy != nullptr && energy->get() > 0.0f) ++alive;
    }
    return alive;
}

} // namespace

std::string MissionTimeText(int seconds)
{
    // Integer division gives whole minutes: 125 seconds print as "2:05".
    return fmt::format("{}:{:02}", seconds / 60, seconds % 60);
}

void MissionEndScreen::open(const Game& game, bool won, std::string_view title, float now)
{
    success = won;
    openTime = now;
    const int alive = LivingRecruits(game);
    // Clamped so that more living recruits than initialRecruitCount never shows a negative loss.
    const int lost = std::max(0, game.initialRecruitCount - alive);
    // The game's clock runs on from level to level: the mission's time is
    // what it has run since this level was loaded.
    const int seconds = std::max(0, static_cast<int>(game.timer.time - game.levelStartTime));

    rows.clear();
    rows.push_back({won ? "MISSION COMPLETE" : "MISSION FAILED", {}});
    rows.push_back({fmt::format("\"{}\"", title), {}});
    // An empty row is a blank line that still takes a full line's height.
    rows.push_back({});
    rows.push_back({"squad alive", fmt::format("{}", alive)});
    rows.push_back({"squad lost", fmt::format("{}", lost)});
    rows.push_back({"time", MissionTimeText(seconds)});
    rows.push_back({});
    rows.push_back({won ? "Press any key to continue" : "Press any key to try again", {}});
    rows.push_back({"ESC = exit", {}});
}

bool MissionEndScreen::process(bool keyPressed, bool clicked, float now) const
{
    // now and openTime must come from the same real-time clock; a key or click within 0.4 seconds
    // of opening is ignored, not queued.
    return (keyPressed || clicked) && now - openTime >= InputDelay;
}

void MissionEndScreen::render(const Renderer& renderer, Vector2 screen) const
{
    // Nothing is drawn before open has run or without the comic font.
    if (rows.empty() || renderer.comicFont == nullptr) return;
    TextureFont& font = *renderer.comicFont;
    const float step = ComicLineHeight(font);
    constexpr float border = ComicCaption::Border;

    float width = 0.0f;
    for (const Row& row : rows) {
        float w = ComicTextWidth(font, row.label);
        // A row adds the gap and its value's width only when it has a value; the widest row then
        // sets the inner width for every row.
        if (!row.value.empty()) w += ColumnGap + ComicTextWidth(font, row.value);
        width = std::max(width, w);
    }
    const Vector2 inner = {width, static_cast<float>(rows.size()) * step};
    // The box is centred across the screen, but its top is found by dividing the spare height by
    // 2.6 instead of 2: on a 600-high screen with a 300-high box, the top sits at 300 / 2.6 ≈ 115
    // rather than 150.
    const Vector2 corner = {(screen.x - (inner.x + 2.0f * border)) * 0.5f,
                            (screen.y - (inner.y + 2.0f * border)) / 2.6f};
    ComicCaption::renderBox(renderer, Affine2(), corner, inner, 1.0f, 1.0f);

    Label label;
    label.size = ComicTextSize;
    label.anchor = Anchor::Left | Anchor::Top;
    label.color = Color{0, 0, 0, 255};
    label.layer = Layer::Hud;
    for (size_t i = 0; i < rows.size(); ++i) {
        const float y = corner.y + border + static_cast<float>(i) * step;
        const Row& row = rows[i];
        if (!row.label.empty()) {
            label.text = row.label;
            label.position = {corner.x + border, y};
            font.draw(label);
        }
        if (!row.value.empty()) {
            label.text = row.value;
            // Values are right-aligned to the widest row's edge, so every value ends in one
            // column.
            label.position = {corner.x + border + width - ComicTextWidth(font, row.value), y};
            font.draw(label);
        }
    }
}
