/*
 * Opens a link on Linux by running xdg-open with the link as its only argument.
 */
#include "Common/URL.h"

#include "Common/Exec.h"

namespace URL {

void open(std::string_view url)
{
    Exec::run("xdg-open", {std::string(url)});
}

} // namespace URL
