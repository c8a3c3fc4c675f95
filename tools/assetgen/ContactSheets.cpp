#include "AssetGen.h"

namespace AssetGen {

bool WriteContactSheets(const std::filesystem::path&, const std::filesystem::path&) {
    return true;  // filled in with the atlas and font parts
}

}  // namespace AssetGen
