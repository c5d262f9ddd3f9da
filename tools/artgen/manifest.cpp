/*
 * Turns manifest text into Entry records, line by line: a line is split into words, the first word
 * picks the kind, and the rest fill the fields that kind uses. Entries are appended to `out` in
 * line order without clearing it. The first bad line ends the parse, leaving the entries before it
 * in `out`.
 */
#include "manifest.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace assets {

namespace {

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        // Tested only where a word would start, so a '#' inside a word or quotes is kept as text.
        if (i >= line.size() || line[i] == '#') break;
        if (line[i] == '"') {
            const size_t end = line.find('"', i + 1);
            // An unclosed quote takes the rest of the line; "" gives an empty field.
            out.push_back(line.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1));
            i = end == std::string::npos ? line.size() : end + 1;
            continue;
        }
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

bool size(const std::string& s, int& w, int& h) {
    // Refuses "64" (one number read) and "64x0" (not positive).
    return std::sscanf(s.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0;
}

}  // namespace

bool parseManifest(const std::string& text, std::vector<Entry>& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so errors and Entry::line match the
        // file's own numbering.
        ++n;
        const auto f = fields(line);
        if (f.empty()) continue;
        Entry e;
        e.line = n;
        auto bad = [&](const std::string& why) {
            error = "manifest line " + std::to_string(n) + ": " + why;
            return false;
        };
        if (f[0] == "image") {
            if (f.size() < 4) return bad("image needs PATH WxH and at least one layer");
            e.kind = Entry::Image;
            e.path = f[1];
            if (!size(f[2], e.width, e.height)) return bad("bad size " + f[2]);
            e.layers.assign(f.begin() + 3, f.end());
        } else if (f[0] == "sound") {
            if (f.size() < 4) return bad("sound needs PATH DESIGN SECONDS");
            e.kind = Entry::Sound;
            e.path = f[1];
            e.sound = f[2];
            char* end = nullptr;
            e.seconds = std::strtod(f[3].c_str(), &end);
            // strtod must use up the whole word: "abc" leaves `end` at the start, "2s" leaves it
            // on the 's', and both are refused.
            if (end == f[3].c_str() || *end || e.seconds <= 0) return bad("bad length " + f[3]);
            if (f.size() > 4) e.text = f[4];
            if (e.sound == "voice" && e.text.empty()) return bad("a voice needs its spoken text");
        } else if (f[0] == "font" || f[0] == "file") {
            if (f.size() < 3) return bad(f[0] + " needs PATH SOURCE");
            e.kind = f[0] == "font" ? Entry::Font : Entry::File;
            e.path = f[1];
            e.source = f[2];
        } else if (f[0] == "list") {
            if (f.size() != 3) return bad("list needs PATH DESIGN");
            e.kind = Entry::List;
            e.path = f[1];
            e.sound = f[2];
        } else {
            return bad("unknown kind " + f[0]);
        }
        out.push_back(e);
    }
    return true;
}

}  // namespace assets
