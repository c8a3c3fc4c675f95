// This platform has no fatal-error dialog: the message goes to the log only.
#include "Common/Error.h"

namespace Error {

void showFatal(std::string_view, std::string_view) {}

} // namespace Error
