// The pictures of the atlas, drawn from code.
#pragma once

#include "Atlas/Catalogue.h"
#include "Atlas/Image.h"
#include "Atlas/Tables.h"

namespace AssetGen::Atlas {

// Draws one slice's untrimmed picture. Pure: the same entry gives the same
// pixels on any thread.
Image DrawPicture(const SliceEntry& entry);

// The anchor offsets the alien, robot and sheep pictures are drawn around.
ArtOffsets FrameOffsetsOfArt();

}  // namespace AssetGen::Atlas
