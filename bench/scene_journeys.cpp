#include "scene_journeys.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "engine/button.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "order_player.h"

namespace bench {

using namespace engine;

namespace {

Node* findNode(Node* n, const std::function<bool(Node*)>& pred) {
    if (pred(n)) return n;
    for (auto& c : n->children())
        if (Node* hit = findNode(c.get(), pred)) return hit;
    return nullptr;
}

/// The first sprite (in tree order) of the running scene showing `file`.
Sprite* spriteShowing(const std::string& file) {
    Scene* scene = Director::instance().runningScene();
    return scene ? static_cast<Sprite*>(findNode(scene,
                                                 [&](Node* n) {
                                                     auto* sp = dynamic_cast<Sprite*>(n);
                                                     return sp && sp->file() == file;
                                                 }))
                 : nullptr;
}

/// Where a node's position lies on screen.
Vec2 onScreen(const Node& n) { return n.parent() ? n.parent()->convertToWorldSpace(n.position()) : n.position(); }

/// Taps the centre of the image button showing `file`, if the running scene has one.
void tapButton(GameSession& s, const std::string& file) {
    Scene* scene = Director::instance().runningScene();
    Node* b = scene ? findNode(scene,
                               [&](Node* n) {
                                   auto* ib = dynamic_cast<ImageButton*>(n);
                                   return ib && ib->normalImage() && ib->normalImage()->file() == file;
                               })
                    : nullptr;
    if (!b) return;
    const Size sz = b->contentSize();
    s.tap(b->convertToWorldSpace({sz.width / 2, sz.height / 2}));
}

/// Waits up to `seconds` for the scene to leave, then its way out; false when it stayed.
bool leave(GameSession& s, const std::string& from, double seconds) {
    for (int i = 0; i < seconds * 60 && s.trace().lastScene() == from; ++i) s.frame();
    const bool left = s.trace().lastScene() != from;
    s.run(0.6);  // the way out: the fade into the next scene
    return left;
}

constexpr Vec2 kBalloon[4] = {{280, 376}, {516, 376}, {752, 376}, {988, 376}};

void nothing(GameSession&) {}

void menu(GameSession& s) {
    s.run(3);
    s.keyBack();  // the exit panel drops in and goes again
    s.run(1);
    tapButton(s, "gfx/Button/ButtonClose1B.png");
    s.run(1);
    tapButton(s, "gfx/Button/ButtonPlay1.png");
}

void setting(GameSession& s) {
    s.run(1.6);
    tapButton(s, "gfx/Button/ButtonRate1.png");
    s.run(0.5);
    tapButton(s, "gfx/Button/ButtonClose1B.png");
}

void hub(GameSession& s) {
    s.run(2);
    for (const Vec2& balloon : kBalloon) {  // each balloon's order popup, closed again
        s.tap(balloon);
        s.run(1.1);
        s.tap({940, 497});
        s.run(1.1);
    }
    s.run(4);
    s.tap(kBalloon[0]);
    s.run(1.1);
    s.tap({664, 213});  // Cook
}

/// A last step's touches up to the finish's results panel, which then shows with its turning
/// rays a while longer before OK.
template <void (*touches)(GameSession&)>
void andResults(GameSession& s) {
    touches(s);
    s.run(2.4);
    s.tap({655, 160});  // OK
}

void fryAndFinish(GameSession& s) {
    orders::fillThePan(s);
    orders::stir(s, orders::kStirMoves);
    orders::pourSauce(s);
    s.run(10.1);  // the pour, the finish and its results panel
}

void sushiRolling(GameSession& s) {
    orders::sushi::laySheet(s);
    orders::sushi::spreadRice(s);
    orders::sushi::placeFillings(s);
    orders::sushi::roll(s);
}

void sushiCuttingAndFinish(GameSession& s) {
    const auto pieces = orders::sushi::pieces();
    orders::sushi::cut(s);
    s.run(1.75 + 5.1);  // the last saw, the change-over
    orders::sushi::plate(s, pieces);
    s.run(1.5 + 5 + 0.6);  // the finish and its results panel
}

void blendPopsicleFruit(GameSession& s) {
    orders::popsicles::intoTheBlender(s);
    orders::popsicles::stopTheMixer(s);
}

void fillPopsicleMould(GameSession& s) {
    orders::popsicles::strawberries(s);
    orders::popsicles::startThePour(s);
    orders::popsicles::sticks(s);
}

void platePopsicles(GameSession& s) {
    orders::popsicles::plate(s);
    s.run(7);  // the finish and its results panel
}

/// The decorated ice with the sprinkle row opened over it once more, a look, then Next.
void decorateIceLookAgain(GameSession& s) {
    orders::dressIce(s);
    s.tap({1040, 320});
    s.run(0.6);
    orders::nextToResults(s);
}

void sprayTheMould(GameSession& s) {
    orders::pies::sprayMould(s);  // the mist full after a second and a half, greased at the end
    s.up({400, 250});
}

void ladleCookAndServe(GameSession& s) {
    orders::pies::ladleAndSwitchOn(s);
    orders::pies::switchOffAndServe(s, 7);
}

/// A long sprinkle trail round every pie (two thousand pieces), a topping, Next.
void decoratePiesAtLength(GameSession& s) {
    orders::pies::startTrail(s);
    orders::pies::trailRoundThePies(s, 2000);
    s.up({400, 300});
    s.run(0.6);
    orders::pies::topping(s);
    orders::nextToResults(s);
}

/// The meat seasoned and grilled, brushed for fifty seconds before the last grid point (a
/// stamp a move), peppered and plated; the finish begins by itself.
void grillAtLength(GameSession& s) {
    orders::grill::seasonAndGrill(s);
    orders::grill::brush(s, 3000);
    orders::grill::pepperAndPlate(s);
    s.run(8.2);  // the finish and its results panel
}

/// The yogurt ice's fruit `f` (1..3) chosen, cut its own way and its pile carried into the bowl
/// (fruit 4, the grapes, is orders::cutGrapes).
void cutFruit(GameSession& s, int f) {
    constexpr Vec2 kBowls[3] = {{737, 276}, {989, 331}, {988, 146}};
    constexpr Vec2 kTaps1[6] = {{171, 263}, {251, 243}, {324, 280}, {330, 192}, {199, 187}, {261, 147}};
    constexpr Vec2 kGuides2[4] = {{320, 233}, {285, 225}, {247, 208}, {209, 190}};
    constexpr Vec2 kCuts3[5] = {{192, 292}, {373, 279}, {273, 201}, {171, 133}, {356, 130}};
    constexpr Vec2 kOverTheBowl[3] = {{950, 160}, {950, 200}, {745, 200}};
    const std::string dir = "gfx/SceneMenu2Step1/";
    const std::string pile[3] = {dir + "Buah1B.png", dir + "Buah2B.png", dir + "Buah3C.png"};
    s.drag(kBowls[f - 1], {300, 200}, 0.2);
    s.run(2.1);  // the board settled, the knife slid in
    auto knifeTo = [&](Vec2 to) {
        Sprite* k = spriteShowing("gfx/SceneMenu5Step2/Pisau2.png");
        if (!k) k = spriteShowing("gfx/SceneMenu5Step2/Pisau1.png");
        if (k) s.drag(onScreen(*k), to, 0.1);
        s.run(1.05);
    };
    if (f == 1)
        for (Vec2 p : kTaps1) s.tap(p);
    if (f == 2)
        for (Vec2 p : kGuides2) knifeTo(p);
    if (f == 3)
        for (Vec2 p : kCuts3) knifeTo(p);
    s.run(1.5);  // the pieces gathered, the bowl in
    Sprite* first = spriteShowing(pile[f - 1]);
    if (!first) return;
    s.down(onScreen(*first));
    s.frame();
    s.move(kOverTheBowl[f - 1]);
    s.frame();
    s.up(kOverTheBowl[f - 1]);
    s.frame();
}

void fruit1(GameSession& s) { cutFruit(s, 1); }
void fruit2(GameSession& s) { cutFruit(s, 2); }
void fruit3(GameSession& s) { cutFruit(s, 3); }

/// The leave question of a recipe step: back, the panel dropped in, No.
void leaveQuestion(GameSession& s) {
    s.keyBack();
    s.run(1.2);
    tapButton(s, "gfx/Button/ButtonClose1.png");
    s.run(1);
}

/// A scene's journey: the first touch after `opening` seconds, then `touches`; then up to `out`
/// seconds for the scene to leave, and its way out. A recipe step is asked the leave question
/// after its opening.
struct Journey {
    const char* name;
    double opening;
    void (*touches)(GameSession&);
    double out;
};

constexpr Journey kJourneys[] = {
    {"SceneSplash", 0, nothing, 10},
    {"SceneLoading", 0, nothing, 10},
    {"SceneMenu", 0, menu, 3},
    {"SceneSetting", 0, setting, 3},
    {"SceneRequest", 0, hub, 2},
    {"SceneMenu1Step1", 0.6, orders::cutBananas, 4},
    {"SceneMenu1Step2", 0.6, orders::blend, 3},
    {"SceneMenu1Step3", 0.6, orders::pour, 6},
    {"SceneMenu1Step4", 0.6, orders::freeze, 9},
    {"SceneMenu1Step5", 0.6, andResults<orders::decorate>, 3},
    {"SceneMenu2Step1", 0.6, orders::cutGrapes, 4},
    {"SceneMenu2Step1 fruit 1", 0.6, fruit1, 4},
    {"SceneMenu2Step1 fruit 2", 0.6, fruit2, 4},
    {"SceneMenu2Step1 fruit 3", 0.6, fruit3, 4},
    {"SceneMenu2Step2", 0.6, orders::blendFruit, 6},
    {"SceneMenu2Step2 fruit 2", 0.6, orders::blendFruit, 6},
    {"SceneMenu2Step2 fruit 3", 0.6, orders::blendFruit, 6},
    {"SceneMenu2Step3", 0.6, orders::freeze, 9},
    {"SceneMenu2Step3 fruit 2", 0.6, orders::freeze, 9},
    {"SceneMenu2Step3 fruit 3", 0.6, orders::freeze, 9},
    {"SceneMenu2Step4", 0.6, [](GameSession& g) { orders::scrapeIce(g); }, 2},
    {"SceneMenu2Step4 fruit 2", 0.6, [](GameSession& g) { orders::scrapeIce(g); }, 2},
    {"SceneMenu2Step4 fruit 3", 0.6, [](GameSession& g) { orders::scrapeIce(g); }, 2},
    {"SceneMenu2Step5", 0.6, andResults<decorateIceLookAgain>, 3},
    {"SceneMenu2Step5 fruit 2", 0.6, andResults<decorateIceLookAgain>, 3},
    {"SceneMenu2Step5 fruit 3", 0.6, andResults<decorateIceLookAgain>, 3},
    {"SceneMenu3Step1", 0.6, orders::pies::mixBatter, 7},
    {"SceneMenu3Step2", 0.6, sprayTheMould, 3},
    {"SceneMenu3Step3", 0.6, ladleCookAndServe, 2},
    {"SceneMenu3Step4", 0.6, andResults<decoratePiesAtLength>, 3},
    {"SceneMenu4Step1", 0.6, orders::cookPudding, 3},
    {"SceneMenu4Step2", 0.6, orders::fillGlasses, 6},
    {"SceneMenu4Step3", 0.6, andResults<orders::decorateGlasses>, 3},
    {"SceneMenu5Step1", 0.6, sushiRolling, 3},
    {"SceneMenu5Step2", 1.1, andResults<sushiCuttingAndFinish>, 3},
    {"SceneMenu6Step1", 0.6, orders::boilPasta, 3},
    {"SceneMenu6Step2", 0.6, orders::chopOnionAndTomato, 2},
    {"SceneMenu6Step3", 0.6, andResults<fryAndFinish>, 3},
    {"SceneMenu7Step1", 0.6, blendPopsicleFruit, 2},
    {"SceneMenu7Step2", 0.6, fillPopsicleMould, 3},
    {"SceneMenu7Step3", 0.6, orders::popsicles::tapTheDoor, 9},
    {"SceneMenu7Step4", 0.6, andResults<platePopsicles>, 3},
    {"SceneMenu8Step1", 0.6, orders::grill::tenderise, 3},
    {"SceneMenu8Step2", 0.6, andResults<grillAtLength>, 3},
};

const Journey* journeyNamed(const std::string& name) {
    const auto* j = std::find_if(std::begin(kJourneys), std::end(kJourneys),
                                 [&](const Journey& k) { return name == k.name; });
    return j == std::end(kJourneys) ? nullptr : j;
}

std::string sceneOf(const std::string& name) { return name.substr(0, name.find(' ')); }

int fruitOf(const std::string& name) {
    const auto at = name.find(" fruit ");
    return at == std::string::npos ? (name.starts_with("SceneMenu2") ? 4 : 0) : std::stoi(name.substr(at + 7));
}

/// The row whose journey leads into `name`'s scene, or "SceneRequest" for a first step (the
/// hub, which sends it the dish's order), or "" for the first scene of all.
std::string before(const std::string& name) {
    const std::string scene = sceneOf(name);
    if (scene == "SceneSplash") return "";
    if (scene == "SceneLoading") return "SceneSplash";
    if (scene == "SceneMenu") return "SceneLoading";
    if (scene == "SceneSetting" || scene == "SceneRequest") return "SceneMenu";
    const auto step = scene.find("Step");
    if (step == std::string::npos) return "";
    const int n = std::stoi(scene.substr(step + 4));
    if (n == 1) return "SceneRequest";
    std::string prev = scene.substr(0, step + 4) + std::to_string(n - 1);
    if (name.find(" fruit ") != std::string::npos) prev += name.substr(name.find(" fruit "));
    return prev;
}

bool isStep(const std::string& scene) { return scene.find("Step") != std::string::npos; }

/// In the running hub: waits for a customer ordering `dish`, sending the others home, and
/// cooks it.
void orderDish(GameSession& s, int dish) {
    s.run(2);
    for (int tries = 0; tries < 40; ++tries) {
        if (const auto seats = orders::seatsOrdering(dish); !seats.empty()) {
            s.tap(kBalloon[seats.front()]);
            s.run(1.1);
            s.tap({664, 213});  // Cook
            return;
        }
        bool sent = false;
        for (int other = 1; other <= 8 && !sent; ++other)
            if (auto seats = orders::seatsOrdering(other); other != dish && !seats.empty())
                orders::sendAway(s, seats.front()), sent = true;
        if (!sent) s.run(1);
    }
}

/// The touches that take the scene `from` into `to`, and the wait for it.
void enter(GameSession& s, const std::string& from, const std::string& to) {
    const std::string scene = sceneOf(to);
    if (from == "SceneRequest") {
        orderDish(s, scene[9] - '0');
    } else if (scene == "SceneSetting") {
        s.run(3);
        tapButton(s, "gfx/Button/ButtonSettingOn.png");
    } else if (const Journey* j = journeyNamed(from)) {
        s.run(j->opening);
        j->touches(s);
    }
    for (int i = 0; i < 12 * 60 && s.trace().lastScene() != scene; ++i) s.frame();
}

}  // namespace

std::vector<Route> routes() {
    std::vector<Route> out;
    for (const Journey& j : kJourneys) out.push_back(routeFor(j.name));
    return out;
}

Route routeFor(const std::string& name) {
    const std::string from = before(name);
    return {name, sceneOf(name), from.empty() ? sceneOf(name) : sceneOf(from), fruitOf(name)};
}

bool playJourney(const Route& r, GameSession& s, const std::function<void()>& entered) {
    const std::string from = before(r.name);
    if (r.from != r.scene) enter(s, from, r.name);
    entered();
    const Journey* j = journeyNamed(r.name);
    if (!j) {
        s.run(8);
        return false;
    }
    s.run(j->opening);
    if (isStep(r.scene)) leaveQuestion(s);
    j->touches(s);
    return leave(s, r.scene, j->out);
}

}  // namespace bench
