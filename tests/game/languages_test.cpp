// The child's language: every voice line of the pack in each language is its own recording or
// the English one; a locale finds the pack's language; a wait for a voice line waits for the
// recording heard, so the next line comes the same gap after the words as in English; and a line
// heard in English keeps the English wait.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/files.h"
#include "game_test.h"
#include "services/languages.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

Lines voiceLines() {
    Lines out;
    std::ifstream in(std::string(VELMIRA_TEST_ASSETS) + "/sfx/voices.txt");
    for (std::string l; std::getline(in, l);)
        if (!l.empty()) out.push_back(l);
    return out;
}

TEST(PackLanguages, AreEnglishAndTheDraftedSeven) {
    Lines codes;
    for (const auto& [code, name] : Languages::ofPack(VELMIRA_TEST_ASSETS)) codes.push_back(code);
    EXPECT_EQ(codes, (Lines{"en", "es", "fr", "de", "pt", "id", "it", "nl"}));
}

class EveryVoiceLine : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override { engine::Assets::setRoot(VELMIRA_TEST_ASSETS); }
    void TearDown() override { Languages::choose(Languages::kEnglish); }
};

TEST_P(EveryVoiceLine, IsTheLanguagesOwnRecordingOrTheEnglishOne) {
    const std::string code = GetParam();
    Languages::choose(code);
    const Lines lines = voiceLines();
    ASSERT_EQ(lines.size(), 74u);
    int own = 0;
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        const std::string file = Languages::voiceFile(line);
        EXPECT_TRUE(fs::is_regular_file(engine::Assets::resolve(file)));
        const fs::path p(line);
        const std::string recording = (p.parent_path() / code / p.filename()).generic_string();
        EXPECT_TRUE(file == line || file == recording) << file;
        own += file == recording;
        // A recording at least as loud as speech and not longer than a child listens to one line.
        if (file == recording) {
            const double seconds = engine::oggDurationSeconds(engine::Assets::resolve(file));
            EXPECT_GT(seconds, 0.3);
            EXPECT_LT(seconds, 8);
        }
    }
    EXPECT_EQ(own, 74) << "the table gives every line a text in " << code;
    EXPECT_NE(Languages::text("finish.title", "You did it!"), "You did it!");
}

INSTANTIATE_TEST_SUITE_P(Pack, EveryVoiceLine, ::testing::ValuesIn(otherPackLanguages()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

// English is the pack's own folder: every line plays as the manifest names it.
TEST(EnglishVoiceLines, AreTheManifestsOwnFiles) {
    engine::Assets::setRoot(VELMIRA_TEST_ASSETS);
    Languages::choose(Languages::kEnglish);
    for (const std::string& line : voiceLines()) EXPECT_EQ(Languages::voiceFile(line), line);
}

TEST(LanguageChoice, ALocaleOrAListFindsThePacksLanguage) {
    const struct {
        const char* wanted;
        const char* chosen;
    } cases[] = {
        {"", "en"},
        {"C", "en"},
        {"POSIX", "en"},
        {"es", "es"},
        {"pt_BR.UTF-8", "pt"},
        {"de_AT.UTF-8@euro", "de"},
        {"fr-CA", "fr"},
        {"ID", "id"},
        {"zh-CN,it-IT,en", "it"},  // a browser's list: the first the pack has
        {"en-GB,es", "en"},
        {"tlh", "en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wanted);
        EXPECT_EQ(Languages::match(c.wanted, VELMIRA_TEST_ASSETS), c.chosen);
    }
}

/// Two voice lines of a scene, the second spoken after a wait for the first.
struct LinePair {
    const char* scene;
    const char* first;  ///< "sfx/x.ogg", as in English; or the start of it ("sfx/result_")
    const char* second;
    const char* press = nullptr;  ///< a button pressed 1 s after the scene starts
};
const LinePair kPairs[] = {
    {"SceneMenu1Step1", "sfx/title_menu1.ogg", "sfx/menu1_step1.ogg"},
    {"SceneMenu1Step4", "sfx/menu1_step5.ogg", "sfx/menu2_step6.ogg"},  // the fridge
    {"SceneMenu1Step5", "sfx/general_time_to_decorate.ogg", "sfx/menu1_step6.ogg"},
    {"SceneMenu1Step5", "sfx/menu1_step6.ogg", "sfx/menu1_step6add.ogg"},
    {"SceneMenu2Step2", "sfx/menu2_step4.ogg", "sfx/menu2_step4add.ogg"},
    {"SceneMenu3Step1", "sfx/title_menu3.ogg", "sfx/menu3_step1.ogg"},
    {"SceneMenu4Step3", "sfx/general_time_to_decorate.ogg", "sfx/menu2_step8.ogg"},
    {"SceneMenu6Step3", "sfx/menu6_step3.ogg", "sfx/menu6_step3add.ogg"},
    {"SceneMenu7Step1", "sfx/title_menu7.ogg", "sfx/menu7_step1.ogg"},
    {"SceneMenu7Step1", "sfx/menu7_step1.ogg", "sfx/menu7_step1add.ogg"},
    {"SceneMenu8Step2", "sfx/menu8_step2.ogg", "sfx/menu8_step2add.ogg"},
    // The finish: the word of praise, then "You did it!".
    {"SceneMenu1Step5", "sfx/result_", "sfx/feedback_you_did_it.ogg", "gfx/Button/ButtonNext1.png"},
};
void PrintTo(const LinePair& p, std::ostream* os) {
    *os << p.scene << " " << p.first;
}

class VoiceWaits : public GameTest, public ::testing::WithParamInterface<LinePair> {
protected:
    struct Heard {
        double start = -1, end = -1;
    };
    /// The scene's first 12 s in `code`: when each voice line (by its English path) started and ended.
    std::map<std::string, Heard> openingIn(const std::string& code) {
        language = code;
        start(GetParam().scene);
        if (const char* press = GetParam().press) {
            h().run(1);
            tapOn(button(press));
        }
        h().run(12);
        std::map<int, std::string> ids;
        std::map<std::string, Heard> heard;
        for (const auto& l : h().trace().lines()) {
            std::istringstream in(l);
            double t;
            std::string kind, what;
            int id;
            in >> t >> kind >> what >> id;
            if (kind != "sound") continue;
            if (what == "play") {
                std::string file;
                in >> file;
                const size_t folder = file.find("/" + code + "/");
                if (code != "en" && folder != std::string::npos) file.erase(folder, code.size() + 1);
                ids[id] = file;
                heard[file].start = t;
            } else if (what == "end" && ids.count(id)) {
                heard[ids[id]].end = t;
            }
        }
        return heard;
    }
};

// The second line starts as long after the first has ended as in English (to the frame), in
// every language, whatever the first recording's length. (Some English recordings outlast their
// wait, so that the lines overlap a little: they overlap by as much in every language.)
TEST_P(VoiceWaits, TheNextLineFollowsTheWordsHeard) {
    const LinePair& p = GetParam();
    // The first line heard of those `p.first` names.
    const auto first = [&](const std::map<std::string, Heard>& heard) {
        for (const auto& [file, when] : heard)
            if (file.rfind(p.first, 0) == 0) return when;
        return Heard{};
    };
    const auto english = openingIn("en");
    ASSERT_GT(first(english).end, 0);
    ASSERT_TRUE(english.count(p.second));
    const double gap = english.at(p.second).start - first(english).end;
    for (const std::string& code : otherPackLanguages()) {
        SCOPED_TRACE(code);
        const auto heard = openingIn(code);
        ASSERT_GT(first(heard).end, 0);
        ASSERT_TRUE(heard.count(p.second));
        EXPECT_NEAR(heard.at(p.second).start - first(heard).end, gap, 1.5 / 60);
    }
}

INSTANTIATE_TEST_SUITE_P(Openings, VoiceWaits, ::testing::ValuesIn(kPairs),
                         [](const ::testing::TestParamInfo<LinePair>& i) {
                             return std::string(i.param.scene) + "_" + std::to_string(i.index);
                         });

// A pack in which German lacks the fridge's first line: that line is heard in English and the
// second one, in German, keeps the English wait (3.5 s from the opening).
TEST_F(GameTest, ALineHeardInEnglishKeepsTheEnglishWait) {
    fs::remove(copyPack() / "sfx/de/menu1_step5.ogg");
    language = "de";
    start("SceneMenu1Step4");
    const size_t from = mark();
    h().run(4);
    EXPECT_EQ(count(from, " sfx/menu1_step5.ogg 0"), 1);  // in English
    EXPECT_EQ(count(from, "sfx/de/menu1_step5"), 0);
    double second = -1;
    for (const auto& l : h().trace().lines())
        if (l.find("sfx/de/menu2_step6.ogg") != std::string::npos) second = std::stod(l);
    EXPECT_NEAR(second, 3.5, 1e-9);
}

}  // namespace
