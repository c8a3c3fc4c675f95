/*
 * Reader and Writer each own one stdio stream, close it when destroyed or assigned over, and hand
 * it on when moved, leaving the source empty. Reader's reads of the whole rest size themselves
 * with left() and fail on an empty rest or a short read. Reader::lines keeps views into the string
 * it read, so LinesResult's copies and moves turn those views into offsets and back against their
 * own text. fatal reports a damaged data file and ends the program.
 */
#include "Common/File.h"

#include "Common/Error.h"
#include "Common/Log.h"

#include <fmt/format.h>

#include <cstdlib>

// ---------------------------------------------------------------------------
// Lines

namespace {

// A line as an offset into its text and a length, a form that survives a move of the text.
struct Span {
    size_t offset = 0;
    size_t size = 0;
};

// Every view must point into text; the offset is its distance from text's first byte.
std::vector<Span> Spans(const std::vector<std::string_view>& lines, const std::string& text)
{
    std::vector<Span> spans;
    spans.reserve(lines.size());
    for (const std::string_view line : lines)
        spans.push_back({static_cast<size_t>(line.data() - text.data()), line.size()});
    return spans;
}

std::vector<std::string_view> Views(const std::vector<Span>& spans, const std::string& text)
{
    std::vector<std::string_view> lines;
    lines.reserve(spans.size());
    for (const Span& span : spans)
        lines.emplace_back(text.data() + span.offset, span.size);
    return lines;
}

} // namespace

// Copying the views as they are would leave them pointing into other's text.
File::LinesResult::LinesResult(const LinesResult& other)
    : ok(other.ok), text(other.text), lines(Views(Spans(other.lines, other.text), text))
{
}

// Starts from the defaults and takes everything through move assignment.
File::LinesResult::LinesResult(LinesResult&& other) noexcept
{
    *this = std::move(other);
}

File::LinesResult& File::LinesResult::operator=(const LinesResult& other)
{
    if (this != &other) {
        ok = other.ok;
        text = other.text;
        lines = Views(Spans(other.lines, other.text), text);
    }
    return *this;
}

File::LinesResult& File::LinesResult::operator=(LinesResult&& other) noexcept
{
    if (this != &other) {
        // A short text lives inside the string object and so moves to
        // another address: the views are re-pointed by offset.
        const std::vector<Span> spans = Spans(other.lines, other.text);
        ok = other.ok;
        text = std::move(other.text);
        lines = Views(spans, text);
        // The source is left not ok and empty, with no views into the moved text.
        other.ok = false;
        other.text.clear();
        other.lines.clear();
    }
    return *this;
}

// ---------------------------------------------------------------------------
// Reader

File::Reader& File::Reader::operator=(Reader&& other) noexcept
{
    if (this != &other) {
        // Any stream already held is closed first, so taking another's never leaks one.
        close();
        stream = other.stream;
        other.stream = nullptr;
    }
    return *this;
}

void File::Reader::close()
{
    if (stream)
        std::fclose(stream);
    stream = nullptr;
}

long File::Reader::tell() const
{
    return stream ? std::ftell(stream) : -1;
}

uint64_t File::Reader::left() const
{
    if (!stream)
        return 0;
    const off_t here = ftello(stream);
    // The rest is found by seeking to the end and back; a stream that cannot seek, or a failed
    // seek, gives 0.
    if (here < 0 || fseeko(stream, 0, SEEK_END) != 0)
        return 0;
    const off_t end = ftello(stream);
    fseeko(stream, here, SEEK_SET);
    if (end < here)
        return 0;
    return static_cast<uint64_t>(end - here);
}

File::StringResult File::Reader::string()
{
    const uint64_t count = left();
    // An empty rest counts as failure, so an empty file never reads as ok.
    if (count == 0)
        return {};
    StringResult result{true, std::string(count, '\0')};
    // A short read drops the whole text and reports failure.
    if (std::fread(result.text.data(), 1, count, stream) != count)
        return {};
    return result;
}

File::BytesResult File::Reader::bytes()
{
    const uint64_t count = left();
    if (count == 0)
        return {};
    BytesResult result{true, std::vector<uint8_t>(count, 0)};
    if (std::fread(result.bytes.data(), 1, count, stream) != count)
        return {};
    return result;
}

bool File::Reader::bytes(void* destination, uint64_t count)
{
    if (!stream)
        return false;
    return std::fread(destination, 1, count, stream) == count;
}

File::U32Result File::Reader::u32()
{
    U32Result result;
    if (!bytes(&result.value, sizeof result.value))
        return {};
    result.ok = true;
    return result;
}

File::U64Result File::Reader::u64()
{
    U64Result result;
    if (!bytes(&result.value, sizeof result.value))
        return {};
    result.ok = true;
    return result;
}

File::LinesResult File::Reader::lines()
{
    StringResult read = string();
    LinesResult result;
    if (!read.ok)
        return result;
    result.ok = true;
    result.text = std::move(read.text);
    const std::string& text = result.text;
    size_t start = 0;
    // For "a\r\nb\nc" the breaks give "a" and "b"; "c" has no break after it and is dropped, while
    // "\n\n" gives two empty lines.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r')
            continue;
        result.lines.emplace_back(text.data() + start, i - start);
        // CR LF counts as one break, and a lone CR or LF ends a line of its own.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    return result;
}

// ---------------------------------------------------------------------------
// Writer

File::Writer& File::Writer::operator=(Writer&& other) noexcept
{
    if (this != &other) {
        close();
        stream = other.stream;
        other.stream = nullptr;
    }
    return *this;
}

void File::Writer::close()
{
    if (stream)
        std::fclose(stream);
    stream = nullptr;
}

File::Writer& File::Writer::write(const void* data, uint64_t size)
{
    // Nothing is written for a failed open or zero bytes; the writer returns itself so writes
    // chain.
    if (stream && size > 0)
        std::fwrite(data, 1, size, stream);
    return *this;
}

File::Writer& File::Writer::write(std::string_view text)
{
    return write(text.data(), text.size());
}

// ---------------------------------------------------------------------------
// File

FILE* File::open(const std::filesystem::path& path, const char* mode)
{
    return std::fopen(path.c_str(), mode);
}

File::Reader File::read() const
{
    return Reader(open(path, "rb"));
}

File::Writer File::overwrite() const
{
    return Writer(open(path, "wb"));
}

File::Writer File::append() const
{
    Writer writer(open(path, "ab"));
    if (writer.stream)
        std::fseek(writer.stream, 0, SEEK_END);
    return writer;
}

void File::create() const
{
    // "ab" creates a missing file and leaves an existing one as it is, where "wb" would empty it.
    if (FILE* stream = open(path, "ab"))
        std::fclose(stream);
}

void File::fatal(const std::filesystem::path& path, std::string_view reason)
{
    constexpr std::string_view title = "Missing or damaged data files";
    // For data/a.bin and "is truncated" the dialog reads "a.bin is truncated.", then a blank line
    // and the title followed by "Try reinstalling."; only the log gets the full path.
    const std::string text = fmt::format("{} {}.\n\n{}. Try reinstalling.",
                                         path.filename().string(), reason, title);
    Log::error("{} ({})", text, path.string());
    Error::showFatal(title, text);
    std::exit(1);
}
