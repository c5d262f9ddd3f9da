#include "scene_journeys.h"

#include <functional>
#include <map>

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

void leave(GameSession& s, const std::string& from, double seconds) {
    for (int i = 0; i < seconds * 60 && s.trace().lastScene() == from; ++i) s.frame();
    s.run(0.6);  // the way out: the fade into the next scene
}

constexpr Vec2 kBalloon[4] = {{280, 376}, {516, 376}, {752, 376}, {988, 376}};

void menu(GameSession& s) {
    s.run(3);
    s.keyBack();  // the exit panel drops in and goes again
    s.run(1);
    tapButton(s, "gfx/Button/ButtonClose1B.png");
    s.run(1);
    tapButton(s, "gfx/Button/ButtonPlay1.png");
    leave(s, "SceneMenu", 3);
}

void setting(GameSession& s) {
    s.run(1.6);
    tapButton(s, "gfx/Button/ButtonRate1.png");
    s.run(0.5);
    tapButton(s, "gfx/Button/ButtonClose1B.png");
    leave(s, "SceneSetting", 3);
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
    leave(s, "SceneRequest", 2);
}

/// A recipe step: its opening, the touches of a whole order, its way out.
template <void (*touches)(GameSession&)>
void step(GameSession& s, const char* name, double opening, double out) {
    s.run(opening);
    touches(s);
    leave(s, name, out);
}

void decorateAndFinish(GameSession& s) {
    orders::decorate(s);
    s.run(2.4);         // the results panel and the rays a while longer
    s.tap({655, 160});  // OK
}

void decorateGlassesAndFinish(GameSession& s) {
    orders::decorateGlasses(s);
    s.run(2.4);         // the results panel and the rays a while longer
    s.tap({655, 160});  // OK
}

void fryAndFinish(GameSession& s) {
    orders::fillThePan(s);
    orders::stir(s, orders::kStirMoves);
    orders::pourSauce(s);
    s.run(10.1);        // the pour, the finish and its results panel
    s.tap({655, 160});  // OK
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
    s.run(1.5 + 5 + 0.6 + 2.4);  // the finish, the results panel and the rays a while
    s.tap({655, 160});           // OK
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
    s.run(7);           // the finish and its results panel
    s.tap({655, 160});  // OK
}

}  // namespace

void playJourney(const std::string& scene, GameSession& s) {
    static const std::map<std::string, void (*)(GameSession&)> journeys = {
        {"SceneSplash", [](GameSession& g) { leave(g, "SceneSplash", 10); }},
        {"SceneLoading", [](GameSession& g) { leave(g, "SceneLoading", 10); }},
        {"SceneMenu", menu},
        {"SceneSetting", setting},
        {"SceneRequest", hub},
        {"SceneMenu1Step1", [](GameSession& g) { step<orders::cutBananas>(g, "SceneMenu1Step1", 0.6, 4); }},
        {"SceneMenu1Step2", [](GameSession& g) { step<orders::blend>(g, "SceneMenu1Step2", 0.6, 3); }},
        {"SceneMenu1Step3", [](GameSession& g) { step<orders::pour>(g, "SceneMenu1Step3", 0.6, 6); }},
        {"SceneMenu1Step4", [](GameSession& g) { step<orders::freeze>(g, "SceneMenu1Step4", 0.6, 9); }},
        {"SceneMenu1Step5", [](GameSession& g) { step<decorateAndFinish>(g, "SceneMenu1Step5", 0.6, 3); }},
        {"SceneMenu4Step1", [](GameSession& g) { step<orders::cookPudding>(g, "SceneMenu4Step1", 0.6, 3); }},
        {"SceneMenu4Step2", [](GameSession& g) { step<orders::fillGlasses>(g, "SceneMenu4Step2", 0.6, 6); }},
        {"SceneMenu4Step3",
         [](GameSession& g) { step<decorateGlassesAndFinish>(g, "SceneMenu4Step3", 0.6, 3); }},
        {"SceneMenu6Step1", [](GameSession& g) { step<orders::boilPasta>(g, "SceneMenu6Step1", 0.6, 3); }},
        {"SceneMenu6Step2",
         [](GameSession& g) { step<orders::chopOnionAndTomato>(g, "SceneMenu6Step2", 0.6, 2); }},
        {"SceneMenu6Step3", [](GameSession& g) { step<fryAndFinish>(g, "SceneMenu6Step3", 0.6, 3); }},
        {"SceneMenu5Step1", [](GameSession& g) { step<sushiRolling>(g, "SceneMenu5Step1", 0.6, 3); }},
        {"SceneMenu5Step2",
         [](GameSession& g) { step<sushiCuttingAndFinish>(g, "SceneMenu5Step2", 1.1, 3); }},
        {"SceneMenu7Step1", [](GameSession& g) { step<blendPopsicleFruit>(g, "SceneMenu7Step1", 0.6, 2); }},
        {"SceneMenu7Step2", [](GameSession& g) { step<fillPopsicleMould>(g, "SceneMenu7Step2", 0.6, 3); }},
        {"SceneMenu7Step3",
         [](GameSession& g) { step<orders::popsicles::tapTheDoor>(g, "SceneMenu7Step3", 0.6, 9); }},
        {"SceneMenu7Step4", [](GameSession& g) { step<platePopsicles>(g, "SceneMenu7Step4", 0.6, 3); }},
    };
    if (auto it = journeys.find(scene); it != journeys.end())
        it->second(s);
    else
        s.run(8);
}

}  // namespace bench
