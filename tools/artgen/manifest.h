#pragma once
// The placeholder pack's manifest: every file the game names, with the size each image must
// have and how the stand-in is drawn or sounded. One entry a line:
//   image PATH WxH RRGGBB LOOK [cell=WxH] [hole=X,Y,W,H]
//         (LOOK: panel, round, button, curtain, dimmer, backdrop, room, glow, bar, sheet)
//   sound PATH tone|voice|music SECONDS ["spoken text"]
//   font  PATH SOURCE-FILE
// '#' starts a comment.

#include <string>
#include <vector>

namespace assets {

struct Entry {
    enum Kind { Image, Sound, Font } kind = Image;
    std::string path;
    int line = 0;
    // Images.
    int width = 0, height = 0;
    unsigned color = 0;
    std::string look;
    int cellW = 0, cellH = 0;
    int holeX = 0, holeY = 0, holeW = 0, holeH = 0;  ///< a transparent window, pixels from the top-left
    // Sounds.
    std::string sound;  // tone, voice or music
    double seconds = 0;
    std::string text;
    // Fonts.
    std::string source;
};

/// Parses manifest text; on a bad line returns false with the line named in `error`.
bool parseManifest(const std::string& text, std::vector<Entry>& out, std::string& error);

/// The manifest the program was built with.
const std::vector<Entry>& builtInManifest();
const Entry* findEntry(const std::string& path);

}  // namespace assets
