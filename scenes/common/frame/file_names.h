#pragma once
// The names of a scene's picture files.

#include <string>

/// A numbered file name from a pattern such as "gfx/SceneRequest/%d.png".
std::string numbered(const std::string& pattern, int n);

/// The pictures of one folder: `constexpr Folder file{"gfx/SceneMenu1Step2/"};` then
/// file("Tutup.png") is "gfx/SceneMenu1Step2/Tutup.png".
struct Folder {
    const char* dir;  ///< ends with '/'
    std::string operator()(const std::string& name) const { return dir + name; }
};
