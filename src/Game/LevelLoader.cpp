#include "Game/LevelLoader.h"

#include <unordered_map>
#include <utility>

#include "Data/TileWater.h"
#include "Game/Actors/AirStrike.h"
#include "Game/Actors/Alien.h"
#include "Game/Actors/Board.h"
#include "Game/Actors/Brain.h"
#include "Game/Actors/EnemyGenerator.h"
#include "Game/Actors/FloatingObject.h"
#include "Game/Actors/FurBall.h"
#include "Game/Actors/Hazards.h"
#include "Game/Actors/Mark.h"
#include "Game/Actors/Pickup.h"
#include "Game/Actors/Raft.h"
#include "Game/Actors/Recruit.h"
#include "Game/Actors/RecruitImpostor.h"
#include "Game/Actors/River.h"
#include "Game/Actors/Robot.h"
#include "Game/Actors/Sheep.h"
#include "Game/Actors/StaticActors.h"
#include "Game/Actors/Tank.h"
#include "Game/Actors/Teleport.h"
#include "Game/Actors/Vehicle.h"
#include "Game/Actors/WaterBody.h"
#include "Game/Actors/Weather.h"
#include "Game/Game.h"
#include "Game/Missions/AmbientSound.h"
#include "Game/Missions/CampaignRoster.h"
#include "Game/Missions/CutscenePlaybackActor.h"
#include "Game/Missions/Scripts.h"
#include "Game/Missions/SoundScape.h"
#include "Game/Missions/Triggers.h"

namespace {

using ActorFactory = std::unique_ptr<Actor> (*)(Game&, const LevelData::Object&);

// The factories, asked in this order; each makes the actors of its own
// classes (entering their bodies in the map itself) and nothing for others.
constexpr ActorFactory factories[] = {
    CreateTrigger,
    CreateStaticActor,
    CreateMark,
    CreatePickup,
    CreateHazard,
    CreateWeather,
};

// An actor that takes the game and its level object.
template <typename T>
std::unique_ptr<Actor> Make(Game& game, const LevelData::Object& object)
{
    return std::make_unique<T>(game, object);
}

// The actors the loader makes itself, by the object's class.
std::unique_ptr<Actor> CreateByClass(Game& game, const LevelData::Object& object)
{
    switch (object.type) {
    case Class::AirStrike:
        return Make<AirStrike>(game, object);
    case Class::Board:
        return MakePlaced<Board>(game, object);
    case Class::BoardPlaybackActor:
        return Make<BoardPlaybackActor>(game, object);
    case Class::DestroyGoldenSaucer:
        return Make<DestroyGoldenSaucer>(game, object);
    case Class::KillAllEnemy:
        return Make<KillAllEnemy>(game, object);
    case Class::AmbientSound:
        return Make<AmbientSound>(game, object);
    case Class::CutscenePlaybackActor:
        return Make<CutscenePlaybackActor>(game, object);
    case Class::Sheep:
        return MakePlaced<Sheep>(game, object);
    case Class::RecruitImpostor:
        return MakePlaced<RecruitImpostor>(game, object);
    case Class::Teleport:
        return MakePlaced<Teleport>(game, object);
    case Class::SoundScapePlaybackActor:
        return Make<SoundScapePlaybackActor>(game, object);
    case Class::Raft:
        return MakePlaced<Raft>(game, object);
    case Class::FloatingObject:
        return MakePlaced<FloatingObject>(game, object);
    case Class::River:
        return Make<River>(game, object);
    case Class::RiverArea:
        return Make<RiverArea>(game, object);
    case Class::Alien:
        return MakePlaced<Alien>(game, object);
    case Class::Brain:
        return MakePlaced<Brain>(game, object);
    case Class::Robot:
        return MakePlaced<Robot>(game, object);
    case Class::FurBall:
        return MakePlaced<FurBall>(game, object);
    case Class::EnemyGenerator:
        return Make<EnemyGenerator>(game, object);
    case Class::Car:
        return MakePlaced<Vehicle>(game, object);
    case Class::Tank:
        return MakePlaced<Tank>(game, object);
    // Each kind of actor joins this switch as it is built, placed or not;
    // until then its objects make no actor and count as unhandled.
    default:
        return nullptr;
    }
}

// Adds a water body of the material at the origin with the boxes, unless
// there are none; true when one was made.
bool AddWaterBody(Game& game, Vector2 origin, BodyMaterial material, const std::vector<Box>& boxes)
{
    if (boxes.empty()) {
        return false;
    }
    auto body = std::make_unique<WaterBody>(game, origin, material);
    for (const Box& box : boxes) {
        body->body.addBox(box);
    }
    body->place();
    game.addActor(std::move(body));
    return true;
}

// The deep water, shallow water and land bodies of every tile, rows from
// the top and columns from the left; returns how many were made.
uint32_t AddTileWater(Game& game, const LevelData& level)
{
    uint32_t made = 0;
    for (int r = 0; r < level.size.y; ++r) {
        for (int c = 0; c < level.size.x; ++c) {
            const size_t index = static_cast<size_t>(c) + static_cast<size_t>(level.size.x) * static_cast<size_t>(r);
            if (index >= level.tiles.size()) {
                continue;  // a short tile list: the missing tiles are dry
            }
            const TileWater& water = GetTileWater(level.tiles[index]);
            const Vector2 origin{static_cast<float>(c * level.tileSize.x), static_cast<float>(r * level.tileSize.y)};
            made += AddWaterBody(game, origin, BodyMaterial::DeepWater, water.deep) ? 1 : 0;
            made += AddWaterBody(game, origin, BodyMaterial::ShallowWater, water.shallow) ? 1 : 0;
            made += AddWaterBody(game, origin, BodyMaterial::Land, water.land) ? 1 : 0;
        }
    }
    return made;
}

// A frame 20 units thick centred on the edges of the playable area: top,
// bottom, left, right.
uint32_t AddBorders(Game& game)
{
    const float w = game.map.size.x;
    const float h = game.map.size.y;
    const struct {
        Vector2 origin;
        Box box;
    } borders[] = {
        {{-10.0f, -10.0f}, {0.0f, 0.0f, w + 20.0f, 20.0f}},
        {{-10.0f, h - 10.0f}, {0.0f, 0.0f, w + 20.0f, 20.0f}},
        {{-10.0f, 10.0f}, {0.0f, 0.0f, 20.0f, h - 10.0f}},
        {{w - 10.0f, 10.0f}, {0.0f, 0.0f, 20.0f, h - 10.0f}},
    };
    uint32_t made = 0;
    for (const auto& border : borders) {
        made += AddWaterBody(game, border.origin, BodyMaterial::Border, {border.box}) ? 1 : 0;
    }
    return made;
}

// One recruit per player start; returns how many were made.
// The recruits stay out of the id map.
uint32_t AddRecruits(Game& game, const std::vector<PlayerStart>& starts)
{
    uint32_t made = 0;
    for (const PlayerStart& start : starts) {
        auto recruit = std::make_unique<Recruit>(game, start.position, start.cutsceneId, start.identity, start.blue);
        recruit->place();
        game.addActor(std::move(recruit));
        ++made;
    }
    return made;
}

int CountRecruits(const Game& game)
{
    int count = 0;
    for (const std::unique_ptr<Actor>& actor : game.actors) {
        count += actor->actorType() == ActorType::Recruit ? 1 : 0;
    }
    return count;
}

} // namespace

std::vector<PlayerStart> PlayerStarts(const LevelData& level, CampaignRoster& roster)
{
    int count = 0;
    for (const LevelData::Object& object : level.objects) {
        count += object.type == Class::PlayerStartMark ? 1 : 0;
    }
    const std::vector<RecruitIdentity> identities = roster.assign(count);

    std::vector<PlayerStart> starts;
    for (const LevelData::Object& object : level.objects) {
        if (object.type != Class::PlayerStartMark) {
            continue;
        }
        PlayerStart start;
        start.position = object.position;
        start.cutsceneId = object.i(PropertyName::RecruitCutsceneId, 0);
        start.blue = object.b(PropertyName::Blue);
        if (starts.size() < identities.size()) {
            start.identity = identities[starts.size()];
        }
        starts.push_back(std::move(start));
    }
    return starts;
}

std::unique_ptr<Actor> CreateLevelActor(Game& game, const LevelData::Object& object)
{
    for (const ActorFactory factory : factories) {
        if (std::unique_ptr<Actor> actor = factory(game, object)) {
            return actor;
        }
    }
    return CreateByClass(game, object);
}

uint64_t LoadLevelActors(Game& game, const LevelData& level, CampaignRoster& roster)
{
    std::unordered_map<int, Actor*> ids;
    uint32_t created = 0;
    uint32_t unhandled = 0;
    int unhandledGenerators = 0;

    for (const LevelData::Object& object : level.objects) {
        std::unique_ptr<Actor> actor = CreateLevelActor(game, object);
        if (!actor) {
            ++unhandled;
            unhandledGenerators += object.type == Class::EnemyGenerator ? 1 : 0;
            continue;
        }
        ids[object.id] = game.addActor(std::move(actor));
        ++created;
    }

    created += AddTileWater(game, level);
    created += AddBorders(game);
    created += AddRecruits(game, PlayerStarts(level, roster));

    game.initialRecruitCount += CountRecruits(game);
    // The timer runs on from level to level; a mission's time counts from here.
    game.levelStartTime = game.timer.time;

    // Links only resolve ids; the map's order is no order to rely on.
    for (const auto& [id, actor] : ids) {
        actor->link(ids);
    }

    game.unhandledGenerators = unhandledGenerators;
    game.initialize();
    game.events.push_back({GameEvent::Kind::LevelStarted, 0, EnemyType::Alien, false});

    return static_cast<uint64_t>(unhandled) << 32 | created;
}
