// The checksums the asset generator records in its tables are those of the
// data files it wrote in the same run, byte for byte.
#include "Common/Checksum.h"
#include "Generated/AtlasFile.h"
#include "Generated/Fonts.h"
#include "Generated/SoundTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string ReadFile(const std::string& name) {
    std::ifstream in(std::string(MORLICET_BIN_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DataFileChecksums, TheTablesRecordTheChecksumOfEachFileAsBuilt) {
    ASSERT_TRUE(font_din50.fileChecksum && font_comic50.fileChecksum);
    const struct {
        const char* file;
        uint64_t recorded;
    } files[] = {
        {"textures.lz4", textures_checksum},
        {"font_din.lz4", *font_din50.fileChecksum},
        {"font_comic.lz4", *font_comic50.fileChecksum},
        {"audio_mono.ogg", sound_bank_mono_checksum},
        {"audio_stereo.ogg", sound_bank_stereo_checksum},
    };
    for (const auto& f : files) {
        const std::string bytes = ReadFile(f.file);
        ASSERT_FALSE(bytes.empty()) << f.file;
        EXPECT_EQ(Checksum64(bytes.data(), bytes.size()), f.recorded) << f.file;
    }
}

}  // namespace
