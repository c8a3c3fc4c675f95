// Files: read-only mappings of data files, buffered streams, the
// executable's folder, the per-user data folder and the fatal stop for a
// missing or damaged data file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct File {
    // A read-only mapping. It stays mapped until its owner calls unload.
    struct Loaded {
        const uint8_t* data = nullptr; // first byte, null when empty
        uint64_t size = 0;             // bytes mapped

        // Unmaps and empties the mapping; 0 on success and for an empty one.
        int unload();
        // Gives the pages of the first upTo bytes that have been read back to
        // the system: they no longer count as the program's memory, and are
        // read from the file again when touched.
        void dropPages(uint64_t upTo) const;
    };

    struct StringResult {
        bool ok = false;
        std::string text;
    };

    struct BytesResult {
        bool ok = false;
        std::vector<uint8_t> bytes;
    };

    struct U32Result {
        bool ok = false;
        uint32_t value = 0;
    };

    struct U64Result {
        bool ok = false;
        uint64_t value = 0;
    };

    // The text and views of its lines. Copies and moves re-point the views
    // into their own text.
    struct LinesResult {
        bool ok = false;
        std::string text;
        std::vector<std::string_view> lines;

        LinesResult() = default;
        LinesResult(const LinesResult& other);
        LinesResult(LinesResult&& other) noexcept;
        LinesResult& operator=(const LinesResult& other);
        LinesResult& operator=(LinesResult&& other) noexcept;
        ~LinesResult() = default;
    };

    // A stream opened for reading; every operation fails when the open did.
    struct Reader {
        FILE* stream = nullptr; // null when the open failed

        Reader() = default;
        explicit Reader(FILE* s) : stream(s) {}
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;
        Reader(Reader&& other) noexcept : stream(other.stream) { other.stream = nullptr; }
        Reader& operator=(Reader&& other) noexcept;
        ~Reader() { close(); }

        void close();
        long tell() const;
        // Bytes from the position to the end; 0 when a position is unknown.
        uint64_t left() const;
        // Everything from the position to the end; fails when nothing is left.
        StringResult string();
        BytesResult bytes();
        // True only when all count bytes were read.
        bool bytes(void* destination, uint64_t count);
        // In the machine's byte order.
        U32Result u32();
        U64Result u64();
        // The rest split at LF, CR and CR LF; text after the last break is
        // not a line.
        LinesResult lines();
    };

    // A stream opened for writing; writes do nothing when the open failed.
    struct Writer {
        FILE* stream = nullptr;

        Writer() = default;
        explicit Writer(FILE* s) : stream(s) {}
        Writer(const Writer&) = delete;
        Writer& operator=(const Writer&) = delete;
        Writer(Writer&& other) noexcept : stream(other.stream) { other.stream = nullptr; }
        Writer& operator=(Writer&& other) noexcept;
        ~Writer() { close(); }

        void close();
        Writer& write(const void* data, uint64_t size);
        Writer& write(std::string_view text);
    };

    std::filesystem::path path;

    explicit File(std::filesystem::path p) : path(std::move(p)) {}

    // Maps the file, or its first expectedSize bytes when that is not 0.
    // A missing, short or unmappable file ends the program, and so does
    // anything that is no regular file (a pipe, a folder, a device).
    Loaded load(uint64_t expectedSize = 0) const;

    static FILE* open(const std::filesystem::path& path, const char* mode);
    Reader read() const;
    Writer overwrite() const;
    Writer append() const;
    // Makes sure the file exists without changing its contents.
    void create() const;

    // The folder of the running executable, or the one set with
    // setBundlePath (tests point it at a folder of their own).
    static std::filesystem::path bundlePath();
    // An empty path goes back to the executable's folder.
    static void setBundlePath(const std::filesystem::path& folder);

    // The per-user data folder; it is not created here.
    static std::filesystem::path documentsPath(std::string_view organisation,
                                               std::string_view application);

    // Reports a missing or damaged data file and ends the program with
    // exit status 1.
    [[noreturn]] static void fatal(const std::filesystem::path& path, std::string_view reason);
};
