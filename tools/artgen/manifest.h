#pragma once
// The placeholder pack's manifest: every file the game names, with the size each image must have
// and what it depicts. One entry a line ('#' starts a comment):
//   image PATH WxH LAYER...            (the layers are drawn in order; tools/artgen/README.md)
//   sound PATH DESIGN SECONDS ["spoken text"]
//   font  PATH SOURCE-FILE
//   file  PATH SOURCE-FILE             (copied; a relative source is next to the manifest)
//   list  PATH DESIGN                  (a text file naming every sound of that design, one a line)

#include <string>
#include <vector>

namespace assets {

struct Entry {
    enum Kind { Image, Sound, Font, File, List } kind = Image;
    std::string path;
    int line = 0;
    // Images.
    int width = 0, height = 0;
    std::vector<std::string> layers;  ///< painter tokens, NAME[:ARG,...][@X,Y,W,H[,TURN]]
    // Sounds.
    std::string sound;  ///< the design: voice, music:NAME or an effect's name (lists: the design listed)
    double seconds = 0;
    std::string text;
    /// The espeak-ng voice of a line in another language (from the table beside the manifest,
    /// voices.tsv, whose row `line` is then); empty: the pack's English voice.
    std::string voice;
    // Fonts and copied files.
    std::string source;
};

/// Parses manifest text; on a bad line returns false with the line named in `error`.
bool parseManifest(const std::string& text, std::vector<Entry>& out, std::string& error);

/// The manifest the program was built with.
const std::vector<Entry>& builtInManifest();
const Entry* findEntry(const std::string& path);

}  // namespace assets
