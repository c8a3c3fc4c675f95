/*
 * Resolves a river's links to its first mark and to its scrap and respawn areas, then on its first
 * think walks the mark chain into legs. getStreamVector reads those legs to give the current at a
 * point, and actorRemoved drops any link or leg that names a removed actor. link must run before
 * think, because the walk starts from firstMark. A river area only carries a box and infinite
 * energy.
 */
#include "Game/Actors/River.h"

#include <algorithm>

#include "Common/Geometry.h"
#include "Game/Actors/Mark.h"
#include "Game/Energy.h"

// ============================================================== RIVER

River::River(Game& /*game*/, const LevelData::Object& object)
    : body(this, BodyMaterial::Solid), firstMarkId(object.i(PropertyName::LinkRiverStart)),
      scrapAreaId(object.i(PropertyName::LinkScrapArea)), respawnAreaId(object.i(PropertyName::LinkRespawnArea))
{
    body.setPosition(object.position);
}

void River::link(const std::unordered_map<int, Actor*>& ids)
{
    Actor* first = Linked(ids, firstMarkId);
    // Only a linked mark has a next mark to follow; a plain mark makes a
    // course without legs.
    firstMark = first && first->actorType() == ActorType::Mark ? dynamic_cast<LinkedMark*>(first) : nullptr;
    Actor* scrap = Linked(ids, scrapAreaId);
    // A linked actor of any other type leaves the area link null.
    scrapArea = scrap && scrap->actorType() == ActorType::RiverArea ? static_cast<RiverArea*>(scrap) : nullptr;
    Actor* respawn = Linked(ids, respawnAreaId);
    respawnArea =
        respawn && respawn->actorType() == ActorType::RiverArea ? static_cast<RiverArea*>(respawn) : nullptr;
}

float River::think()
{
    buildSegments();
    return -1.0f;
}

void River::buildSegments()
{
    // Cleared first, so a second call rebuilds the course instead of appending to it.
    segments.clear();
    Mark* current = firstMark;
    while (current) {
        const auto* linked = dynamic_cast<LinkedMark*>(current);
        Mark* next = linked ? linked->next : nullptr;
        if (!next) {
            break;
        }
        segments.push_back({current, next});
        // For A→B→C→A this gives the legs AB, BC and CA.
        if (next == firstMark) {
            break;  // a loop: the closing leg is in
        }
        // A chain that loops back to a later mark would never reach the
        // first one again; a leg already walked ends it too.
        if (std::any_of(segments.begin(), segments.end() - 1,
                        [next](const Segment& s) { return s.from == next; })) {
            // For A→B→C→B the legs are AB, BC and CB; B already starts an earlier leg, so the walk
            // stops there.
            break;
        }
        current = next;
    }
}

Vector2 River::getStreamVector(Vector2 p) const
{
    Vector2 stream{0.0f, 0.0f};
    for (const Segment& s : segments) {
        const Vector2 from = s.from->position();
        const Vector2 to = s.to->position();
        const float d = Length(p - ClosestPointOnLine(p, Line{from, to}));
        if (d < reach) {
            const Vector2 along = to - from;
            const float length = Length(along);
            // A zero-length leg keeps a zero vector and adds no current.
            const Vector2 unit = length > 0.0f ? along / length : along;
            // The pull fades linearly with distance: at d = 25 a leg adds (1 − 0.25) × 50 = 37.5
            // along its direction, and where legs overlap their pulls add up.
            stream = stream + unit * ((1.0f - d / reach) * strength);
        }
    }
    return stream;
}

Energy* River::getEnergy()
{
    return &EnergyInfinite::instance();
}

void River::actorRemoved(Actor* actor)
{
    // Without its first mark the whole course is emptied.
    if (actor == firstMark) {
        firstMark = nullptr;
        segments.clear();
    }
    if (actor == scrapArea) {
        scrapArea = nullptr;
    }
    if (actor == respawnArea) {
        respawnArea = nullptr;
    }
    // Legs that touch the removed actor are dropped, so getStreamVector never reads its position.
    std::erase_if(segments, [actor](const Segment& s) { return s.from == actor || s.to == actor; });
}

// ============================================================== RIVER AREA

RiverArea::RiverArea(Game& /*game*/, const LevelData::Object& object) : body(this, BodyMaterial::None)
{
    body.setPosition(object.position);
    body.addBox(0.0f, 0.0f, object.f(PropertyName::Width, 0.0f), object.f(PropertyName::Height, 0.0f));
}

Energy* RiverArea::getEnergy()
{
    return &EnergyInfinite::instance();
}
