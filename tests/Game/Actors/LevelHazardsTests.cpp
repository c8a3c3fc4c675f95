// Every built-in level loaded: each hazard, sheep, air strike, board and
// weather object makes its actor, and their links resolve as the level
// designs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Data/LevelData.h"
#include "Game/Actors/AirStrike.h"
#include "Game/Actors/Board.h"
#include "Game/Actors/Bulb.h"
#include "Game/Actors/LaserTurret.h"
#include "Game/Actors/Mine.h"
#include "Game/Actors/Saucer.h"
#include "Game/Actors/Sheep.h"
#include "Game/Actors/Weather.h"
#include "Game/Game.h"
#include "Game/Headless.h"
#include "Game/Renderer.h"

#include "LevelObjects.h"

namespace {

// The class of the object with the id, Empty when there is none.
Class ClassOf(const LevelData& level, int id)
{
    // A linear scan in which the first object with a matching id wins, so a duplicated id reports
    // the earlier object's class.
    for (const LevelData::Object& object : level.objects) {
        if (object.id == id) {
            return object.type;
        }
    }
    // No object has the id, so the link checks below expect no actor to be linked for it.
    return Class::Empty;
}

// These are the five classes that a sheep's route or pen, or an air strike's target, counts as a
// mark; CheckpointMark is not among them, so an id naming a checkpoint counts as no mark here.
bool IsMarkClass(Class type)
{
    return type == Class::Mark || type == Class::LinkedMark || type == Class::RiverMark ||
           type == Class::PlayerStartMark || type == Class::SheepPenMark;
}

// Saucers are matched by class and exact position because the actor exposes its position, not its
// object id; the first match wins and null means none sits there.
const LevelData::Object* ObjectAt(const LevelData& level, Class type, Vector2 position)
{
    for (const LevelData::Object& object : level.objects) {
        if (object.type == type && object.position == position) {
            return &object;
        }
    }
    return nullptr;
}

} // namespace

// Each built-in level is loaded into its own Game so that actor counts never carry over from one
// level to the next.
TEST(LevelHazards, EveryLevelMakesItsHazardsSheepStrikesBoardsAndWeatherLinkedAsDesigned)
{
    HeadlessRenderer headless(renderer);
    // These two totals are checked only after the loop, so the test fails if no level has a board
    // pattern or a strike with targets, rather than passing with nothing checked.
    size_t patterns = 0;
    size_t strikeTargets = 0;
    for (int index = 0; index < getLevelDataCount(); ++index) {
        const LevelData& level = getLevelData(index);
        SCOPED_TRACE(level.fileName);
        Game game;
        LoadBuiltInLevel(game, level);

        // All uses dynamic_cast, so an actor of a derived type is counted too; each count must
        // equal the number of objects of that class.
        EXPECT_EQ(All<Mine>(game).size(), CountOf(level, Class::Mine));
        EXPECT_EQ(All<Saucer>(game).size(), CountOf(level, Class::Saucer));
        EXPECT_EQ(All<Bulb>(game).size(), CountOf(level, Class::Bulb));
        EXPECT_EQ(All<AirStrike>(game).size(), CountOf(level, Class::AirStrike));
        EXPECT_EQ(All<Board>(game).size(), CountOf(level, Class::Board));
        EXPECT_EQ(All<Cloud>(game).size(), CountOf(level, Class::Cloud));
        EXPECT_EQ(All<Thunderstorm>(game).size(), CountOf(level, Class::Thunderstorm));
        // Rain and snow objects both make a WeatherEffect, so their counts are summed.
        EXPECT_EQ(All<WeatherEffect>(game).size(),
                  CountOf(level, Class::WeatherEffectRain) + CountOf(level, Class::WeatherEffectSnow));

        // Any Wind object at all means every cloud must be linked to a wind; with none, no cloud
        // may hold one.
        const bool windy = CountOf(level, Class::Wind) > 0;
        for (const Cloud* cloud : All<Cloud>(game)) {
            EXPECT_EQ(cloud->wind != nullptr, windy);
        }

        // Fences only between posts, as many as the posts name posts.
        const std::vector<LaserTurret*> turrets = All<LaserTurret>(game);
        EXPECT_EQ(turrets.size(), CountOf(level, Class::LaserTurret));
        for (const LaserTurret* turret : turrets) {
            // Slot k is active only when its connection id names a LaserTurret object. For
            // example, ids {5, 9} where 5 is a turret and 9 is a barrel give active {true, false}.
            for (size_t k = 0; k < LaserTurret::slots; ++k) {
                EXPECT_EQ(turret->active[k], ClassOf(level, turret->connectionIds[k]) == Class::LaserTurret);
            }
        }

        const std::vector<Sheep*> sheep = All<Sheep>(game);
        EXPECT_EQ(sheep.size(), CountOf(level, Class::Sheep));
        for (const Sheep* s : sheep) {
            // A sheep links a route or a pen only when the id names one of the mark classes; the
            // streamed id tells which link failed.
            EXPECT_EQ(s->route != nullptr, IsMarkClass(ClassOf(level, s->routeId))) << "LinkPath " << s->routeId;
            EXPECT_EQ(s->pen != nullptr, IsMarkClass(ClassOf(level, s->penId))) << "LinkPen " << s->penId;
            // A sheep with a route starts in Route; one without a route starts in Wait.
            EXPECT_EQ(s->state, s->route != nullptr ? SheepState::Route : SheepState::Wait);
        }

        // Each strike's targets are the marks among the ids it names; the
        // strikes are made in the order of their objects.
        std::vector<const LevelData::Object*> strikeObjects;
        for (const LevelData::Object& o : level.objects) {
            if (o.type == Class::AirStrike) {
                strikeObjects.push_back(&o);
            }
        }
        const std::vector<AirStrike*> strikes = All<AirStrike>(game);
        // This is an ASSERT because both vectors are indexed by k below.
        ASSERT_EQ(strikes.size(), strikeObjects.size());
        for (size_t k = 0; k < strikes.size(); ++k) {
            size_t marks = 0;
            // Each target property is read as an integer with a default of 0, so a missing
            // property counts only if some object of a mark class has that id.
            for (const PropertyName name : AirStrike::targetNames) {
                marks += IsMarkClass(ClassOf(level, strikeObjects[k]->i(name, 0))) ? 1 : 0;
            }
            EXPECT_EQ(strikes[k]->targets.size(), marks);
            // Planes are made exactly when the strike has at least one target.
            EXPECT_EQ(strikes[k]->planes.empty(), strikes[k]->targets.empty());
            strikeTargets += marks;
        }

        // Every stored pattern reads to steps, and a playback has its board.
        const std::vector<BoardPlaybackActor*> players = All<BoardPlaybackActor>(game);
        EXPECT_EQ(players.size(), CountOf(level, Class::BoardPlaybackActor));
        for (const BoardPlaybackActor* player : players) {
            // The board is linked only when boardId names a Board object.
            EXPECT_EQ(player->board != nullptr, ClassOf(level, player->boardId) == Class::Board);
            patterns += player->instructions.empty() ? 0 : 1;
        }
        for (const LevelData::Object& object : level.objects) {
            // Only objects that carry a Pattern property are parsed; each one must give at least
            // one step, and the pattern text is printed on failure.
            if (object.type == Class::BoardPlaybackActor && object.find(PropertyName::Pattern) != nullptr) {
                EXPECT_FALSE(ParseBoardPattern(object.s(PropertyName::Pattern)).empty()) << object.s(PropertyName::Pattern);
            }
        }

        // A golden saucer is one the level marks golden.
        for (const Saucer* s : All<Saucer>(game)) {
            // ASSERT stops the level here if no saucer object sits at the actor's position, since
            // the object is read on the next line.
            const LevelData::Object* object = ObjectAt(level, Class::Saucer, s->position());
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(s->golden, object->b(PropertyName::Golden));
        }

        // Ten headless steps run every loaded and linked actor's think and render a few times on
        // each level.
        for (int i = 0; i < 10; ++i) {
            headless.step(game);
        }
    }
    // These are totals over all levels, so one level with patterns or targets is enough for each
    // check.
    EXPECT_GT(patterns, 0u) << "the levels hold board patterns";
    EXPECT_GT(strikeTargets, 0u) << "the levels hold air strikes with targets";
}
