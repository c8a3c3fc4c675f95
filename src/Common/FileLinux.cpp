// The executable's folder and the per-user data folder on Linux.
#include "Common/File.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include <pwd.h>
#include <unistd.h>

namespace {

std::filesystem::path bundlePathOverride;

std::filesystem::path CurrentFolder()
{
    std::error_code error;
    return std::filesystem::current_path(error);
}

// An environment variable's value, empty when it is unset.
std::string_view Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

std::string HomeFolder()
{
    const std::string_view home = Environment("HOME");
    if (!home.empty())
        return std::string(home);
    const passwd* entry = getpwuid(getuid());
    if (entry && entry->pw_dir)
        return entry->pw_dir;
    return {};
}

// "Two Words" becomes "two-words".
std::string FolderName(std::string_view application)
{
    std::string name;
    name.reserve(application.size());
    for (const char c : application)
        name.push_back(c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return name;
}

} // namespace

std::filesystem::path File::bundlePath()
{
    if (!bundlePathOverride.empty())
        return bundlePathOverride;
    char target[4096];
    const ssize_t length = readlink("/proc/self/exe", target, sizeof target - 1);
    if (length < 1)
        return CurrentFolder();
    return std::filesystem::path(std::string(target, static_cast<size_t>(length))).parent_path();
}

void File::setBundlePath(const std::filesystem::path& folder)
{
    bundlePathOverride = folder;
}

std::filesystem::path File::documentsPath(std::string_view, std::string_view application)
{
    // A data home that is not an absolute path is no data home (the XDG
    // base directory rules): it would put the data in the working folder.
    const std::filesystem::path dataHome = Environment("XDG_DATA_HOME");
    std::filesystem::path base;
    if (dataHome.is_absolute()) {
        base = dataHome;
    } else {
        const std::string home = HomeFolder();
        base = home.empty() ? CurrentFolder() : std::filesystem::path(home) / ".local" / "share";
    }
    return base / FolderName(application);
}
