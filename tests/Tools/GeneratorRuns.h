// Running the asset generator from a test: one part of it into a folder of
// the test's own, and reading back what it wrote.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace generator {

namespace fs = std::filesystem;

// The generator the build made and ran.
inline const fs::path Path = fs::path(MORLICET_BIN_DIR) / ".." / "tools" / "assetgen" / "assetgen";

// The file's bytes; none for a missing file.
inline std::vector<char> ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the part ("atlas", "fonts", "audio") with dir/bin and dir/gen as its
// output folders and dir/log for what it prints; its exit status.
inline int RunPart(const std::string& part, const fs::path& dir)
{
    fs::create_directories(dir);
    const std::string command = "'" + Path.string() + "' " + part + " '" + (dir / "bin").string() + "' '" +
                                (dir / "gen").string() + "' > '" + (dir / "log").string() + "' 2>&1";
    return std::system(command.c_str());
}

}  // namespace generator
