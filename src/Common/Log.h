// The error log: one formatted line to standard error, nothing else.
#pragma once

#include <fmt/format.h>

#include <string_view>
#include <utility>

namespace Log {

// Writes the line and a line break to standard error in one piece.
void writeLine(std::string_view line);

// Formats with brace formatting and writes the result as one line.
template <typename... Args>
void error(fmt::format_string<Args...> format, Args&&... args)
{
    writeLine(fmt::format(format, std::forward<Args>(args)...));
}

} // namespace Log
