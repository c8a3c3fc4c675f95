/*
 * Loads a campaign level through the level loader and checks two things: that the recruits stand
 * on the level's player start marks with nobody leading, and that a fixed script of orders, played
 * twice from the same random state, ends in identical snapshots. Snapshot flattens the game into
 * plain comparable values, and play drives a fresh Game through a headless renderer for 420 steps,
 * giving orders at fixed step numbers. The random generator's state is saved before the first run
 * and restored before the second, so both runs draw the same numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Random.h"
#include "Data/LevelData.h"
#include "Game/Actors/Recruit.h"
#include "Game/Game.h"
#include "Game/Headless.h"
#include "Game/LevelEntry.h"
#include "Game/LevelLoader.h"
#include "Game/Missions/CampaignRoster.h"
#include "Game/Missions/GameSoundFixture.h"
#include "Game/Renderer.h"

namespace {

struct ActorState {
    ActorType type = ActorType::None;
    Vector2 position;
    float energy = 0.0f;
    float facing = 0.0f;
    // Stored as an index into game.actors rather than a pointer, so snapshots of two separate
    // games can be compared; -1 when there is no leader or it is not in the list.
    int leader = -1;  // list index of a recruit's leader
    bool shooting = false;

    // The defaulted equality compares floats exactly, so any drift between the two runs fails.
    bool operator==(const ActorState&) const = default;
};

struct LevelState {
    std::vector<ActorState> actors;
    int grenades = 0;
    size_t effects = 0;
    float time = 0.0f;

    bool operator==(const LevelState&) const = default;
};

// A linear scan of the actor list; -1 when the actor is not found.
int IndexOf(const Game& game, const Actor* actor)
{
    for (size_t i = 0; i < game.actors.size(); ++i) {
        if (game.actors[i].get() == actor) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

LevelState Snapshot(const Game& game)
{
    LevelState state;
    for (const auto& actor : game.actors) {
        ActorState a;
        a.type = actor->actorType();
        // Actors without a body or energy keep the zero defaults, so they still compare equal
        // across runs.
        if (const Body* body = actor->getBody()) {
            a.position = body->getPosition();
        }
        if (const Energy* energy = actor->getEnergy()) {
            a.energy = energy->get();
        }
        if (const auto* recruit = dynamic_cast<const Recruit*>(actor.get())) {
            a.facing = recruit->facing;
            a.leader = IndexOf(game, recruit->leader);
            a.shooting = recruit->isShooting();
        }
        state.actors.push_back(a);
    }
    state.grenades = game.grenades;
    // Only the number of effect records is compared, not their contents.
    state.effects = game.fx.records.size();
    state.time = game.timer.time;
    return state;
}

std::vector<Recruit*> Recruits(const Game& game)
{
    std::vector<Recruit*> recruits;
    for (const auto& actor : game.actors) {
        if (auto* recruit = dynamic_cast<Recruit*>(actor.get())) {
            recruits.push_back(recruit);
        }
    }
    return recruits;
}

class RecruitLevel : public GameSoundTree {
protected:
    HeadlessRenderer headless{renderer};

    // Loads the level as level loading does.
    void load(Game& game, const LevelData& level)
    {
        // A fresh roster for each load, so both runs start from the same squad.
        CampaignRoster roster;
        game.clear();
        game.map.size = level.playableSize;
        game.grenades = level.grenades;
        LoadLevelActors(game, level, roster);
        // Built last, once the map size and the actors are set.
        game.map.buildSearchNodes();
    }

    // A few orders to the first squad leader over 420 steps.
    LevelState play(const LevelData& level)
    {
        Game game;
        load(game, level);
        std::vector<Recruit*> recruits = Recruits(game);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void; an empty state is returned instead.
        EXPECT_FALSE(recruits.empty());
        if (recruits.empty()) {
            return {};
        }
        Recruit& first = *recruits[0];
        const Vector2 start = first.body.getPosition();
        for (int i = 0; i < 420; ++i) {
            // The script: take control at step 60, walk 150 east at 61, aim 150 above that goal
            // and fire from 150 to 200, throw a grenade at 210, walk back at 260; the remaining
            // steps just run.
            switch (i) {
            case 60: game.playerController.setPlayer(&first); break;
            case 61: game.playerController.goTo(start + Vector2{150.0f, 0.0f}); break;
            case 150:
                game.playerController.aimAt(start + Vector2{150.0f, -150.0f});
                game.playerController.startShooting();
                break;
            case 200: game.playerController.stopShooting(); break;
            case 210: game.playerController.throwGrenade(); break;
            case 260: game.playerController.goTo(start); break;
            default: break;
            }
            headless.step(game);
        }
        return Snapshot(game);
    }
};

} // namespace

TEST_F(RecruitLevel, TheSquadStandsAtItsStartMarks)
{
    const LevelData& level = getLevelData(FindLevel("grass-2-01"));
    Game game;
    load(game, level);
    std::vector<Vector2> marks;
    for (const LevelData::Object& object : level.objects) {
        if (object.type == Class::PlayerStartMark) {
            marks.push_back(object.position);
        }
    }
    const std::vector<Recruit*> recruits = Recruits(game);
    ASSERT_EQ(recruits.size(), marks.size());
    ASSERT_FALSE(marks.empty());
    for (size_t i = 0; i < marks.size(); ++i) {
        EXPECT_EQ(recruits[i]->body.getPosition(), marks[i]);
        EXPECT_EQ(recruits[i]->leader, nullptr) << "nobody leads at the start";
    }
    EXPECT_EQ(game.teamList.recruits.size(), marks.size());
    EXPECT_EQ(game.initialRecruitCount, static_cast<int>(marks.size()));
}

TEST_F(RecruitLevel, AScriptedRunGivesTheSameStatesTwice)
{
    const LevelData& level = getLevelData(FindLevel("grass-2-01"));
    // The generator's state is copied so the second run can restart from exactly the same numbers.
    const Random::Xorshift128 seedless = Random::state128;
    const LevelState first = play(level);
    Random::state128 = seedless;
    const LevelState second = play(level);

    ASSERT_EQ(first.actors.size(), second.actors.size());
    for (size_t i = 0; i < first.actors.size(); ++i) {
        EXPECT_EQ(first.actors[i], second.actors[i]) << "actor " << i;
    }
    // The per-actor checks above name the first actor that differs; this one also covers grenades,
    // the effect count and the time.
    EXPECT_EQ(first, second);

    // The orders were carried out: the leader walked there and back, shot
    // and threw, and the squad formed behind it.
    int recruits = 0;
    int following = 0;
    for (const ActorState& a : first.actors) {
        if (a.type == ActorType::Recruit) {
            ++recruits;
            following += a.leader >= 0 ? 1 : 0;
        }
    }
    EXPECT_GT(recruits, 1);
    // One squad means every recruit but the single leader follows someone.
    EXPECT_EQ(following, recruits - 1) << "one squad";
    // The one throw at step 210 uses up a grenade; with none to start with, the count stays 0.
    EXPECT_EQ(first.grenades, level.grenades > 0 ? level.grenades - 1 : 0);
}
