// The map: the world's spatial index of bodies. Moving bodies sit in a flat
// list every query scans; bodies that never move are filed in 256-unit
// sectors. It also owns the level's waypoint graph. It never owns a body.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "Common/Vector2.h"
#include "Game/Actor.h"
#include "Game/MapSearch.h"
#include "Game/MovingIndex.h"

class Body;
class MapBlockingCheck;

// The ground kind whose clods explosions throw.
enum class TerrainType : uint8_t {
    Grass = 0,
    Snow = 1,
    Sand = 2,
};

class Map {
public:
    struct SectorKey {
        size_t operator()(IVector2 sector) const;
    };

    static constexpr float sectorSize = 256.0f;
    static constexpr float searchCellSize = 30.0f;

    // Debug line-of-sight mode: the segment walk records its sectors with
    // the coordinates exchanged.
    bool swapSectorAxes = false;
    std::vector<Body*> dynamicBodies;
    // The same list filed by place, for queries that cover a few cells; a
    // query files the bodies that moved since the last one.
    mutable MovingIndex movingIndex;
    std::unordered_map<IVector2, std::vector<Body*>, SectorKey> staticSectors;
    std::unordered_map<Body*, std::vector<IVector2>> bodySectors;
    MapSearch::Grid searchGrid;
    std::vector<MapSearchNode*> searchNodes;  // the grid's nodes in grid order
    std::unique_ptr<MapBlockingCheck> defaultCheck;
    Vector2 size;  // playable size, set before the graph is built
    TerrainType terrainType = TerrainType::Grass;

    Map();
    ~Map();
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    // Replaces the default check: solid, saucer, building, laser turret, barrel.
    void createMapBlockingCheck();

    IVector2 classifyPoint(Vector2 p) const;
    // Appends the sectors the box touches, columns outer, rows inner.
    void classifyBox(Box box, std::vector<IVector2>& out) const;
    // Appends every sector the segment from a to b passes through or
    // touches, in order from a; nothing for a segment with a non-finite end.
    void classifyLine(Vector2 a, Vector2 b, std::vector<IVector2>& out) const;

    // A moving body, filed by the type of its owner, which must be whole by
    // now (built, not being built).
    void add(Body* body);
    // A body that never moves, filed under the sectors of its bounding box.
    void addStatic(Body* body);
    // Takes the body out of both indexes; unknown or null bodies are ignored.
    void remove(Body* body);

    const std::vector<Body*>* getSectorContents(IVector2 sector) const;
    std::vector<Body*>& getSectorContents(IVector2 sector, bool create);

    std::vector<Body*> getAt(Vector2 p) const;
    std::vector<Body*> getTouchingBox(Vector2 corner, float w, float h) const;
    std::vector<Body*> getInRadius(Vector2 centre, float r) const;
    // The same bodies less those that fail `keep`, which is asked first, before
    // any geometry, so that bodies of no interest cost little. `keep` must
    // not query the map.
    std::vector<Body*> getInRadius(Vector2 centre, float r, const std::function<bool(const Body&)>& keep) const;
    // The same bodies less those whose owner is of no kind in `kinds`: the
    // moving bodies of other kinds are not even read, where the kinds are few.
    std::vector<Body*> getInRadius(Vector2 centre, float r, ActorKinds kinds,
                                   const std::function<bool(const Body&)>& keep) const;
    std::vector<Body*> getOnLine(Vector2 a, Vector2 b) const;
    bool bodyLineIntersecting(const Body& body, Vector2 a, Vector2 b) const;

    // Whether a body whose material blocks for the check is at the point,
    // touches the box (other than `ignored`), lies within the radius or on
    // the segment: the answers of the queries above, found without listing
    // what they find, so in no order and stopping at the first.
    bool blocksAt(Vector2 p, const MapBlockingCheck& check) const;
    bool blocksTouchingBox(Vector2 corner, float w, float h, const MapBlockingCheck& check, const Body* ignored) const;
    bool blocksInRadius(Vector2 centre, float r, const MapBlockingCheck& check) const;
    bool blocksOnLine(Vector2 a, Vector2 b, const MapBlockingCheck& check) const;

    // Rebuilds the waypoint graph for the current size and bodies.
    void buildSearchNodes();
    // Empties both indexes; the graph, the default check and the size stay.
    void clear();

private:
    void unfileStatic(Body* body);
    // Appends the moving bodies that pass the test, in list order, reading
    // only those the index files near the extent spanned by a and b when
    // that is cheaper than the whole list.
    template <typename Test>
    void appendMovingNear(Vector2 a, Vector2 b, const Test& test, std::vector<Body*>& out) const;
    // As appendMovingNear, for a test that refuses every body whose owner is
    // of no kind in `kinds`: reads the bodies of those kinds alone where
    // that is cheaper still.
    template <typename Test>
    void appendMovingOfKinds(Vector2 a, Vector2 b, ActorKinds kinds, const Test& test, std::vector<Body*>& out) const;
    // Appends the bodies touching the box that pass `keep`, asked first, and
    // `also`, asked last: static bodies first, each once, then the moving
    // ones in list order. Unless `kinds` is anyKind, `keep` refuses every
    // body whose owner is of no kind in it. The number of static ones.
    template <typename Keep, typename Also>
    size_t appendTouchingBox(Vector2 corner, float w, float h, ActorKinds kinds, const Keep& keep, const Also& also,
                           std::vector<Body*>& out) const;
    template <typename Keep>
    std::vector<Body*> inRadius(Vector2 centre, float r, ActorKinds kinds, const Keep& keep) const;
    // Whether a static body filed in the sector passes the test.
    template <typename Test>
    bool anyInSector(IVector2 sector, Test test) const;
    // Whether a moving body that may meet the extent spanned by a and b
    // passes the test, which refuses every body of a material outside
    // `materials` (one bit each).
    template <typename Test>
    bool anyMovingNear(Vector2 a, Vector2 b, uint32_t materials, Test test) const;
    void classifyExtent(float left, float top, float right, float bottom, std::vector<IVector2>& out) const;
    // Visits classifyExtent's sectors in its order until a visit returns
    // true; whether one did.
    template <typename Visit>
    bool forEachSector(float left, float top, float right, float bottom, Visit visit) const;
};
