#include "order_player.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/sprite.h"
#include "scenes/recipe3/scene_menu3_step2.h"

using namespace engine;

namespace orders {

namespace {

constexpr Vec2 kBalloon[4] = {{280, 376}, {516, 376}, {752, 376}, {988, 376}};
constexpr Vec2 kGuides[5] = {{222, 396}, {271, 364}, {319, 365}, {372, 373}, {426, 396}};
constexpr Vec2 kBananas[3] = {{840, 235}, {833, 200}, {831, 150}};

std::vector<Sprite*> balloons() {
    std::vector<Sprite*> out;
    Scene* scene = Director::instance().runningScene();
    Node* layer = scene ? scene->childByTag(1) : nullptr;
    if (!layer) return out;
    for (auto& n : layer->children())
        if (auto* s = dynamic_cast<Sprite*>(n.get()); s && s->file() == "gfx/SceneRequest/BallText.png")
            out.push_back(s);
    return out;
}

std::function<void(GameSession&)> gStepStarts;

bool waitFor(GameSession& s, const char* scene, double seconds, std::string& why) {
    if (!s.runUntilScene(scene, seconds)) {
        why = std::string("no ") + scene + " within " + std::to_string(seconds) + " s";
        return false;
    }
    s.run(0.6);  // the fade: input opens again
    if (gStepStarts) gStepStarts(s);
    return true;
}

Node* runningLayer() {
    Scene* scene = Director::instance().runningScene();
    return scene ? scene->childByTag(1) : nullptr;
}

/// Every sprite under `n` whose picture's file name contains `part`, in draw order.
void collect(Node* n, const std::string& part, std::vector<Sprite*>& out) {
    if (auto* s = dynamic_cast<Sprite*>(n); s && s->file().find(part) != std::string::npos) out.push_back(s);
    for (auto& c : n->children()) collect(c.get(), part, out);
}
std::vector<Sprite*> sprites(const std::string& part) {
    std::vector<Sprite*> out;
    if (Node* layer = runningLayer()) collect(layer, part, out);
    return out;
}
Sprite* first(const std::string& part) {
    const auto all = sprites(part);
    return all.empty() ? nullptr : all.front();
}

/// The balloon on `seat`, Cook, and the recipe's first step opening.
bool cook(GameSession& s, int seat, const char* firstStep, std::string& why) {
    s.tap(kBalloon[seat]);
    s.run(1.1);
    s.tap({664, 213});  // Cook
    return waitFor(s, firstStep, 0.1, why);
}

/// At the results panel: the photo or OK, then back in the hub.
bool photoOrOk(GameSession& s, bool photo, std::string& why) {
    s.tap(photo ? Vec2{480, 160} : Vec2{655, 160});
    if (!s.runUntilScene("SceneRequest", 2.5)) {
        why = "the finish did not return to the hub";
        return false;
    }
    s.frame();
    return true;
}

/// Next on a decorated dish, then the photo or OK, and back in the hub.
bool finishOrder(GameSession& s, bool photo, std::string& why) {
    nextToResults(s);
    return photoOrOk(s, photo, why);
}

}  // namespace

void setStepStarts(std::function<void(GameSession&)> fn) {
    gStepStarts = std::move(fn);
}

void nextToResults(GameSession& s) {
    s.tap({1070, 580});  // Next
    s.run(5.6);
}

std::vector<int> seatsOrdering(int dish) {
    std::vector<int> out;
    const auto b = balloons();
    for (size_t i = 0; i < b.size(); ++i)
        if (b[i]->isVisible() && !b[i]->children().empty() && b[i]->children().front()->tag() == dish)
            out.push_back(static_cast<int>(i));
    return out;
}

void sendAway(GameSession& s, int seat) {
    s.tap(kBalloon[seat]);
    s.run(1.1);
    s.tap({828, 215});  // Leave
    s.run(1.1);
    s.tap({651, 128});  // Yes
    s.run(1.1);
}

bool nextOrder(GameSession& s, int dish, bool photo, std::string& why) {
    for (int guard = 0; guard < 2000; ++guard) {
        if (const auto ready = seatsOrdering(dish); !ready.empty())
            return playerFor(dish)(s, ready.front(), photo, why);
        bool sent = false;
        for (int other = 1; other <= 8 && !sent; ++other)
            if (auto seats = seatsOrdering(other); other != dish && !seats.empty())
                sendAway(s, seats.front()), sent = true;
        if (!sent) s.run(1);
    }
    why = "no customer ordered dish " + std::to_string(dish);
    return false;
}

void cutBananas(GameSession& s) {
    for (int b = 2; b >= 0; --b) {  // fifteen cuts
        s.drag(kBananas[b], {327, 182}, 0.2);
        s.run(0.6);
        s.down({828, 50});
        s.frame();
        for (const Vec2& g : kGuides) {
            s.move(g + Vec2(23, -92));
            s.frame();
            s.move(g + Vec2(23, -132));
            s.frame();
        }
        s.up({500, 100});
        s.frame();
    }
}

void blend(GameSession& s) {
    s.run(0.4);
    s.drag({821, 181}, {300, 200}, 0.3);  // the bananas
    s.run(4);
    s.drag({1020, 297}, {300, 200}, 0.3);  // the milk
    s.run(5.7);
    s.drag({691, 200}, {264, 295}, 0.3);  // the lid
    s.run(0.6);
    s.tap({290, 39});
    s.run(3.6);
    s.tap({290, 39});
    s.run(2.5);
    s.drag({836, 207}, {300, 200}, 0.3);  // the chocolate
    s.run(5.8);
    s.drag({691, 200}, {264, 295}, 0.3);
    s.run(0.6);
    s.tap({290, 39});
    s.run(3.6);
    s.tap({290, 39});
}

void pour(GameSession& s) {
    s.drag({830, 285}, {258, 200}, 0.2);
}

void freeze(GameSession& s) {
    s.tap({930, 244});  // the fridge
}

void decorate(GameSession& s) {
    s.tap({1040, 365});  // a sprinkle
    s.run(0.6);
    s.tap({205, 60});
    s.run(0.6);
    s.tap({567, 204});
    s.tap({1040, 167});  // a fruit piece, onto the drink
    s.run(0.6);
    s.tap({220, 60});
    s.run(0.8);
    s.drag({667, 234}, {560, 230}, 0.3);
    s.tap({95, 167});  // a syrup
    s.run(0.6);
    s.tap({227, 60});
    s.run(0.6);
    s.tap({95, 365});  // a wafer
    s.run(0.6);
    s.tap({202, 60});
    s.run(1);
    nextToResults(s);
}

bool playRecipe1(GameSession& s, int seat, bool photo, std::string& why) {
    if (!cook(s, seat, "SceneMenu1Step1", why)) return false;
    cutBananas(s);
    if (!waitFor(s, "SceneMenu1Step2", 2, why)) return false;
    blend(s);
    if (!waitFor(s, "SceneMenu1Step3", 1.2, why)) return false;
    pour(s);
    if (!waitFor(s, "SceneMenu1Step4", 5, why)) return false;
    freeze(s);
    if (!waitFor(s, "SceneMenu1Step5", 8, why)) return false;
    decorate(s);
    return photoOrOk(s, photo, why);
}

void cutMangoes(GameSession& s) {
    constexpr Vec2 kMangoes[5] = {{192, 292}, {373, 279}, {273, 201}, {171, 133}, {356, 130}};
    s.drag({988, 146}, {300, 200}, 0.2);  // the mangoes onto the board
    s.run(2.1);                           // the knife has slid in
    Vec2 knife{670, 150};
    for (const Vec2& piece : kMangoes) {  // one cut each
        s.drag(knife, piece, 0.1);
        s.run(1.05);
        knife = piece + Vec2(0, -50);
    }
    s.run(1.5);  // the pieces gathered, the bowl in
    // The pile hangs from its last piece; its first must cover the bowl.
    s.down({225, 225});
    s.frame();
    s.move({941, 170});
    s.frame();
    s.up({941, 170});
    s.frame();
}

void chooseGrapes(GameSession& s) {
    s.drag({738, 83}, {300, 200}, 0.2);  // the grapes' bowl onto the board
}

void holdGrapesOverTheBowl(GameSession& s) {
    chooseGrapes(s);
    s.run(1);  // the bowls have gone, the thirteen grapes are in
    for (Vec2 p : {Vec2{225, 196}, Vec2{272, 269}, Vec2{241, 261}, Vec2{228, 231}, Vec2{301, 241},
                   Vec2{270, 236}, Vec2{259, 209}, Vec2{254, 179}, Vec2{295, 206}, Vec2{284, 174},
                   Vec2{349, 191}, Vec2{321, 181}, Vec2{327, 217}})
        s.tap(p);  // each grape cut by a tap
    s.run(1.5);    // the pieces gathered, the bowl in
    s.down({410, 309});
    s.frame();
    s.move({860, 280});
    s.frame();
}

void cutGrapes(GameSession& s) {
    holdGrapesOverTheBowl(s);
    s.up({860, 280});
    s.frame();
}

void fillTheBlender(GameSession& s) {
    const struct {
        Vec2 grab;
        double wait;
    } items[] = {
        {{945, 300}, 4.95}, {{728, 138}, 4.75}, {{960, 261}, 2.55}, {{1100, 300}, 4.95}, {{824, 405}, 2.45}};
    for (const auto& item : items) {  // juice, fruit, honey, yogurt, sugar
        s.drag(item.grab, {262, 195}, 0.2);
        s.run(item.wait);
    }
    s.run(1.1);                           // the lid has slid in
    s.drag({686, 195}, {262, 300}, 0.2);  // onto the jar
    s.run(0.6);
    s.tap({291, 38});  // the mixer on
}

void blendFruit(GameSession& s) {
    fillTheBlender(s);
    s.run(3.6);
    s.tap({291, 38});  // and off
    s.run(1.3);
    s.drag({262, 295}, {845, 230}, 0.2);  // the jar onto the serving bowl
}

void scrapeIce(GameSession& s, int scrapes, bool lastIntoTheGlass) {
    Vec2 scraper{1076, 172};
    for (int n = 0; n < scrapes; ++n) {
        s.drag(scraper, {796, 224}, 0.1);  // a scrape
        if (n + 1 == scrapes && !lastIntoTheGlass) return;
        s.run(1.6);
        s.drag({837, 364}, {227, 165}, 0.1);  // tapped into the glass
        s.run(1.6);
        scraper = {335, 400};
    }
}

void dressIce(GameSession& s) {
    s.tap({1040, 320});  // a sprinkle on each scoop
    s.run(0.6);
    s.tap({205, 60});
    s.run(0.6);
    for (const Vec2& scoop : {Vec2{517, 249}, Vec2{614, 251}, Vec2{570, 341}}) s.tap(scoop);
    s.tap({98, 320});  // a fruit piece
    s.run(0.6);
    s.tap({216, 60});
    s.run(0.8);
    s.drag({568, 254}, {560, 300}, 0.3);
}

void decorateIce(GameSession& s) {
    dressIce(s);
    nextToResults(s);
}

bool playRecipe2(GameSession& s, int seat, bool photo, std::string& why) {
    if (!cook(s, seat, "SceneMenu2Step1", why)) return false;
    cutMangoes(s);
    if (!waitFor(s, "SceneMenu2Step2", 2, why)) return false;
    blendFruit(s);
    if (!waitFor(s, "SceneMenu2Step3", 5.5, why)) return false;
    freeze(s);
    if (!waitFor(s, "SceneMenu2Step4", 8, why)) return false;
    scrapeIce(s);
    if (!waitFor(s, "SceneMenu2Step5", 1, why)) return false;
    decorateIce(s);
    return photoOrOk(s, photo, why);
}

namespace pies {

const Vec2 kContents[7] = {{253, 423}, {371, 384}, {135, 381}, {251, 340},
                           {370, 294}, {134, 294}, {251, 248}};

void mixBatter(GameSession& s) {
    for (Vec2 item : {Vec2{793, 429}, Vec2{918, 389}, Vec2{683, 122}, Vec2{1044, 274}})
        s.drag(item, {300, 250}, 0.3);
    s.run(4);
    s.tap({368, 320});  // the whisk
    s.run(1.1);
    s.down({638, 250});
    s.frame();
    for (int i = 0; i < 351; ++i) {
        s.move({i % 2 ? 580.0f : 540.0f, 200});
        s.frame();
    }
    s.up({560, 200});
    s.run(3.1);
    for (Vec2 egg : {Vec2{821, 185}, Vec2{954, 164}, Vec2{873, 121}}) {
        s.drag(egg, {300, 250}, 0.3);
        s.run(2.1);
    }
    s.drag({946, 355}, {300, 250}, 0.3);  // the milk
    s.run(6.5);
    s.tap({768, 320});  // the machine
    s.run(1.1);
    s.tap({563, 272});  // the mixer's body
}

namespace {
/// A greasing tool taken: its button, its arrival, the finger down on it.
void takeTool(GameSession& s, Vec2 button, Vec2 tool) {
    s.tap(button);
    s.run(1.6);
    s.down(tool);
    s.frame();
}
}  // namespace

void brushMould(GameSession& s) {
    takeTool(s, {368, 320}, {689, 343});
    for (int r = 2; r <= 6; ++r)
        for (int c = 5; c <= 14; ++c) {
            s.move({87.0f + 35.0f * c, 127.0f + 35.0f * r});
            s.frame();
        }
    s.up({400, 300});
}

void sprayMould(GameSession& s, int moves) {
    takeTool(s, {768, 320}, {689, 419});
    for (int i = 0; i < moves; ++i) {  // the nozzle over the mould, the mist thickening
        s.move({400.0f + static_cast<float>(i % 4), 250});
        s.frame();
    }
}

void scrubOneSpot(GameSession& s, int moves) {
    takeTool(s, {368, 320}, {689, 343});
    for (int i = 0; i < moves; ++i) {  // one grid point: a stamp a move, never greased
        s.move({400.0f + static_cast<float>(i % 2), 300});
        s.frame();
    }
}

void ladleAndSwitchOn(GameSession& s) {
    Vec2 ladle{766, 290};
    for (const Vec2& c : kContents) {
        s.drag(ladle, {899, 300}, 0.2);  // a scoop
        s.run(1.8);
        s.drag({899, 537}, {251, 338}, 0.2);  // a pour
        s.run(1.2);
        ladle = c + Vec2(0, 150);
    }
    s.run(3);
    s.drag({851, 338}, {260, 340}, 0.2);  // the lid
    s.run(0.6);
    s.tap({450, 100});
}

void switchOffAndServe(GameSession& s, int pies) {
    s.run(4.1);
    s.tap({450, 100});
    s.run(1.6);
    for (int i = 0; i < pies; ++i) s.drag(kContents[i], onPlate(i), 0.2);
}

Vec2 onPlate(int i) {
    return {700.0f + 40 * (i % 4), 330.0f - 70 * static_cast<float>(i / 4)};
}

void startTrail(GameSession& s) {
    s.tap({90, 60});  // a sprinkle
    s.run(0.3);
    s.down({343, 271});
    s.frame();
}

void trailRoundThePies(GameSession& s, int moves) {
    static constexpr Vec2 kPies[6] = {{343, 271}, {537, 271}, {733, 271}, {414, 152}, {608, 152}, {803, 152}};
    for (int i = 0; i < moves; ++i) {  // fifty moves round each pie in turn, a piece a move
        s.move(kPies[(i / 50) % 6] +
               Vec2(static_cast<float>(i % 10) * 6 - 30, static_cast<float>(i % 7) * 5 - 15));
        s.frame();
    }
}

void topping(GameSession& s) {
    s.drag({1000, 100}, {500, 100}, 0.4);  // the row from the panel, to the toppings
    s.run(0.3);
    s.tap({590, 60});
    s.run(0.3);
    s.tap({537, 271});
    s.run(0.6);
}

void decorate(GameSession& s) {
    startTrail(s);
    for (int i = 0; i < 20; ++i) {  // trailed over the first pie
        s.move({330.0f + 2 * i, 265});
        s.frame();
    }
    s.up({370, 265});
    s.run(0.6);
    topping(s);
}

}  // namespace pies

bool playRecipe3(GameSession& s, int seat, bool photo, std::string& why) {
    if (!cook(s, seat, "SceneMenu3Step1", why)) return false;
    pies::mixBatter(s);
    if (!waitFor(s, "SceneMenu3Step2", 6.5, why)) return false;
    pies::brushMould(s);
    if (!waitFor(s, "SceneMenu3Step3", 3.7, why)) return false;
    pies::ladleAndSwitchOn(s);
    pies::switchOffAndServe(s, 7);
    if (!waitFor(s, "SceneMenu3Step4", 0.6, why)) return false;
    pies::decorate(s);
    return finishOrder(s, photo, why);
}

namespace pudding {

namespace {
constexpr Vec2 kPot{257, 300};
}  // namespace

void intoThePot(GameSession& s) {
    for (auto [item, wait] : {std::pair{Vec2{839, 161}, 3.6}, std::pair{Vec2{1095, 446}, 2.5},
                              std::pair{Vec2{890, 361}, 5.0}, std::pair{Vec2{1025, 184}, 5.0}}) {
        s.drag(item, kPot, 0.3);  // jelly powder, sugar, milk, condensed milk
        s.run(wait);
    }
    s.tap({451, 101});  // the stove on
    s.run(1.2);
}

void stir(GameSession& s, Vec2 from, int moves) {
    s.down(from);
    s.frame();
    for (int i = 0; i < moves; ++i) {
        s.move({300.0f + static_cast<float>(i % 2) * 40, 410});
        s.frame();
    }
}

void chocolate(GameSession& s) {
    s.up({320, 410});
    s.run(1.2);
    s.drag({908, 263}, kPot, 0.3);  // the chocolate
    s.run(1.6);
}

}  // namespace pudding

void cookPudding(GameSession& s) {
    // Each stirring needs some 380 stirs and the ones still moving the pointer; more do nothing.
    pudding::intoThePot(s);
    pudding::stir(s, {334, 382}, pudding::kStirs);
    pudding::chocolate(s);
    pudding::stir(s, {320, 410}, pudding::kStirs);
    s.up({320, 410});
    s.run(0.6);
    s.tap({451, 101});  // the stove off
}

void fillGlasses(GameSession& s) {
    const Vec2 bowl{900, 170}, glasses[3] = {{143, 250}, {343, 250}, {543, 250}};
    Vec2 tongs{925, 326};
    for (const Vec2& glass : glasses) {
        s.drag(tongs, bowl, 0.3);
        s.run(1.1);
        s.drag({925, 275}, glass, 0.3);
        s.run(1.1);
        tongs = glass + Vec2(0, 128);  // they wait 200 above the glass's back
    }
    s.run(3);
    s.drag({960, 219}, {400, 250}, 0.3);  // the pot, by its front, onto the glasses
}

void decorateGlasses(GameSession& s) {
    s.tap({1040, 321});  // a sprinkle on every glass
    s.run(0.6);
    s.tap({205, 60});
    s.run(0.6);
    for (float x : {304.0f, 564.0f, 824.0f}) s.tap({x, 338});
    s.tap({99, 323});  // a fruit piece, onto glass 1
    s.run(0.6);
    s.tap({220, 60});
    s.run(0.8);
    s.drag({564, 281}, {304, 300}, 0.3);
    nextToResults(s);
}

bool playRecipe4(GameSession& s, int seat, bool photo, std::string& why) {
    if (!cook(s, seat, "SceneMenu4Step1", why)) return false;
    cookPudding(s);
    if (!waitFor(s, "SceneMenu4Step2", 1.2, why)) return false;
    fillGlasses(s);
    if (!waitFor(s, "SceneMenu4Step3", 5, why)) return false;
    decorateGlasses(s);
    return photoOrOk(s, photo, why);
}

namespace grill {

std::vector<Vec2> brushStrokes(int count) {
    std::vector<Vec2> out;
    for (int r = 6; r <= 10 && static_cast<int>(out.size()) < count; ++r)
        for (int c = 2; c <= 12 && static_cast<int>(out.size()) < count; ++c)
            out.push_back({87.0f + 35.0f * c, 127.0f + 35.0f * r});
    return out;
}

}  // namespace grill

namespace grill {

namespace {
constexpr Vec2 kMeat{322, 350};
constexpr int kBrushPoints = 40;  ///< the grid points the brushing needs
}  // namespace

void tenderise(GameSession& s) {
    s.run(0.5);  // the mallet has slid in
    Vec2 mallet{782, 353};
    for (Vec2 spot : {Vec2{500, 240}, Vec2{600, 240}, Vec2{700, 240}}) {  // three strikes
        s.drag(mallet, spot, 0.2);
        s.run(0.9);
        mallet = spot;
    }
}

void seasonAndGrill(GameSession& s) {
    s.drag({885, 423}, kMeat, 0.2);  // the spoon
    s.run(0.1);
    s.drag({1060, 327}, kMeat, 0.2);  // the bottle
    s.run(0.6);
    s.drag({970, 161}, kMeat, 0.2);  // the shaker
    s.run(3.2);
    s.tap({517, 97});  // the grill on
    s.run(5.1);
    s.tap({517, 97});  // and off
    s.run(1.6);
}

void holdBrush(GameSession& s, int moves) {
    const auto points = brushStrokes(kBrushPoints - 1);
    s.down({973, 494});  // the brush
    s.frame();
    for (int i = 0; i < moves; ++i) {
        s.move(points[static_cast<size_t>(std::min(i, kBrushPoints - 2))]);
        s.frame();
    }
}

void brush(GameSession& s, int scrubs) {
    holdBrush(s, kBrushPoints - 1 + scrubs);
    s.move(brushStrokes(kBrushPoints).back());  // the last point: the meat is brushed
    s.frame();
    s.up({400, 400});
    s.frame();
}

void pepperAndPlate(GameSession& s) {
    s.drag({822, 225}, kMeat, 0.2);  // the pepper again
    s.run(4.8);
    s.drag({868, 320}, {400, 330}, 0.3);  // the tongs pick the meat up
    s.run(1.1);
    s.drag({395, 263}, {899, 248}, 0.3);  // and lay it on the plate
}

}  // namespace grill

bool playRecipe8(GameSession& s, int seat, bool photo, std::string& why) {
    if (!cook(s, seat, "SceneMenu8Step1", why)) return false;
    grill::tenderise(s);
    if (!waitFor(s, "SceneMenu8Step2", 2, why)) return false;
    grill::seasonAndGrill(s);
    grill::brush(s);
    grill::pepperAndPlate(s);
    s.run(8.2);  // the finish begins by itself; its results panel
    return photoOrOk(s, photo, why);
}

namespace sushi {

namespace {
Vec2 gridPoint(int c, int r) {
    return {87.0f + 35.0f * static_cast<float>(c), 127.0f + 35.0f * static_cast<float>(r)};
}
}  // namespace

bool laySheet(GameSession& s) {
    Sprite* sheet = first("SceneMenu5Step1/RumputLaut.png");
    Sprite* seaweed = first("SceneMenu5Step1/RumputLautJadi.png");
    if (!sheet || !seaweed) return false;
    s.drag(sheet->position(), seaweed->position(), 0.2);
    s.run(3.1);  // the seaweed grows, the bowl and the paddle come in
    return true;
}

bool spreadRice(GameSession& s) {
    Sprite* paddle = first("SceneMenu5Step1/NasiCentong.png");
    if (!paddle) return false;
    s.down(paddle->position());
    s.frame();
    // Each touch at a grid point marks a point of its own; the paddle leaves once enough are.
    for (int r = 1; r <= 8 && paddle->numberOfRunningActions() == 0; ++r)
        for (int c = 7; c <= 19 && paddle->numberOfRunningActions() == 0; ++c) {
            s.move(gridPoint(c, r));
            s.frame();
        }
    s.up({500, 300});
    s.frame();
    s.run(2.1);                                                          // the fillings come in
    return !first("SceneMenu5Step1/NasiCentongIsian.png")->isVisible();  // the load goes once it is spread
}

void rub(GameSession& s, int moves) {
    Sprite* paddle = first("SceneMenu5Step1/NasiCentong.png");
    s.down(paddle->position());
    s.frame();
    // Over 8 × 9 grid points: 72 marked at most, short of the 75 that spread the rice.
    for (int i = 0; i < moves; ++i) {
        const int cell = i % 72, r = 1 + cell / 8, c = 7 + (r % 2 ? cell % 8 : 7 - cell % 8);
        s.move(gridPoint(c, r));
        s.frame();
    }
}

bool placeFillings(GameSession& s, int count) {
    std::vector<Sprite*> fillings;
    for (Sprite* f : sprites("SceneMenu5Step1/Isian"))
        if (f->file().find("GarisBantu") == std::string::npos) fillings.push_back(f);
    for (Sprite* line : sprites("GarisBantu")) {  // each line takes a filling of its row's kind
        if (count-- <= 0) break;
        if (!line->isVisible()) continue;
        auto f = std::find_if(fillings.begin(), fillings.end(),
                              [&](Sprite* f) { return f->tag() == line->tag(); });
        if (f == fillings.end()) return false;
        s.drag((*f)->position(), line->position(), 0.1);
        s.frame();
    }
    s.run(1.1);  // the hint shows
    return true;
}

void roll(GameSession& s, int swipes) {
    Sprite* roll = first("SceneMenu5Step2/Gulungan.png");
    const float by[4] = {10, 100, 100, -50};  // three swipes up, one down
    for (int i = 0; i < swipes; ++i) {
        const Vec2 at = roll->position();
        s.drag(at, at + Vec2(0, by[i]), 0.1);
        if (i + 1 < swipes) s.run(1.1);
    }
}

std::vector<Node*> pieces() {
    std::vector<Node*> out;
    Node* group = first("SceneMenu5Step2/Piring.png")->parent();
    for (auto& c : group->children())
        if (auto* p = dynamic_cast<Sprite*>(c.get()); p && p->file().find("Potongan") != std::string::npos)
            out.push_back(p);
    return out;
}

void cut(GameSession& s, int cuts) {
    const auto lines = sprites("PetunjukGarisPutus.png");
    for (int i = 0; i < cuts; ++i) {  // right to left
        Sprite* knife = first("SceneMenu5Step2/Pisau");
        s.drag(knife->position(), lines[static_cast<size_t>(i)]->position(), 0.1);
        if (i + 1 < cuts) s.run(1.75);
    }
}

void plate(GameSession& s, const std::vector<Node*>& pieces, int count) {
    Sprite* plate = first("SceneMenu5Step2/Piring.png");
    for (int i = 0; i < count; ++i) {
        const Vec2 spot = plate->position() + Vec2(-100.0f + 50.0f * static_cast<float>(i % 5),
                                                   60.0f - 45.0f * static_cast<float>(i / 5));
        s.drag(pieces[static_cast<size_t>(i)]->position(), spot, 0.1);
        s.frame();
    }
}

}  // namespace sushi

bool playRecipe5(GameSession& s, int seat, bool photo, std::string& why) {
    if (!cook(s, seat, "SceneMenu5Step1", why)) return false;
    if (!sushi::laySheet(s)) return why = "step 1 is not built", false;
    if (!sushi::spreadRice(s)) return why = "the rice was not spread", false;
    if (!sushi::placeFillings(s)) return why = "no filling for a line", false;
    sushi::roll(s);
    if (!s.runUntilScene("SceneMenu5Step2", 2)) return why = "no SceneMenu5Step2 after the roll", false;
    s.run(1.1);  // the knife comes in

    const auto pieces = sushi::pieces();  // in index order, before any changes its z
    sushi::cut(s);
    s.run(1.75 + 5.1);  // the last saw, the change-over
    sushi::plate(s, pieces);
    s.run(1.5 + 5 + 0.6);  // the finish, the results, the buttons grown in
    return photoOrOk(s, photo, why);
}

namespace popsicles {

void intoTheBlender(GameSession& s) {
    constexpr Vec2 kJar{263, 200};
    for (Vec2 item : {Vec2{791, 302}, Vec2{772, 153}, Vec2{1010, 236}}) {  // mango, orange, milk
        s.drag(item, kJar, 0.3);
        s.run(4);
    }
    s.run(1.1);                           // the lid comes 4.5 s after the milk
    s.drag({885, 200}, {285, 400}, 0.3);  // the lid
    s.run(0.6);
    s.tap({289, 45});
}

void stopTheMixer(GameSession& s) {
    s.run(3.6);
    s.tap({289, 45});
}

void strawberries(GameSession& s) {
    constexpr Vec2 kBerries[6] = {{140, 140}, {193, 140}, {246, 140}, {140, 87}, {193, 87}, {246, 87}};
    for (Vec2 b : kBerries) {
        s.drag(b, {565, 257}, 0.2);
        s.run(0.6);
    }
    s.run(1.6);
}

void startThePour(GameSession& s) {
    s.drag({985, 297}, {565, 154}, 0.3);
}

void sticks(GameSession& s) {
    s.run(5.2);
    for (int i = 0; i < 3; ++i) {
        s.drag({80, 287}, {565, 257}, 0.3);
        s.run(0.6);
    }
}

void tapTheDoor(GameSession& s) {
    s.tap({932, 244});
}

void plate(GameSession& s) {
    constexpr Vec2 kPopsicles[3] = {{145, 184}, {300, 191}, {457, 190}};
    for (Vec2 p : kPopsicles) {
        s.tap(p);  // out of the mould
        s.run(0.6);
        s.drag(p + Vec2(0, 150), {873, 172}, 0.3);  // onto the plate
        s.run(1.1);
    }
}

}  // namespace popsicles

bool playRecipe7(GameSession& s, int seat, bool photo, std::string& why) {
    if (!cook(s, seat, "SceneMenu7Step1", why)) return false;
    popsicles::intoTheBlender(s);
    popsicles::stopTheMixer(s);
    if (!waitFor(s, "SceneMenu7Step2", 1.3, why)) return false;
    popsicles::strawberries(s);
    popsicles::startThePour(s);
    popsicles::sticks(s);
    if (!waitFor(s, "SceneMenu7Step3", 2, why)) return false;
    popsicles::tapTheDoor(s);
    if (!waitFor(s, "SceneMenu7Step4", 8, why)) return false;
    popsicles::plate(s);
    s.run(7);  // the finish 2 s after the third, the results 5 s later
    return photoOrOk(s, photo, why);
}

RecipePlayer playerFor(int dish) {
    if (dish == 1) return &playRecipe1;
    if (dish == 2) return &playRecipe2;
    if (dish == 3) return &playRecipe3;
    if (dish == 4) return &playRecipe4;
    if (dish == 6) return &playRecipe6;
    if (dish == 8) return &playRecipe8;
    if (dish == 5) return &playRecipe5;
    if (dish == 7) return &playRecipe7;
    return nullptr;
}

std::vector<int> playableDishes() {
    std::vector<int> out;
    for (int dish = 1; dish <= 8; ++dish)
        if (playerFor(dish)) out.push_back(dish);
    return out;
}

std::pair<int, int> firstPlayableOrder() {
    std::pair<int, int> best{-1, -1};
    for (int dish : playableDishes())
        if (auto seats = seatsOrdering(dish);
            !seats.empty() && (best.first < 0 || seats.front() < best.first))
            best = {seats.front(), dish};
    return best;
}

void boxIntoThePot(GameSession& s) {
    s.tap({455, 99});  // the stove on: the box slides in
    s.run(1.1);
    s.drag({918, 286}, {330, 300}, 0.3);  // the box into the pot
}

void boilPasta(GameSession& s) {
    boxIntoThePot(s);
    s.run(5.6);
    s.tap({455, 99});  // the stove off: the tongs and the plate come
    s.run(1.6);
    Vec2 tongs{733, 437};
    for (int portion = 0; portion < 3; ++portion) {
        s.drag(tongs, {330, 300}, 0.2);
        s.run(1.8);
        s.drag({361, 448}, {905, 244}, 0.2);  // from over the pot onto the plate
        s.run(1.8);
        tongs = {1005, 359};  // where a put leaves them
    }
}

void chopOnionAndTomato(GameSession& s) {
    s.run(0.5);  // the knife has come up
    constexpr Vec2 kLines[5] = {{518, 212}, {498, 218}, {479, 220}, {461, 216}, {442, 216}};
    struct Ingredient {
        Vec2 whole, pile, plate;
    };
    for (const Ingredient& in :
         {Ingredient{{1024, 246}, {682, 213}, {140, 248}}, Ingredient{{954, 243}, {593, 253}, {140, 88}}}) {
        s.drag(in.whole, {556, 179}, 0.2);
        Vec2 knife{952, 100};
        for (const Vec2& line : kLines) {
            s.drag(knife, line, 0.2);
            knife = line;
        }
        s.run(0.6);  // the small plate slides in
        s.drag(in.pile, in.plate, 0.3);
    }
}

void fillThePan(GameSession& s) {
    for (Vec2 item : {Vec2{817, 416}, Vec2{1016, 374}, Vec2{818, 278}, Vec2{818, 148}, Vec2{1018, 194}}) {
        s.drag(item, {300, 250}, 0.2);
        s.run(0.1);
    }
    s.run(4.5);  // every ingredient in, the spatula arrived
    s.down({347, 378});
    s.frame();
}

void stir(GameSession& s, int moves) {
    for (int i = 0; i < moves; ++i) {
        s.move({300.0f + static_cast<float>(i % 20) * 5, 380});
        s.frame();
    }
}

void pourSauce(GameSession& s) {
    s.up({300, 380});
    s.run(1.1);                          // the pasta plates are in
    s.drag({259, 88}, {700, 280}, 0.3);  // the pan over the plate: the pour, then the finish
}

bool playRecipe6(GameSession& s, int seat, bool photo, std::string& why) {
    if (!cook(s, seat, "SceneMenu6Step1", why)) return false;
    boilPasta(s);
    if (!waitFor(s, "SceneMenu6Step2", 1, why)) return false;
    chopOnionAndTomato(s);
    if (!waitFor(s, "SceneMenu6Step3", 1.5, why)) return false;
    fillThePan(s);
    stir(s, kStirMoves);
    pourSauce(s);
    s.run(10.1);  // the finish's results panel, its buttons grown in
    return photoOrOk(s, photo, why);
}

}  // namespace orders
