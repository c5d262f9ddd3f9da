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

/// A scene's journey: the first touch after `opening` seconds, then `touches`; then up to `out`
/// seconds for the scene to leave, and its way out.
struct Journey {
    const char* scene;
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
    {"SceneMenu2Step2", 0.6, orders::blendFruit, 6},
    {"SceneMenu2Step3", 0.6, orders::freeze, 9},
    {"SceneMenu2Step4", 0.6, [](GameSession& g) { orders::scrapeIce(g); }, 2},
    {"SceneMenu2Step5", 0.6, andResults<decorateIceLookAgain>, 3},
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

}  // namespace

bool playJourney(const std::string& scene, GameSession& s) {
    const auto* j = std::find_if(std::begin(kJourneys), std::end(kJourneys),
                                 [&](const Journey& k) { return scene == k.scene; });
    if (j == std::end(kJourneys)) {
        s.run(8);
        return false;
    }
    s.run(j->opening);
    j->touches(s);
    return leave(s, j->scene, j->out);
}

}  // namespace bench
