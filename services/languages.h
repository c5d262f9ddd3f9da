#pragma once
// The child's language: which of the pack's recordings a voice line plays, how long that line
// lasts, and the texts drawn on screen. The pack lists its languages in "languages.txt" (a code
// and the language's own name a line, English first); a voice line "sfx/x.ogg" in language "es"
// is "sfx/es/x.ogg", and a line with no recording there is heard in English. Texts on screen are
// in "texts/<code>.txt" (a key, a tab and the text a line); a text missing there is the English
// given with its key. English is the pack's own folder: nothing of it changes.

#include <string>
#include <utility>
#include <vector>

class Languages {
public:
    Languages() = delete;

    static constexpr const char* kEnglish = "en";

    /// The languages of the pack at `assetRoot`: {code, name}, English first (English alone when
    /// the pack lists none).
    static std::vector<std::pair<std::string, std::string>> ofPack(const std::string& assetRoot);
    /// The pack's language for `wanted`, a code or a locale ("pt_BR.UTF-8", "de-AT", "C"), or a
    /// list of them separated by commas, best first: the first whose code, else whose first part,
    /// the pack has; else English.
    static std::string match(const std::string& wanted, const std::string& assetRoot);
    /// What the system asks for: LC_ALL, else LC_MESSAGES, else LANG (the first one set); "" when
    /// none is.
    static std::string fromEnvironment();

    /// Chooses the language (a code of the pack at the current asset root; English for one it
    /// lacks) for what follows.
    static void choose(const std::string& code);
    static const std::string& chosen();

    /// The file a voice line plays: `file` ("sfx/x.ogg") itself in English or where the chosen
    /// language has no recording of it, else that recording.
    static std::string voiceFile(const std::string& file);
    /// A wait timed to end a fixed gap after voice line `name` ("sfx/x", no extension) ends,
    /// `englishSeconds` after it starts in English: in another language the wait grows or
    /// shrinks by that recording's difference in length (never below 0). Exactly
    /// `englishSeconds` in English or when the line falls back to English.
    static double afterLine(const std::string& name, double englishSeconds);
    /// The text on screen of `key` in the chosen language; `english` when it has none.
    static std::string text(const std::string& key, const std::string& english);
};
