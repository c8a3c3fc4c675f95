// The art files. Each draws the pictures it knows and returns false for
// the others.
#pragma once

#include "Atlas/Catalogue.h"
#include "Atlas/Image.h"

namespace AssetGen::Atlas {

bool DrawTile(const SliceEntry& entry, Image& out);
bool DrawCreature(const SliceEntry& entry, Image& out);
bool DrawMachine(const SliceEntry& entry, Image& out);
bool DrawBuilding(const SliceEntry& entry, Image& out);
bool DrawScenery(const SliceEntry& entry, Image& out);
bool DrawEffect(const SliceEntry& entry, Image& out);
bool DrawComic(const SliceEntry& entry, Image& out);
bool DrawFrontEnd(const SliceEntry& entry, Image& out);
bool DrawInterface(const SliceEntry& entry, Image& out);

}  // namespace AssetGen::Atlas
