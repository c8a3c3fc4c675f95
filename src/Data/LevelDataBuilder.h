// Compact constant tables of one built-in level, and the function that turns
// them into its LevelData record at static initialisation. Each level file
// keeps its objects and their properties in two flat constant arrays: the
// objects in stored order, and every object's properties one after the other
// in the same order, each object taking the next propertyCount of them.
// The tables of level NN stand in namespace levelNN, apart from those of the
// other levels compiled in the same batch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>

#include "Data/LevelData.h"

// One placed object; its properties follow those of the object before it.
struct LevelObjectRecord {
    Class type = Class::Empty;
    int32_t id = 0;
    Vector2 position;
    uint32_t layer = 0;
    Variant variant = Variant::None;
    uint32_t propertyCount = 0;
};

// The whole constant description of one level.
struct LevelTables {
    std::string_view fileName;
    std::string_view title;
    bool mineDetector = false;
    int32_t grenades = 0;
    IVector2 size;      // in tiles
    IVector2 tileSize;  // in pixels
    Vector2 playableSize;
    std::span<const uint16_t> tiles;
    std::span<const LevelObjectRecord> objects;
    std::span<const LevelData::Property> properties;
};

// The number of properties that a list of objects takes; the level files
// check it against their property array at compile time.
constexpr size_t CountProperties(std::span<const LevelObjectRecord> objects) {
    size_t count = 0;
    for (const LevelObjectRecord& object : objects) count += object.propertyCount;
    return count;
}

// Builds the record: owned copies of the names, tiles, objects and property
// lists; the property values keep viewing the tables' constant text. The
// tables must agree (CountProperties(objects) == properties.size()); objects
// past the end of the property array would get only what is left.
LevelData BuildLevelData(const LevelTables& tables);
