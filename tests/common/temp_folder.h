#pragma once
// A folder of a test's own: made fresh under /tmp when this is made, removed with everything in
// it when this goes (with the test fixture that holds it, or at the end of the program for a
// static one).

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

class TempFolder {
public:
    /// Makes /tmp/velmira-NAME-XXXXXX, the X's unique; path() is empty when that failed.
    explicit TempFolder(const std::string& name) {
        std::string pattern = "/tmp/velmira-" + name + "-XXXXXX";
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
