#pragma once
// The family's album of dish photos on a computer: every photo the finish takes is kept as a
// file of its own, named by the date and time it was taken, and none ever replaces another.

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "engine/files.h"

class PhotoAlbum {
public:
    using Clock = std::function<std::time_t()>;
    /// Photos go into `folder` (created when missing); `clock` gives the time they are named by
    /// (default: now, local time). `ops` are the steps of the write (tests make one fail).
    explicit PhotoAlbum(std::string folder, Clock clock = {}, engine::FileOps& ops = engine::FileOps::real());

    /// Copies the picture at `source` into the album as "Velmira YYYY-MM-DD HH-MM-SS.png"
    /// (" (2)", " (3)"… when that name is taken), written completely under a temporary name
    /// and then given its name, so the album never holds a part of a photo. Returns the new
    /// file's path, or empty when it could not be kept: the first failure is said on standard
    /// error, later ones are not, and the game goes on either way.
    std::string keep(const std::string& source);
    /// The same for a picture already in memory (PNG bytes).
    std::string keepPicture(const std::vector<uint8_t>& png);

    const std::string& folder() const { return folder_; }

private:
    std::string fail(const std::string& why);  ///< says it the first time; returns empty
    std::string folder_;
    Clock clock_;
    engine::FileOps& ops_;
    bool told_ = false;
};
