// A global of the program that a test changes: put back as the test found
// it when the test ends, however it ends (a failed ASSERT returns early), so
// that a later test in the same process starts from the same state.
#pragma once

#include <utility>

template <typename T>
class KeepGlobal {
public:
    explicit KeepGlobal(T& global) : kept(global), saved(global) {}
    // Sets it for the test first.
    KeepGlobal(T& global, T value) : KeepGlobal(global) { kept = std::move(value); }
    ~KeepGlobal() { kept = std::move(saved); }
    KeepGlobal(const KeepGlobal&) = delete;
    KeepGlobal& operator=(const KeepGlobal&) = delete;

private:
    T& kept;
    T saved;
};
