// assetgen PART BINDIR GENDIR
//   PART is atlas, fonts, audio or sheets. Every run is deterministic: the
//   same sources give the same bytes.
#include "AssetGen.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace AssetGen {

// Leaves a file whose bytes already equal data untouched, so its modification time does not
// change. Otherwise it writes path plus ".tmp" and renames that over path. It prints and returns
// false when the write or the rename fails.
bool WriteFileIfChanged(const std::filesystem::path& path, const void* data, size_t size) {
    std::ifstream in(path, std::ios::binary);
    if (in) {
        std::vector<char> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (old.size() == size && std::memcmp(old.data(), data, size) == 0) return true;
    }
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    // Truncating clears any .tmp file left behind by an earlier run.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size))) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", tmp.c_str());
        return false;
    }
    out.close();
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::fprintf(stderr, "assetgen: cannot rename %s: %s\n", tmp.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

}  // namespace AssetGen

int main(int argc, char** argv) {
    // Exit code 2 marks a usage error, and 1 marks a part that failed.
    if (argc != 4) {
        std::fprintf(stderr, "usage: assetgen atlas|fonts|audio|sheets BINDIR GENDIR\n");
        return 2;
    }
    const std::filesystem::path binDir = argv[2];
    const std::filesystem::path genDir = argv[3];
    std::error_code ec;
    std::filesystem::create_directories(binDir, ec);
    std::filesystem::create_directories(genDir, ec);

    const char* part = argv[1];
    bool ok = false;
    if (std::strcmp(part, "atlas") == 0) ok = AssetGen::GenerateAtlas(binDir, genDir);
    else if (std::strcmp(part, "fonts") == 0) ok = AssetGen::GenerateFonts(binDir, genDir);
    else if (std::strcmp(part, "audio") == 0) ok = AssetGen::GenerateAudio(binDir, genDir);
    else if (std::strcmp(part, "sheets") == 0) return AssetGen::WriteContactSheets(binDir, genDir) ? 0 : 1;
    else {
        std::fprintf(stderr, "assetgen: unknown part \"%s\"\n", part);
        return 2;
    }
    // A failed part leaves no stamp. For part "fonts" the stamp is genDir/fonts.stamp.
    if (!ok) return 1;
    // The stamp tells the build this part ran to its end.
    std::ofstream((genDir / part).replace_extension(".stamp")) << "ok\n";
    return 0;
}
