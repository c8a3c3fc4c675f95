#include "AssetGen.h"

namespace AssetGen {

bool GenerateFonts(const std::filesystem::path&, const std::filesystem::path&) {
    return true;  // filled in by the Fonts part
}

}  // namespace AssetGen
