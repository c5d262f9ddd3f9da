/*
 * Keeps the chosen language and answers from it which recording to play, how long to wait for it
 * and which text to draw. choose() loads the texts at once, while voice paths and recording
 * lengths are looked up on first use and then remembered. Those two caches belong to one asset
 * root and are emptied when it changes. English skips the voice lookup and leaves the text table
 * empty, so callers get back what they passed in.
 */
#include "services/languages.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <cstdio>
#include <map>
#include <sstream>

#include "engine/audio.h"
#include "engine/files.h"

namespace {

std::string chosen_ = Languages::kEnglish;
std::map<std::string, std::string> texts_;       // of the chosen language
std::map<std::string, std::string> voiceFiles_;  // English path -> the file it plays
std::map<std::string, double> lengths_;          // file -> seconds
std::string root_;                               // the asset root these were read from

// The pack's text file, or nothing when the pack has none (an older pack: English alone); a file
// that is there but cannot be read is named.
bool readPackText(const std::string& path, std::vector<uint8_t>& bytes) {
    std::string error;
    bool missing = false;
    if (engine::readFile(path, engine::FileKind::Text, bytes, error, &missing)) return true;
    if (!missing) std::fprintf(stderr, "velmira: cannot read \"%s\": %s\n", path.c_str(), error.c_str());
    return false;
}

// A file that cannot be read gives an empty list, the same as one holding nothing but blank lines
// and # comments.
std::vector<std::string> readLines(const std::string& assetPath) {
    std::vector<uint8_t> bytes;
    std::vector<std::string> lines;
    if (!readPackText(engine::Assets::resolve(assetPath), bytes)) return lines;
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    }
    return lines;
}

// Has to run before voiceFiles_ or lengths_ is consulted, since their keys are paths relative to
// the asset root and mean other files in another pack.
void forgetIfPackChanged() {
    if (root_ == engine::Assets::root()) return;
    root_ = engine::Assets::root();
    voiceFiles_.clear();
    lengths_.clear();
}

// Makes no root check itself: afterLine() calls voiceFile() first, which has already dropped
// another pack's lengths. A negative length is remembered too, so the file is not measured again.
double lengthOf(const std::string& file) {
    auto it = lengths_.find(file);
    if (it == lengths_.end())
        it = lengths_.emplace(file, engine::oggDurationSeconds(engine::Assets::resolve(file))).first;
    return it->second;
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char may hold.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> Languages::ofPack(const std::string& assetRoot) {
    std::vector<std::pair<std::string, std::string>> out;
    std::vector<uint8_t> bytes;
    if (readPackText(assetRoot + "/languages.txt", bytes)) {
        std::istringstream in(std::string(bytes.begin(), bytes.end()));
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line[0] == '#') continue;
            const size_t tab = line.find('\t');
            // Without a tab the whole line serves as both code and name.
            out.push_back({line.substr(0, tab), tab == std::string::npos ? line : line.substr(tab + 1)});
        }
    }
    if (out.empty() || out.front().first != kEnglish) out.insert(out.begin(), {kEnglish, "English"});
    return out;
}

std::string Languages::match(const std::string& wanted, const std::string& assetRoot) {
    const auto pack = ofPack(assetRoot);
    std::istringstream list(wanted);
    for (std::string one; std::getline(list, one, ',');) {
        // "pt_BR.UTF-8@euro": the language and region, without codeset and modifier.
        std::string w = lower(one.substr(0, one.find_first_of(".@")));
        w.erase(std::remove(w.begin(), w.end(), ' '), w.end());
        std::replace(w.begin(), w.end(), '_', '-');
        const std::string first = w.substr(0, w.find('-'));
        // The full code is tried against the whole pack before its first part, so "pt-br" wins
        // over "pt" even when "pt" is listed earlier. The pack's own spelling of the code is
        // returned, not the lowercased one.
        for (const std::string& candidate : {w, first})
            for (const auto& [code, name] : pack)
                if (lower(code) == candidate) return code;
    }
    return kEnglish;
}

std::string Languages::fromEnvironment() {
    // A variable that is set but empty is passed over like an unset one.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return v;
    return {};
}

void Languages::choose(const std::string& code) {
    forgetIfPackChanged();
    // The cached paths were chosen for the previous language. Lengths may stay, because they are
    // keyed by the file actually measured.
    voiceFiles_.clear();
    texts_.clear();
    chosen_ = code.empty() ? kEnglish : code;
    if (chosen_ == kEnglish) return;
    for (const std::string& line : readLines("texts/" + chosen_ + ".txt")) {
        const size_t tab = line.find('\t');
        // Splits at the first tab, so the text itself may contain tabs. A repeated key keeps its
        // last text.
        if (tab != std::string::npos) texts_[line.substr(0, tab)] = line.substr(tab + 1);
    }
}

const std::string& Languages::chosen() {
    return chosen_;
}

std::string Languages::voiceFile(const std::string& file) {
    if (chosen_ == kEnglish) return file;
    forgetIfPackChanged();
    auto it = voiceFiles_.find(file);
    if (it == voiceFiles_.end()) {
        const std::filesystem::path p(file);
        const std::string own = (p.parent_path() / chosen_ / p.filename()).generic_string();
        std::error_code ec;
        // The error_code form does not throw; a failed check counts as no recording. That answer
        // is cached as well, so a recording added later goes unnoticed until the language or pack
        // changes.
        const bool recorded = std::filesystem::is_regular_file(engine::Assets::resolve(own), ec);
        it = voiceFiles_.emplace(file, recorded ? own : file).first;
    }
    return it->second;
}

double Languages::afterLine(const std::string& name, double englishSeconds) {
    const std::string english = name + ".ogg", own = voiceFile(english);
    if (own == english) return englishSeconds;
    const double a = lengthOf(english), b = lengthOf(own);
    if (a < 0 || b < 0) return englishSeconds;  // a length unknown: the fixed wait
    // With an English line of 3.0 s and a recording of 4.2 s, a wait of 3.5 s becomes 4.7 s. With
    // a recording of 1.0 s, a wait of 1.5 s would become -0.5 s and is raised to 0.
    return std::max(0.0, englishSeconds + (b - a));
}

std::string Languages::text(const std::string& key, const std::string& english) {
    const auto it = texts_.find(key);
    return it == texts_.end() ? english : it->second;
}
