/*
 * Turns one level's constant tables into an owned LevelData. The header fields and tiles are
 * copied, then each object record takes the next propertyCount entries of the flat property array,
 * tracked by a running offset.
 */
#include "Data/LevelDataBuilder.h"

#include <algorithm>

LevelData BuildLevelData(const LevelTables& tables) {
    LevelData level;
    level.fileName = std::string(tables.fileName);
    level.title = std::string(tables.title);
    level.mineDetector = tables.mineDetector;
    level.grenades = tables.grenades;
    level.size = tables.size;
    level.tileSize = tables.tileSize;
    level.playableSize = tables.playableSize;
    level.tiles.assign(tables.tiles.begin(), tables.tiles.end());

    level.objects.reserve(tables.objects.size());
    size_t next = 0;
    for (const LevelObjectRecord& record : tables.objects) {
        const size_t first = std::min(next, tables.properties.size());
        // Both clamps keep subspan in range when the counts overrun the array. With 10 properties,
        // next 8 and a count of 4, first is 8 and count becomes 2, and every later object gets
        // none.
        const size_t count = std::min<size_t>(record.propertyCount, tables.properties.size() - first);
        const auto properties = tables.properties.subspan(first, count);
        next = first + count;
        level.objects.push_back({
            .type = record.type,
            .id = record.id,
            .position = record.position,
            .layer = record.layer,
            .variant = record.variant,
            .properties = {properties.begin(), properties.end()},
        });
    }
    return level;
}
