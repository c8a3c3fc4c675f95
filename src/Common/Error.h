// The platform's fatal-error dialog.
#pragma once

#include <string_view>

namespace Error {

// Shows a blocking error dialog where the platform has one; the caller ends
// the process afterwards.
void showFatal(std::string_view title, std::string_view text);

} // namespace Error
