/*
 * Draws one slice's picture by offering the entry to each family of drawers in the order listed.
 * The first that claims it fills the image and stops the rest, and an entry none claims becomes a
 * shaded token.
 */
#include "Atlas/Art.h"

#include "Atlas/ArtParts.h"
#include "Atlas/Draw.h"

namespace AssetGen::Atlas {

namespace {

// A plain shaded token for a picture no art file claims.
Image Token(const SliceEntry& entry) {
    Canvas canvas(32, 32);
    const uint32_t seed = HashString(entry.picture);
    // The colour comes only from the hash of the picture name, so a picture keeps its token
    // colour.
    const Rgb color{0.3 + Rand01(seed, 0) * 0.6, 0.3 + Rand01(seed, 1) * 0.6, 0.3 + Rand01(seed, 2) * 0.6};
    RoundRect(canvas.cr(), 3, 3, 26, 26, 6);
    FillShaded(canvas.cr(), color, 0, 0, 32, 32);
    return canvas.finish();
}

}  // namespace

Image DrawPicture(const SliceEntry& entry) {
    Image image;
    if (DrawTile(entry, image) || DrawCreature(entry, image) || DrawMachine(entry, image) ||
        DrawBuilding(entry, image) || DrawScenery(entry, image) || DrawEffect(entry, image) ||
        DrawComic(entry, image) || DrawFrontEnd(entry, image) || DrawInterface(entry, image))
        return image;
    return Token(entry);
}

}  // namespace AssetGen::Atlas
