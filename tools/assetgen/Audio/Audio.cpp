#include "AssetGen.h"

namespace AssetGen {

bool GenerateAudio(const std::filesystem::path&, const std::filesystem::path&) {
    return true;  // filled in by the Audio part
}

}  // namespace AssetGen
