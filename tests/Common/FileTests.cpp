/*
 * Tests File, a path wrapper whose read(), overwrite(), append() and create() open readers and
 * writers, whose load() maps a data file into memory, and whose fatal() ends the process with a
 * message naming the file. Readers return result structs with an ok flag that fail once the data
 * runs out or when the file never opened; writers that could not open ignore writes. Failures of
 * load() are death tests expecting exit code 1 and an exact message. The last tests cover the
 * documents folder and the bundle folder.
 */
#include "Common/File.h"

#include "ScratchFolder.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using ::testing::ElementsAre;

namespace {

// Copies the views so gtest compares and prints owned strings.
std::vector<std::string> Strings(const std::vector<std::string_view>& views)
{
    return {views.begin(), views.end()};
}

// The exact lines the fatal stop writes for a file and a reason.
std::string FatalLog(const std::filesystem::path& path, std::string_view reason)
{
    // The file name and reason form the first sentence, then a blank line, the reinstall advice
    // and the full path in parentheses.
    return path.filename().string() + " " + std::string(reason) +
           ".\n\nMissing or damaged data files. Try reinstalling. (" + path.string() + ")\n";
}

class FileStreams : public ::testing::Test {
protected:
    ScratchFolder folder;
    // Each test gets a fresh scratch folder, and data.bin inside it is the file most tests write
    // and read.
    std::filesystem::path path = folder / "data.bin";
};

} // namespace

// ---------------------------------------------------------------------------
// Readers

TEST_F(FileStreams, LinesSplitAtEveryKindOfBreakAndDropUnterminatedTail)
{
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // "\r\n", "\r" and "\n" each end a line, so "\r\r\n" is a lone break followed by a CRLF,
    // giving one empty line. Text after the last break is not returned, so "no break" gives
    // nothing, and the trailing "\r" of "x\n\r" ends an empty line.
    const Case cases[] = {
        {"a\r\nb\n\nc", {"a", "b", ""}},
        {"one\rtwo\r\r\nthree\n", {"one", "two", "", "three"}},
        {"no break", {}},
        {"\n", {""}},
        {"x\n\r", {"x", ""}},
    };
    for (const Case& c : cases) {
        WriteWhole(path, c.text);
        File::Reader reader = File(path).read();
        const File::LinesResult result = reader.lines();
        EXPECT_TRUE(result.ok) << c.text;
        EXPECT_EQ(Strings(result.lines), c.lines) << c.text;
    }
}

TEST_F(FileStreams, LinesStayValidWhenTheResultIsCopiedOrMoved)
{
    // A short text is stored inside the string object, so a naive move or
    // copy would leave the views pointing at the old object.
    WriteWhole(path, "ab\ncd\n");
    File::Reader reader = File(path).read();
    File::LinesResult moved = reader.lines();
    File::LinesResult copy = moved;
    File::LinesResult target;
    target = std::move(moved);
    // Changing the moved-from text shows the target no longer reads from it.
    moved.text.assign("zzzzzz");
    for (const File::LinesResult* result : {&copy, &target}) {
        ASSERT_EQ(result->lines.size(), 2u);
        EXPECT_EQ(result->lines[0], "ab");
        EXPECT_EQ(result->lines[1], "cd");
        // Each result's views must point inside that result's own text.
        EXPECT_GE(result->lines[0].data(), result->text.data());
        EXPECT_LT(result->lines[1].data(), result->text.data() + result->text.size());
    }
}

TEST_F(FileStreams, StringReadsTheRestAndFailsAtTheEnd)
{
    WriteWhole(path, "header:body");
    File::Reader reader = File(path).read();
    char header[7] = {};
    ASSERT_TRUE(reader.bytes(header, 7));
    EXPECT_EQ(std::string(header, 7), "header:");
    // After reading 7 of 11 bytes the position is 7 and 4 bytes remain.
    EXPECT_EQ(reader.tell(), 7);
    EXPECT_EQ(reader.left(), 4u);
    EXPECT_EQ(reader.tell(), 7) << "left() must not move the position";

    const File::StringResult rest = reader.string();
    EXPECT_TRUE(rest.ok);
    EXPECT_EQ(rest.text, "body");

    // An empty remainder counts as failure for string, lines and bytes alike.
    const File::StringResult atEnd = reader.string();
    EXPECT_FALSE(atEnd.ok);
    EXPECT_TRUE(atEnd.text.empty());
    EXPECT_FALSE(reader.lines().ok);
    EXPECT_FALSE(reader.bytes().ok);
}

TEST_F(FileStreams, NumbersNeedAllTheirBytes)
{
    const uint32_t a = 0xA1B2C3D4u;
    const uint64_t b = 0x0102030405060708ull;
    {
        File::Writer writer = File(path).overwrite();
        // Raw memory is written, so the numbers use the machine's byte order, which u32 and u64
        // read back the same way; "xyz" leaves 3 bytes, one short of a u32.
        writer.write(&a, sizeof a).write(&b, sizeof b).write("xyz");
    }
    File::Reader reader = File(path).read();
    const File::U32Result first = reader.u32();
    EXPECT_TRUE(first.ok);
    EXPECT_EQ(first.value, a);
    const File::U64Result second = reader.u64();
    EXPECT_TRUE(second.ok);
    EXPECT_EQ(second.value, b);

    const File::U32Result shortRead = reader.u32();
    EXPECT_FALSE(shortRead.ok);
    // A short read reports not ok and a zero value, never a partial number.
    EXPECT_EQ(shortRead.value, 0u);
}

TEST_F(FileStreams, BytesReadsTheWholeRest)
{
    const std::string data("\0\1\2\3", 4);
    WriteWhole(path, data);
    File::Reader reader = File(path).read();
    const File::BytesResult result = reader.bytes();
    EXPECT_TRUE(result.ok);
    // Zero bytes are kept; the whole rest comes back as bytes.
    EXPECT_THAT(result.bytes, ElementsAre(0, 1, 2, 3));
}

TEST_F(FileStreams, AReaderOfAMissingFileFailsEverything)
{
    File::Reader reader = File(folder / "missing").read();
    // A missing file leaves stream null; every read then fails, left() reports zero, and close()
    // is still called on it.
    EXPECT_EQ(reader.stream, nullptr);
    char buffer[4];
    EXPECT_FALSE(reader.bytes(buffer, 4));
    EXPECT_FALSE(reader.string().ok);
    EXPECT_FALSE(reader.bytes().ok);
    EXPECT_FALSE(reader.u32().ok);
    EXPECT_FALSE(reader.u64().ok);
    EXPECT_FALSE(reader.lines().ok);
    EXPECT_EQ(reader.left(), 0u);
    reader.close();
}

// ---------------------------------------------------------------------------
// Writers

TEST_F(FileStreams, OverwriteTruncatesAppendAddsCreateKeeps)
{
    File file(path);
    // Each writer is a temporary that ends with its statement, so the file is complete before
    // ReadWhole reads it.
    file.overwrite().write("first");
    file.overwrite().write("second");
    EXPECT_EQ(ReadWhole(path), "second");

    file.append().write("+more");
    EXPECT_EQ(ReadWhole(path), "second+more");

    // create() leaves an existing file's contents alone, and on a new path makes an empty file.
    file.create();
    EXPECT_EQ(ReadWhole(path), "second+more");

    File fresh(folder / "fresh");
    fresh.create();
    EXPECT_TRUE(std::filesystem::exists(fresh.path));
    EXPECT_EQ(std::filesystem::file_size(fresh.path), 0u);
}

TEST_F(FileStreams, AWriterThatCouldNotOpenDoesNothing)
{
    // The parent folder does not exist, so no mode can open the file.
    File file(folder / "no-such-folder" / "out.txt");
    File::Writer writer = file.overwrite();
    EXPECT_EQ(writer.stream, nullptr);
    // Writes to a null stream are chained no-ops, including the null buffer of size zero.
    writer.write("ignored").write(nullptr, 0);
    file.append().write("ignored");
    file.create();
    EXPECT_FALSE(std::filesystem::exists(file.path));
}

// ---------------------------------------------------------------------------
// Mappings and the fatal stop

TEST_F(FileStreams, LoadMapsTheExpectedBytesOfALongerFile)
{
    WriteWhole(path, "0123456789" + std::string(100, 'r'));
    // The expected size may be below the file's size: only the first 10 of 110 bytes are mapped.
    File::Loaded loaded = File(path).load(10);
    ASSERT_NE(loaded.data, nullptr);
    EXPECT_EQ(loaded.size, 10u);
    EXPECT_EQ(std::memcmp(loaded.data, "0123456789", 10), 0);

    // unload() returns 0 and resets data and size to empty.
    EXPECT_EQ(loaded.unload(), 0);
    EXPECT_EQ(loaded.data, nullptr);
    EXPECT_EQ(loaded.size, 0u);
    EXPECT_EQ(loaded.unload(), 0) << "a second unload is harmless";
}

TEST_F(FileStreams, LoadWithoutExpectedSizeMapsTheWholeFile)
{
    WriteWhole(path, "0123456789");
    File::Loaded loaded = File(path).load();
    ASSERT_EQ(loaded.size, 10u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(loaded.data), 10), "0123456789");
    loaded.unload();
}

using FileFatalDeathTest = FileStreams;

TEST_F(FileFatalDeathTest, ShortFileStopsWithBothSizes)
{
    WriteWhole(path, "123456789");
    // Nine bytes where ten are expected ends the process, with both sizes in the reason.
    EXPECT_EXIT(File(path).load(10), ::testing::ExitedWithCode(1),
                ::testing::HasSubstr(FatalLog(
                    path, "is 9 bytes where 10 were expected, so it is truncated or corrupt")));
}

TEST_F(FileFatalDeathTest, EmptyFileCannotBeMapped)
{
    WriteWhole(path, "");
    // A zero-length file cannot be mapped, even when zero bytes are expected.
    EXPECT_EXIT(File(path).load(0), ::testing::ExitedWithCode(1),
                ::testing::HasSubstr(FatalLog(path, "cannot be mapped into memory")));
}

// Each way a data file can fail to open says which it is. A pipe has no
// writer, so an open that waited for one would never return.
TEST_F(FileFatalDeathTest, AFileThatCannotBeOpenedSaysWhy)
{
    const std::filesystem::path pipe = folder / "audio_mono.ogg";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0) << std::strerror(errno);
    const std::filesystem::path directory = folder / "textures.lz4";
    std::filesystem::create_directory(directory);
    const std::filesystem::path loop = folder / "font_din.lz4";
    // The two links point at each other, so resolving either never ends.
    std::filesystem::create_symlink("font_comic.lz4", loop);
    std::filesystem::create_symlink("font_din.lz4", folder / "font_comic.lz4");
    WriteWhole(path, "0123456789");

    const struct {
        std::filesystem::path path;
        const char* reason;
    } cases[] = {
        {folder / "audio_stereo.ogg", "it does not exist"},
        {pipe, "it is a pipe"},
        {directory, "it is a directory"},
        {"/dev/zero", "it is a device"},
        {loop, "its symbolic links form a loop"},
        {path / "inside", "a folder on its path is not a folder"},
    };
    for (const auto& c : cases) {
        for (const uint64_t expected : {uint64_t{0}, uint64_t{16}}) {
            // Each case runs with no expected size and with 16, so the open failure is reported
            // before any size check; Eq requires the whole standard error output to match. The
            // last case fails because data.bin is a regular file on the path.
            EXPECT_EXIT(File(c.path).load(expected), ::testing::ExitedWithCode(1),
                        ::testing::Eq(FatalLog(c.path, fmt::format("cannot be opened ({})", c.reason))))
                << c.path << ", " << expected << " bytes expected";
        }
    }
}

TEST_F(FileFatalDeathTest, AFileWithoutReadPermissionSaysSo)
{
    // The permission check does not stop the superuser, so no failure could be observed.
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser may read any file";
    WriteWhole(path, "0123456789");
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    EXPECT_EXIT(File(path).load(0), ::testing::ExitedWithCode(1),
                ::testing::Eq(FatalLog(path, "cannot be opened (permission denied)")));
}

TEST_F(FileFatalDeathTest, FatalNamesTheFileFirstAndThePathLast)
{
    const std::filesystem::path pack = "packs/textures.lz4";
    // fatal() needs no existing file; only the path's file name and full text appear in the
    // message.
    EXPECT_EXIT(File::fatal(pack, "decodes to 3 bytes where 4 were expected"),
                ::testing::ExitedWithCode(1),
                ::testing::Eq("textures.lz4 decodes to 3 bytes where 4 were expected.\n\n"
                              "Missing or damaged data files. Try reinstalling. "
                              "(packs/textures.lz4)\n"));
}

// ---------------------------------------------------------------------------
// Folders

TEST(FileFolders, DocumentsPathFollowsTheDataHomeRules)
{
    struct Case {
        std::optional<std::string> dataHome;
        std::optional<std::string> home;
        std::string application;
        std::filesystem::path expected;
    };
    // An absolute XDG_DATA_HOME is used as it is, while an empty or relative one falls back to
    // HOME/.local/share. The application name is lower-cased with spaces turned into hyphens,
    // while hyphens, underscores and digits stay. The first argument appears in none of the
    // expected paths.
    const Case cases[] = {
        {"/data/xdg", "/home/u", "Morlicet", "/data/xdg/morlicet"},
        {"", "/home/u", "Morlicet", "/home/u/.local/share/morlicet"},
        // A relative data home is no data home: not the working folder's.
        {"relative/xdg", "/home/u", "Morlicet", "/home/u/.local/share/morlicet"},
        {std::nullopt, "/home/u", "Two Words", "/home/u/.local/share/two-words"},
        {std::nullopt, "/home/u", "MiXeD-Case_9", "/home/u/.local/share/mixed-case_9"},
    };
    for (const Case& c : cases) {
        ScopedEnvironment dataHome("XDG_DATA_HOME", c.dataHome);
        ScopedEnvironment home("HOME", c.home);
        EXPECT_EQ(File::documentsPath("Hobvale Games", c.application), c.expected)
            << c.application;
    }
}

TEST(FileFolders, DocumentsPathFallsBackToThePasswordDatabase)
{
    // With XDG_DATA_HOME unset and HOME empty, the home folder comes from the current user's
    // password entry; a user without one skips the test.
    const passwd* entry = getpwuid(getuid());
    if (!entry || !entry->pw_dir || !*entry->pw_dir)
        GTEST_SKIP() << "this user has no home folder in the password database";
    ScopedEnvironment dataHome("XDG_DATA_HOME", std::nullopt);
    ScopedEnvironment home("HOME", "");
    EXPECT_EQ(File::documentsPath("", "Morlicet"),
              std::filesystem::path(entry->pw_dir) / ".local" / "share" / "morlicet");
}

TEST(FileFolders, BundlePathIsTheExecutablesFolderUnlessPointedElsewhere)
{
    // tests_common is expected beside the running test program, so the default bundle path is the
    // executable's folder.
    EXPECT_TRUE(std::filesystem::exists(File::bundlePath() / "tests_common"))
        << File::bundlePath();

    ScratchFolder folder;
    File::setBundlePath(folder.path());
    EXPECT_EQ(File::bundlePath(), folder.path());
    // An empty path restores the default.
    File::setBundlePath({});
    EXPECT_TRUE(std::filesystem::exists(File::bundlePath() / "tests_common"));
}
