// One whole order of each built recipe, from launch to the served customer, played only
// through touches, keys and the clock: a row a dish, with the scenes it goes through, how its
// customer is served and what its photo shows.

#include <ostream>
#include <tuple>

#include "engine/host/image_file.h"
#include "engine/scene.h"
#include "game_test.h"
#include "order_player.h"
#include "services/custom_var.h"
#include "services/tarvelo_audio.h"

namespace {

using namespace engine;
using Lines = std::vector<std::string>;

/// The hub's chairs, left to right: where a served plate is put down, below the chair.
constexpr float kChairX[4] = {146, 380, 660, 896};
constexpr float kChairY = 223;

/// A point of the photo and what it shows there: a colour within 40 a channel of one of
/// `colours`, none of them, or the finish background's own colour at that point.
enum class Shows { OneOf, NoneOf, TheBackground };
struct PhotoPoint {
    const char* what;
    int x, y;
    Shows shows;
    std::vector<uint32_t> colours = {};
};

/// What a dish's own checks look at once its order is played.
struct Played {
    const Lines& trace;  ///< every line so far, time stamps included
    Lines cooking;       ///< the events since the first step began, without them
};

struct Order {
    const char* name;
    int dish;
    bool (*play)(GameSession& s, int seat, bool photo, std::string& why);
    Lines steps;  ///< the scenes from the hub back to the hub
    void (*alsoCheck)(const Played&) = nullptr;
    /// Frames run before the customer is looked at.
    int framesBeforeServing = 0;
    /// The plate is put this far below the chair, the check mark shows, and the plate goes 1.5 s
    /// after serving; 0: the plate is only looked for.
    float plateBelowChair = 0;
    std::vector<PhotoPoint> photo;
    const char* background = nullptr;  ///< the finish background of Shows::TheBackground
};
void PrintTo(const Order& o, std::ostream* os) {
    *os << o.name;
}

/// The looped plays of the dish's music: the gameplay theme from the first step, the party tune
/// at the celebration, the main theme back in the hub.
const Lines kMusic = {"sfx/gameplay.ogg 1", "sfx/gameplay2.ogg 1", "sfx/theme.ogg 1"};

void theChosenFruitIsKeptToTheEnd(const Played&) {
    EXPECT_EQ(CustomVar::idxBuahPilihan, 3);  // the fruit chosen on the board
}

// Step 2 is told to run in the very frame of step 1's closing, 1.5 s after the last swipe.
void theRollIsHandedOnWithTheClosing(const Played& p) {
    double lastSwipe = -1, handOver = -1;
    for (const auto& l : p.trace) {
        const double t = std::stod(l.substr(0, l.find(' ')));
        if (l.find(" play ") != std::string::npos && l.find("sfx/gulung.ogg") != std::string::npos)
            lastSwipe = t;
        if (l.find("scene SceneMenu5Step2") != std::string::npos) handOver = t;
    }
    EXPECT_NEAR(handOver - lastSwipe, 1.5, 1e-6);
}

// Every looped sound but the mixer's is the music.
void onlyTheMusicLoops(const Played& p) {
    Lines music;
    for (const auto& e : p.cooking)
        if (e.find(".ogg 1") != std::string::npos && e.find("sfx/mixer") == std::string::npos)
            music.push_back(e.substr(e.find("sfx/")));
    EXPECT_EQ(music, kMusic);
}

// The music and the finish's shell calls, in order: the party tune before the photo, the main
// theme after it.
void theMusicFramesTheFinish(const Played& p) {
    Lines kinds;
    for (const auto& e : p.cooking) {
        if (e.find("sfx/gameplay.ogg") != std::string::npos)
            kinds.push_back("gameplay");
        else if (e.find("sfx/gameplay2.ogg") != std::string::npos)
            kinds.push_back("gameplay2");
        else if (e.find("sfx/theme.ogg") != std::string::npos)
            kinds.push_back("theme");
        else if (e.rfind("file ", 0) == 0 ||
                 (e.rfind("bridge ", 0) == 0 && e.find("logEvent") == std::string::npos))
            kinds.push_back(e);
    }
    EXPECT_EQ(kinds, (Lines{"gameplay", "gameplay2", "file data/data/com.quosa.velmira/imageforphotolib.png",
                            "bridge copyScreenShot", "bridge showCloseAdsMust", "theme"}));
}

// Where the results panel stood, in front of the finish background.
constexpr int kPanelX = 780, kPanelY = 400;
constexpr uint32_t kPanel = 0x3949ab;

const Order kOrders[] = {
    {.name = "BananaChocolateIceDrink",
     .dish = 1,
     .play = orders::playRecipe1,
     .steps = {"SceneMenu1Step1", "SceneMenu1Step2", "SceneMenu1Step3", "SceneMenu1Step4", "SceneMenu1Step5"},
     .photo = {{"the drink, under the glass's front", 566, 150, Shows::OneOf, {0x8d6e63}},
               {"where the panel stood: gone", kPanelX, kPanelY, Shows::NoneOf, {kPanel}},
               {"the finish background instead", kPanelX, kPanelY, Shows::OneOf, {0xfff8e1}}}},
    {.name = "Pies",
     .dish = 3,
     .play = orders::playRecipe3,
     .steps = {"SceneMenu3Step1", "SceneMenu3Step2", "SceneMenu3Step3", "SceneMenu3Step4"},
     .plateBelowChair = 65,
     // Pie 1 lands with its centre near (422, 163); this point of it is clear of the sprinkles.
     .photo = {{"the shrunk pie 1", 394, 176, Shows::OneOf, {0xd7a86e}},
               {"where the panel stood", kPanelX, kPanelY, Shows::OneOf, {0xfff8e1}}}},
    {.name = "ChocolatePudding",
     .dish = 4,
     .play = orders::playRecipe4,
     .steps = {"SceneMenu4Step1", "SceneMenu4Step2", "SceneMenu4Step3"},
     .plateBelowChair = 25,
     .photo = {{"glass 2, shrunk and lowered", 565, 166, Shows::OneOf, {0x87716b}},
               {"where the panel stood", kPanelX, kPanelY, Shows::OneOf, {0xfff8e1}}}},
    {.name = "FruitYogurtIce",
     .dish = 2,
     .play = orders::playRecipe2,
     .steps = {"SceneMenu2Step1", "SceneMenu2Step2", "SceneMenu2Step3", "SceneMenu2Step4", "SceneMenu2Step5"},
     .alsoCheck = theChosenFruitIsKeptToTheEnd,
     .photo = {{"a scoop of mango ice", 614, 240, Shows::OneOf, {0xffb74d}},
               {"where the panel stood: gone", kPanelX, kPanelY, Shows::NoneOf, {kPanel}},
               {"the finish background instead", kPanelX, kPanelY, Shows::OneOf, {0xfce4ec, 0xf8bbd0}}}},
    {.name = "PastaWithBeefSauce",
     .dish = 6,
     .play = orders::playRecipe6,
     .steps = {"SceneMenu6Step1", "SceneMenu6Step2", "SceneMenu6Step3"},
     .framesBeforeServing = 1,
     .photo = {{"the sauce, red or its beef", 540, 336, Shows::OneOf, {0xc62828, 0x8d4a3a}},
               {"the sauce, red or its beef", 596, 336, Shows::OneOf, {0xc62828, 0x8d4a3a}},
               {"the plate's rim", 568, 250, Shows::OneOf, {0xfafafa}},
               {"where the panel stood: gone", kPanelX, kPanelY, Shows::NoneOf, {kPanel}}}},
    {.name = "GrilledMeat",
     .dish = 8,
     .play = orders::playRecipe8,
     .steps = {"SceneMenu8Step1", "SceneMenu8Step2"},
     .alsoCheck = theMusicFramesTheFinish,
     .photo = {{"the grilled meat or its mark", 620, 100, Shows::OneOf, {0x8d4a2b, 0x3a2012}},
               {"the plate beside it", 405, 128, Shows::OneOf, {0xfafafa}},
               {"where the grill stood", 150, 400, Shows::TheBackground},
               {"where the seasonings stood", 300, 300, Shows::TheBackground},
               {"where the seasonings stood", 322, 365, Shows::TheBackground},
               {"where the panel stood", kPanelX, kPanelY, Shows::TheBackground}},
     .background = "gfx/BG/BGFinish8.jpg"},
    {.name = "SushiRoll",
     .dish = 5,
     .play = orders::playRecipe5,
     .steps = {"SceneMenu5Step1", "SceneMenu5Step2"},
     .alsoCheck = theRollIsHandedOnWithTheClosing,
     // The plate shrunk to 0.65 about the centre and moved by (-50, -150).
     .photo = {{"the plate's rim", 420, 133, Shows::OneOf, {0xffffff}},
               {"where the panel stood: gone", kPanelX, kPanelY, Shows::NoneOf, {kPanel}},
               {"the finish background instead", kPanelX, kPanelY, Shows::OneOf, {0xe0f7fa}}}},
    {.name = "FruitPopsicles",
     .dish = 7,
     .play = orders::playRecipe7,
     .steps = {"SceneMenu7Step1", "SceneMenu7Step2", "SceneMenu7Step3", "SceneMenu7Step4"},
     .alsoCheck = onlyTheMusicLoops,
     .photo = {{"the middle popsicle", 625, 150, Shows::OneOf, {0xf9b757}},
               {"the plate under it", 554, 80, Shows::OneOf, {0xffffff}},
               {"where the panel stood: gone", kPanelX, kPanelY, Shows::NoneOf, {kPanel}}}},
};

class WholeOrderBase : public GameTest {
protected:
    /// Launch to the served customer of `o`, played and checked as a child would see it.
    void servesFromLaunch(const Order& o);
    /// Launch, the title, Play: the seat of the first customer once it has ordered.
    int toTheFirstOrder(uint32_t seed) {
        startAtTitle(seed);
        h().run(2.1);
        tapOn(button("gfx/Button/ButtonPlay1.png"));
        if (!h().runUntilScene("SceneRequest", 0.1)) return -1;
        h().frame();
        const int seat = CustomVar::idxPelangganBerdiri;
        h().run(1.2);
        return seat;
    }
    int dishOn(int seat) const {
        int seen = 0;
        for (auto& n : layer()->children())
            if (auto* s = dynamic_cast<Sprite*>(n.get()); s && s->file() == "gfx/SceneRequest/BallText.png")
                if (seen++ == seat) return s->children().front()->tag();
        return -1;
    }
    /// A fresh launch whose first customer orders `dish`, its balloon up: that customer's seat.
    int launchOrdering(int dish) {
        uint32_t seed = 0;
        int seat = -1;
        for (uint32_t s = 1; s < 400 && !seed; ++s)
            if (int st = toTheFirstOrder(s); st >= 0 && dishOn(st) == dish) seed = s, seat = st;
        if (!seed || toTheFirstOrder(seed) != seat) return -1;
        h().run(3.4);  // the balloon is up
        return seat;
    }
    /// What the finish wrote and asked of the shell since `from`, in order.
    Lines finishCalls(size_t from) const {
        Lines out;
        for (const auto& e : eventsSince(from))
            if (e.rfind("file ", 0) == 0 ||
                (e.rfind("bridge ", 0) == 0 && e.find("logEvent") == std::string::npos))
                out.push_back(e);
        return out;
    }
    /// Loads the photo; false (with a failure) when it cannot be read.
    bool loadPhoto() {
        std::string error;
        const bool ok = decodeImageFile(
            (dataDir / "data/data/com.quosa.velmira/imageforphotolib.png").string(), photo, error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
    static uint32_t at(const DecodedImage& image, int x, int y) {
        return image.pixels[static_cast<size_t>(639 - y) * 1136 + x];
    }
    static bool near(uint32_t p, uint32_t rgb) {
        for (int s : {16, 8, 0})
            if (std::abs(static_cast<int>((p >> s) & 255) - static_cast<int>((rgb >> s) & 255)) > 40)
                return false;
        return true;
    }
    const Lines kFinishCalls = {"file data/data/com.quosa.velmira/imageforphotolib.png",
                                "bridge copyScreenShot", "bridge showCloseAdsMust"};
    DecodedImage photo;
};

void WholeOrderBase::servesFromLaunch(const Order& o) {
    const int seat = launchOrdering(o.dish);
    ASSERT_GE(seat, 0) << "no seed orders dish " << o.dish << " first";
    const size_t cookMark = mark();
    std::string why;
    ASSERT_TRUE(o.play(h(), seat, true, why)) << why;

    // The trace: every scene in order, and the finish's shell calls.
    Lines seen = {"SceneSplash", "SceneLoading", "SceneMenu", "SceneRequest"};
    seen.insert(seen.end(), o.steps.begin(), o.steps.end());
    seen.push_back("SceneRequest");
    EXPECT_EQ(scenes(), seen);
    EXPECT_EQ(finishCalls(cookMark), kFinishCalls);
    if (o.alsoCheck) o.alsoCheck({h().trace().lines(), eventsSince(cookMark)});

    // The customer is served, and no order is being cooked any more.
    for (int i = 0; i < o.framesBeforeServing; ++i) h().frame();
    EXPECT_EQ(CustomVar::idxSelectedPelanggan, -1);
    const Sprite* plate = servedPlate(o.dish);
    ASSERT_NE(plate, nullptr);
    if (o.plateBelowChair > 0) {
        EXPECT_EQ(plate->position(), Vec2(kChairX[seat], kChairY - o.plateBelowChair));
        h().run(0.6);
        EXPECT_TRUE(sprite("gfx/Ceklis.png")->isVisible());
        EXPECT_TRUE(plate->isVisible());  // still eating
        h().run(1);
        EXPECT_FALSE(plate->isVisible());
    }
    EXPECT_FALSE(CustomVar::kursiPelanggan[seat]);

    // The photo: the screen's size, the dish on the finish background, no results panel.
    ASSERT_TRUE(loadPhoto());
    ASSERT_EQ(photo.width, 1136);
    ASSERT_EQ(photo.height, 640);
    DecodedImage ground;
    if (o.background) {
        std::string error;
        ASSERT_TRUE(decodeImageFile(std::string(VELMIRA_TEST_ASSETS) + "/" + o.background, ground, error))
            << error;
    }
    for (const PhotoPoint& p : o.photo) {
        SCOPED_TRACE(p.what);
        const uint32_t c = at(photo, p.x, p.y);
        const bool oneOf =
            std::any_of(p.colours.begin(), p.colours.end(), [&](uint32_t k) { return near(c, k); });
        const bool shown = p.shows == Shows::OneOf    ? oneOf
                           : p.shows == Shows::NoneOf ? !oneOf
                                                      : near(c, at(ground, p.x, p.y));
        EXPECT_TRUE(shown) << p.x << "," << p.y << ": " << std::hex << c;
    }
}

class WholeOrder : public WholeOrderBase, public ::testing::WithParamInterface<Order> {};

TEST_P(WholeOrder, FromLaunchToTheServedCustomer) {
    servesFromLaunch(GetParam());
}

INSTANTIATE_TEST_SUITE_P(EveryDish, WholeOrder, ::testing::ValuesIn(kOrders),
                         [](const ::testing::TestParamInfo<Order>& i) { return std::string(i.param.name); });

// The same order in each other language of the pack, after it in English: every check of the
// English order holds, the scenes and every shell call are the English run's, and each spoken
// line is heard in the language's own recording.
class WholeOrderSpoken : public WholeOrderBase,
                         public ::testing::WithParamInterface<std::tuple<std::string, Order>> {
protected:
    /// The scenes and the shell calls of the launch so far, in order, without time stamps.
    Lines scenesAndShellCalls() const {
        Lines out = scenes();
        for (const auto& e : eventsSince(0))
            if (e.rfind("bridge ", 0) == 0 || e.rfind("file ", 0) == 0) out.push_back(e);
        return out;
    }
};

TEST_P(WholeOrderSpoken, EndsAsInEnglish) {
    const auto& [code, o] = GetParam();
    servesFromLaunch(o);
    ASSERT_FALSE(HasFailure()) << "the order fails in English already";
    const Lines english = scenesAndShellCalls();

    language = code;
    servesFromLaunch(o);
    EXPECT_EQ(scenesAndShellCalls(), english);
    int own = 0;
    for (const auto& e : eventsSince(0)) {
        if (e.rfind("sound play ", 0) != 0) continue;
        const std::string file = e.substr(e.find("sfx/"), e.rfind(' ') - e.find("sfx/"));
        EXPECT_FALSE(TarveloAudio::isVoiceLine(file)) << file << " is heard in English";
        own += file.rfind(std::string("sfx/") + code + "/", 0) == 0;
    }
    EXPECT_GT(own, 3);
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, WholeOrderSpoken,
                         ::testing::Combine(::testing::ValuesIn(otherPackLanguages()),
                                            ::testing::ValuesIn(kOrders)),
                         [](const ::testing::TestParamInfo<std::tuple<std::string, Order>>& i) {
                             return std::get<0>(i.param) + "_" + std::get<1>(i.param).name;
                         });

}  // namespace
