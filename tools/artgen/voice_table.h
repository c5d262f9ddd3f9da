#pragma once
// The table of translations beside the manifest (voices.tsv): a row per voice line of the
// manifest ("sfx/title.ogg", its English the manifest's) or per text drawn on screen ("text:KEY"),
// a tab-separated column per language. "@name" gives each language's own name, "@voice" the
// espeak-ng voice that speaks it; '#' starts a comment line. An empty cell falls back to English.

#include <string>
#include <vector>

namespace assets {

struct VoiceTable {
    struct Language {
        std::string code;   ///< "es"; the first column is English, "en"
        std::string name;   ///< in the language itself: "Español"
        std::string voice;  ///< espeak-ng's voice and variant: "es+f4"
    };
    struct Row {
        std::string key;                 ///< a sound path of the manifest, or "text:KEY"
        std::vector<std::string> texts;  ///< one a language, in the order of `languages`
        int line = 0;
    };
    std::vector<Language> languages;
    std::vector<Row> rows;
};

/// Parses the table; on a bad line returns false with the line named in `error`.
bool parseVoiceTable(const std::string& text, VoiceTable& out, std::string& error);

}  // namespace assets
