#include "Common/Log.h"

#include <cstdio>
#include <string>

#include <unistd.h>

namespace Log {

void writeLine(std::string_view line)
{
    // On a terminal, anything still buffered on standard output goes first
    // so that the two streams appear in the order they were written.
    if (isatty(fileno(stderr)))
        std::fflush(stdout);
    std::string text(line);
    text.push_back('\n');
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

} // namespace Log
