// Test helpers: a temporary folder that removes itself, and an environment
// variable set for the length of a scope.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

// Creates a unique folder under the gtest temporary folder with mkdtemp. If mkdtemp fails, path_
// stays empty, path() returns an empty path and the destructor removes nothing.
class ScratchFolder {
public:
    ScratchFolder()
    {
        // mkdtemp rewrites the XXXXXX in place, which is why it gets the string's writable buffer.
        std::string pattern = ::testing::TempDir() + "morlicet-XXXXXX";
        if (mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~ScratchFolder()
    {
        // This overload of remove_all reports errors through the error_code instead of throwing
        // from the destructor.
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    // Copying is deleted so that no two objects ever remove the same folder.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Sets (or, with nullopt, unsets) a variable and restores it afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name)
    {
        // The old value is copied into a std::string before setenv or unsetenv run, since either
        // may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        if (old_)
            setenv(name_.c_str(), old_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

// Returns an empty string when the file cannot be opened, the same result an empty file gives.
inline std::string ReadWhole(const std::filesystem::path& path)
{
    std::string text;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t count = 0;
        while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            text.append(buffer, count);
        std::fclose(file);
    }
    return text;
}

inline void WriteWhole(const std::filesystem::path& path, std::string_view text)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    // A fatal assertion in a helper returns only from the helper, so the calling test goes on
    // after a failure.
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}
