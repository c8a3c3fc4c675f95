#include "Common/DataFileCheck.h"

#include "Common/Checksum.h"

void CheckDataFile(const std::filesystem::path& path, const File::Loaded& mapping,
                   std::optional<uint64_t> checksum)
{
    if (checksum && Checksum64(mapping.data, mapping.size) != *checksum)
        File::fatal(path, "is damaged (its checksum does not match)");
}
