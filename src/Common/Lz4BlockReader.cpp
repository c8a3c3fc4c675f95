#include "Common/Lz4BlockReader.h"

#include <algorithm>
#include <cstring>

// A length nibble of 15 goes on in the bytes that follow, each added, up to
// the first that is not 255.
bool Lz4BlockReader::length(uint64_t& value)
{
    if (value != 15)
        return true;
    uint8_t more = 255;
    while (more == 255) {
        if (in >= end)
            return false;
        more = *in++;
        value += more;
    }
    return true;
}

size_t Lz4BlockReader::fail()
{
    failed = true;
    state = State::Finished;
    return 0;
}

size_t Lz4BlockReader::read(uint8_t* out, size_t size)
{
    size_t written = 0;
    while (written < size && state != State::Finished) {
        if (state == State::Token) {
            if (in >= end)
                return written + fail();
            token = *in++;
            left = token >> 4;
            if (!length(left))
                return written + fail();
            state = State::Literals;
        }
        if (state == State::Literals) {
            const size_t n = static_cast<size_t>(std::min<uint64_t>(left, size - written));
            if (static_cast<size_t>(end - in) < n)
                return written + fail();
            std::memcpy(out + written, in, n);
            in += n;
            written += n;
            produced += n;
            left -= n;
            if (left > 0)
                break;
            if (in == end) { // the last sequence holds literals only
                state = State::Finished;
                break;
            }
            if (end - in < 2)
                return written + fail();
            offset = uint64_t(in[0]) | uint64_t(in[1]) << 8;
            in += 2;
            if (offset == 0 || offset > produced)
                return written + fail();
            left = token & 15u;
            if (!length(left))
                return written + fail();
            left += 4;
            state = State::Match;
        }
        // The match: bytes repeating from offset back, overlapping when the
        // offset is shorter than the match, so copied in growing steps.
        const size_t n = static_cast<size_t>(std::min<uint64_t>(left, size - written));
        uint8_t* to = out + written;
        size_t span = static_cast<size_t>(offset);
        for (size_t done = 0; done < n;) {
            const size_t step = std::min(n - done, span);
            std::memcpy(to + done, to + done - span, step);
            done += step;
            span += step;
        }
        written += n;
        produced += n;
        left -= n;
        if (left == 0)
            state = State::Token;
    }
    return written;
}
