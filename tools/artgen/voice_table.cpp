/*
 * Parses a tab-separated translation table into languages and rows, in one pass over the text. The
 * header must come before other rows, since it fixes the number of columns; later rows fill in the
 * languages' names and voices or become text rows. A bad line ends the parse at once, and out may
 * then hold what was read before it.
 */
#include "voice_table.h"

#include <set>
#include <sstream>

namespace assets {

namespace {

std::vector<std::string> cells(const std::string& line) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
        out.push_back(line.substr(from, tab - from));
    // The piece after the last tab is kept even when empty, so there is at least one cell and c[0]
    // is valid.
    out.push_back(line.substr(from));
    return out;
}

}  // namespace

bool parseVoiceTable(const std::string& text, VoiceTable& out, std::string& error) {
    out = {};
    std::istringstream in(text);
    int n = 0;
    bool header = false;
    std::set<std::string> keys;
    for (std::string line; std::getline(in, line);) {
        // Comment and blank lines count too, so the number matches a text editor's.
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> c = cells(line);
        const std::string where = "voices.tsv line " + std::to_string(n) + ": ";
        if (!header) {
            if (c.size() < 2 || c[0] != "key" || c[1] != "en") {
                error = where + "the first row names the columns: key, en, then a language code each";
                return false;
            }
            for (size_t i = 1; i < c.size(); ++i) out.languages.push_back({c[i], c[i], ""});
            header = true;
            continue;
        }
        if (c.size() > out.languages.size() + 1) {
            error = where + "more cells than languages";
            return false;
        }
        // Pads a short row with empty cells, so c[i + 1] exists for each language.
        c.resize(out.languages.size() + 1);
        if (c[0] == "@name" || c[0] == "@voice") {
            for (size_t i = 0; i < out.languages.size(); ++i)
                (c[0] == "@name" ? out.languages[i].name : out.languages[i].voice) = c[i + 1];
            continue;
        }
        if (c[0].empty() || c[0][0] == '@') {
            error = where + "unknown row \"" + c[0] + "\"";
            return false;
        }
        if (!keys.insert(c[0]).second) {
            error = where + c[0] + " has a row already";
            return false;
        }
        out.rows.push_back({c[0], std::vector<std::string>(c.begin() + 1, c.end()), n});
    }
    for (const auto& l : out.languages)
        if (l.voice.empty()) {
            error = "voices.tsv: no espeak-ng voice (@voice) for the language " + l.code;
            return false;
        }
    // Without a header there are no languages, so the loop above finds nothing wrong; the comma
    // expression sets the error and yields false.
    return header || (error = "voices.tsv: no header row", false);
}

}  // namespace assets
