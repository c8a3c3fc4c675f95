// One raw LZ4 block decoded a piece at a time, so that a large block never
// needs its whole decoded size in memory at once. Each piece is written
// right after the pieces before it; the caller keeps the last `history`
// bytes decoded before a piece in front of it, which is as far back as a
// match can reach.
#pragma once

#include <cstddef>
#include <cstdint>

struct Lz4BlockReader {
    static constexpr size_t history = 65535;

    const uint8_t* in = nullptr;   // the rest of the block
    const uint8_t* end = nullptr;
    uint64_t produced = 0;         // bytes decoded so far
    bool failed = false;           // the block is malformed

    Lz4BlockReader(const uint8_t* block, size_t size) : in(block), end(block + size) {}

    // Decodes the next `size` bytes into out, with the bytes decoded before
    // them in front of out (at least min(history, produced) of them).
    // Returns the bytes written: fewer only when the block ends or is
    // malformed (failed).
    size_t read(uint8_t* out, size_t size);
    // Whether the whole block has been decoded.
    bool finished() const { return state == State::Finished; }

private:
    enum class State { Token, Literals, Match, Finished };

    bool length(uint64_t& value);
    size_t fail();

    State state = State::Token;
    uint8_t token = 0;
    uint64_t left = 0;    // literal or match bytes still to write
    uint64_t offset = 0;  // of the match
};
