#include "AssetGen.h"

namespace AssetGen {

bool GenerateAtlas(const std::filesystem::path&, const std::filesystem::path&) {
    return true;  // filled in by the Atlas part
}

}  // namespace AssetGen
