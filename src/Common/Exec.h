// Running another program and collecting what it prints.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Exec {

struct Result {
    int status = 1;     // the program's exit status; 128 + n when signal n ended it
    std::string output; // standard output and standard error, interleaved
};

// Runs the program (looked up on PATH) with the arguments as they are, each
// one word: no shell sees them. A program that cannot be started gives
// {1, empty output}.
Result run(std::string_view command, const std::vector<std::string>& arguments);

} // namespace Exec
