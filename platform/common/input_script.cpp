/*
 * Turns script text into a list of commands, one line at a time: the comment is cut off, the rest
 * is split at white space, and the first word decides how many words may follow and how they are
 * read. Parsing stops at the first bad line, and commands from the lines before it are already in
 * the output by then.
 */
#include "platform/common/input_script.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

// Coordinates and seconds beyond this are refused: they would overflow the game's floats and
// frame counts (a coordinate of 1e90 becomes infinity).
constexpr double kLargest = 1e6;

bool number(const std::string& s, double& out) {
    // strtod consumes nothing from an empty string and leaves end on the terminator, so without
    // this test it would pass as 0.
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The whole word must be used up, so "1.5s" is refused, and isfinite rejects the "inf" and
    // "nan" that strtod accepts.
    return end && *end == '\0' && std::isfinite(out) && std::abs(out) <= kLargest;
}

}  // namespace

bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int n = 0;
    while (std::getline(in, raw)) {
        ++n;
        // A '#' starts a comment even inside a word: "shot a#b.png" saves to "a". File names
        // cannot hold spaces either, since "shot a b.png" splits into three words and is refused.
        const auto hash = raw.find('#');
        std::istringstream words(hash == std::string::npos ? raw : raw.substr(0, hash));
        std::vector<std::string> f;
        for (std::string w; words >> w;) f.push_back(w);
        if (f.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(n) + ": " + why;
            return false;
        };
        // Reads f[first] onward without a bounds check, so the word count must be verified before
        // it is called.
        auto nums = [&](size_t first, size_t count, std::vector<double>& v) {
            for (size_t i = first; i < first + count; ++i) {
                double d;
                if (!number(f[i], d)) return false;
                v.push_back(d);
            }
            return true;
        };
        ScriptCommand c{ScriptCommand::Wait};
        c.line = n;
        const std::string& cmd = f[0];
        std::vector<double> v;
        if (cmd == "wait") {
            if (f.size() != 2) return fail("wait takes one number of seconds");
            if (!nums(1, 1, v) || v[0] < 0) return fail("not a number of seconds: " + f[1]);
            c.seconds = v[0];
        } else if (cmd == "down" || cmd == "move" || cmd == "up" || cmd == "tap") {
            if (f.size() != 3) return fail(cmd + " takes X Y");
            if (!nums(1, 2, v)) return fail("not a coordinate in: " + raw);
            c.kind = cmd == "down"   ? ScriptCommand::Down
                     : cmd == "move" ? ScriptCommand::Move
                     : cmd == "up"   ? ScriptCommand::Up
                                     : ScriptCommand::Tap;
            c.from = {static_cast<float>(v[0]), static_cast<float>(v[1])};
        } else if (cmd == "drag") {
            if (f.size() != 5 && f.size() != 6) return fail("drag takes X1 Y1 X2 Y2 [SECONDS]");
            // v ends up with four numbers, or five when a duration is given; the size test keeps
            // v[4] from being read when it is not there. "drag 10 10 200 10" gives four and takes
            // the 0.5 s default below.
            if (!nums(1, f.size() - 1, v) || (v.size() == 5 && v[4] < 0))
                return fail("not a number in: " + raw);
            c.kind = ScriptCommand::Drag;
            c.from = {static_cast<float>(v[0]), static_cast<float>(v[1])};
            c.to = {static_cast<float>(v[2]), static_cast<float>(v[3])};
            c.seconds = v.size() == 5 ? v[4] : 0.5;
        } else if (cmd == "key") {
            if (f.size() != 2 || f[1] != "back") return fail("the only key is: key back");
            c.kind = ScriptCommand::KeyBack;
        } else if (cmd == "background" || cmd == "foreground") {
            if (f.size() != 1) return fail(cmd + " takes nothing");
            c.kind = cmd == "background" ? ScriptCommand::Background : ScriptCommand::Foreground;
        } else if (cmd == "shot") {
            if (f.size() != 2) return fail("shot takes one file name");
            c.kind = ScriptCommand::Shot;
            c.text = f[1];
        } else if (cmd == "wait-scene") {
            if (f.size() != 2 && f.size() != 3) return fail("wait-scene takes NAME [SECONDS]");
            c.kind = ScriptCommand::WaitScene;
            c.text = f[1];
            // Set before the optional number is read, so "wait-scene NAME" alone waits up to 30 s,
            // which is 1800 frames.
            c.seconds = 30;
            if (f.size() == 3 && (!nums(2, 1, v) || v[0] < 0))
                return fail("not a number of seconds: " + f[2]);
            if (f.size() == 3) c.seconds = v[0];
        } else {
            return fail("unknown command: " + cmd);
        }
        out.push_back(c);
    }
    return true;
}
