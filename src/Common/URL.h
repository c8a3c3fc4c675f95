// Opening a link in the desktop's browser.
#pragma once

#include <string_view>

namespace URL {

// Hands the link to the desktop as one argument; the outcome is not reported.
void open(std::string_view url);

} // namespace URL
