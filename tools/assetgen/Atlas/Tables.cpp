#include "Atlas/Tables.h"

#include "AssetGen.h"

#include <cstdio>
#include <string>

namespace AssetGen::Atlas {

namespace {

constexpr const char* Banner = "// Written by assetgen atlas from the same data as textures.lz4. Do not edit.\n";

std::string Format(const char* format, auto... args) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

bool Write(const std::filesystem::path& path, const std::string& text) {
    return WriteFileIfChanged(path, text.data(), text.size());
}

std::string SlicesHeader() {
    std::string out = Banner;
    out += "#pragma once\n\n#include \"Data/Slice.h\"\n\nnamespace Slices {\n";
    const std::vector<SliceEntry>& all = AllSlices();
    for (int g = 0; g < GroupCount; ++g) {
        const Group group = static_cast<Group>(g);
        out += Format("\nnamespace %s {\n", GroupName(group));
        for (const SliceEntry& entry : all)
            if (entry.group == group) out += Format("extern const Slice %s;\n", entry.name.c_str());
        if (group == Group::fx) {
            out += "\n// Pictures of one kind, for random choice.\n";
            for (const FxList& list : FxLists())
                out += Format("extern const Slice* const %s[%zu];\n", list.name, list.members.size());
        }
        out += Format("}  // namespace %s\n", GroupName(group));
    }
    out += "\n}  // namespace Slices\n";
    return out;
}

// The fill after a slice's rectangle; none for a mixed one.
const char* FillInitialiser(int32_t fill) {
    switch (fill) {
    case 1: return ", SliceFill::Opaque";
    case 2: return ", SliceFill::Uniform";
    default: return "";
    }
}

std::string SlicesSource(const std::vector<SliceRect>& rects) {
    std::string out = Banner;
    out += "#include \"Generated/Slices.h\"\n\nnamespace Slices {\n";
    const std::vector<SliceEntry>& all = AllSlices();
    for (int g = 0; g < GroupCount; ++g) {
        const Group group = static_cast<Group>(g);
        out += Format("\nnamespace %s {\n", GroupName(group));
        for (size_t i = 0; i < all.size(); ++i) {
            if (all[i].group != group) continue;
            const SliceRect& r = rects[i];
            out += Format("const Slice %s = {%d, %d, %d, %d, %d, %d, %d, %d, %d%s};\n", all[i].name.c_str(),
                          r.width, r.height, r.trimX, r.trimY, r.atlasX, r.atlasY, r.trimmedWidth,
                          r.trimmedHeight, r.layer, FillInitialiser(r.fill));
        }
        if (group == Group::fx) {
            for (const FxList& list : FxLists()) {
                out += Format("const Slice* const %s[%zu] = {", list.name, list.members.size());
                for (size_t m = 0; m < list.members.size(); ++m)
                    out += Format("%s&%s", m ? ", " : "", list.members[m].c_str());
                out += "};\n";
            }
        }
        out += Format("}  // namespace %s\n", GroupName(group));
    }
    out += "\n}  // namespace Slices\n";
    return out;
}

// An X-macro over every slice, X(group, name), in id order; lets tests and
// tools walk the whole table.
std::string SliceListHeader() {
    std::string out = Banner;
    out += "#pragma once\n\n#define MORLICET_FOR_EACH_SLICE(X) \\\n";
    for (const SliceEntry& entry : AllSlices())
        out += Format("    X(%s, %s) \\\n", GroupName(entry.group), entry.name.c_str());
    out += "\n";
    return out;
}

std::string AssetImagesHeader() {
    std::string out = Banner;
    out += "#pragma once\n\n#include <cstdint>\n#include <vector>\n\nnamespace Assets {\n\n";
    out += "namespace Fonts {\nconstexpr int32_t CollectorComic = 0;\nconstexpr int32_t TGL_0_1451Eng = 1;\n}  // namespace Fonts\n";
    out += "\nnamespace Images {\n";
    const std::vector<SliceEntry>& all = AllSlices();
    for (int g = 0; g < GroupCount; ++g) {
        const Group group = static_cast<Group>(g);
        out += Format("\nnamespace %s {\n", GroupName(group));
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].group == group)
                out += Format("constexpr int32_t %s = %d;\n", all[i].name.c_str(),
                              static_cast<int>(i) + FirstImageId);
        if (group == Group::fx)
            for (const FxList& list : FxLists())
                out += Format("extern const std::vector<int32_t> %s;\n", list.name);
        out += Format("}  // namespace %s\n", GroupName(group));
    }
    out += "\n}  // namespace Images\n\n}  // namespace Assets\n";
    return out;
}

std::string AssetImagesSource() {
    std::string out = Banner;
    out += "#include \"Generated/AssetImages.h\"\n\nnamespace Assets::Images::fx {\n\n";
    for (const FxList& list : FxLists()) {
        out += Format("const std::vector<int32_t> %s = {", list.name);
        for (size_t m = 0; m < list.members.size(); ++m)
            out += Format("%s%s", m ? ", " : "", list.members[m].c_str());
        out += "};\n";
    }
    out += "\n}  // namespace Assets::Images::fx\n";
    return out;
}

std::string OffsetList(const char* name, const std::vector<FrameOffset>& offsets) {
    std::string out = Format("constexpr Vector2 %s[%zu] = {\n", name, offsets.size());
    for (size_t i = 0; i < offsets.size(); ++i)
        out += Format("%s{%d, %d},%s", i % 8 == 0 ? "    " : " ", offsets[i].x, offsets[i].y,
                      i % 8 == 7 || i + 1 == offsets.size() ? "\n" : "");
    out += "};\n";
    return out;
}

// The anchor offsets of the alien, robot and sheep frames: where each
// picture's untrimmed top-left corner lies relative to the drawing position.
std::string FrameOffsetsHeader(const ArtOffsets& offsets) {
    std::string out = Banner;
    out += "#pragma once\n\n#include \"Common/Vector2.h\"\n\nnamespace FrameOffsets {\n\n";
    out += OffsetList("alien", offsets.alien);
    out += OffsetList("robot", offsets.robot);
    out += OffsetList("sheep", offsets.sheep);
    out += "\n}  // namespace FrameOffsets\n";
    return out;
}

// What the game checks textures.lz4 against when it maps the file.
std::string AtlasFileHeader(uint64_t checksum) {
    std::string out = Banner;
    out += "#pragma once\n\n#include <cstdint>\n\n";
    out += "// Checksum64 of the bytes of textures.lz4.\n";
    out += Format("constexpr uint64_t textures_checksum = 0x%016llxull;\n", static_cast<unsigned long long>(checksum));
    return out;
}

}  // namespace

bool WriteTables(const std::filesystem::path& genDir, const std::vector<SliceRect>& rects,
                 const ArtOffsets& offsets, uint64_t checksum) {
    if (rects.size() != AllSlices().size()) {
        std::fprintf(stderr, "assetgen: %zu slice rectangles for %zu slices\n", rects.size(),
                     AllSlices().size());
        return false;
    }
    return Write(genDir / "Slices.h", SlicesHeader()) && Write(genDir / "Slices.cpp", SlicesSource(rects)) &&
           Write(genDir / "SliceList.h", SliceListHeader()) &&
           Write(genDir / "AssetImages.h", AssetImagesHeader()) &&
           Write(genDir / "AssetImages.cpp", AssetImagesSource()) &&
           Write(genDir / "FrameOffsets.h", FrameOffsetsHeader(offsets)) &&
           Write(genDir / "AtlasFile.h", AtlasFileHeader(checksum));
}

}  // namespace AssetGen::Atlas
