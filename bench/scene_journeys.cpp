#include "scene_journeys.h"

#include <functional>
#include <map>

#include "engine/button.h"
#include "engine/director.h"
#include "engine/sprite.h"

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
constexpr Vec2 kGuides[5] = {{222, 396}, {271, 364}, {319, 365}, {372, 373}, {426, 396}};
constexpr Vec2 kBananas[3] = {{840, 235}, {833, 200}, {831, 150}};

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
    for (int seat = 0; seat < 4; ++seat) {  // each balloon's order popup, closed again
        s.tap(kBalloon[seat]);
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

void step1(GameSession& s) {
    s.run(0.6);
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
    leave(s, "SceneMenu1Step1", 4);
}

void step2(GameSession& s) {
    s.run(1.0);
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
    leave(s, "SceneMenu1Step2", 3);
}

void step3(GameSession& s) {
    s.run(0.6);
    s.drag({830, 285}, {258, 200}, 0.2);  // the pour
    leave(s, "SceneMenu1Step3", 6);
}

void step4(GameSession& s) {
    s.run(0.6);
    s.tap({930, 244});  // the fridge
    leave(s, "SceneMenu1Step4", 9);
}

void step5(GameSession& s) {
    s.run(0.6);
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
    s.tap({1070, 580});  // Next: the finish
    s.run(8);
    s.tap({655, 160});  // OK
    leave(s, "SceneMenu1Step5", 3);
}

}  // namespace

void playJourney(const std::string& scene, GameSession& s) {
    static const std::map<std::string, void (*)(GameSession&)> journeys = {
        {"SceneSplash", [](GameSession& g) { leave(g, "SceneSplash", 10); }},
        {"SceneLoading", [](GameSession& g) { leave(g, "SceneLoading", 10); }},
        {"SceneMenu", menu},
        {"SceneSetting", setting},
        {"SceneRequest", hub},
        {"SceneMenu1Step1", step1},
        {"SceneMenu1Step2", step2},
        {"SceneMenu1Step3", step3},
        {"SceneMenu1Step4", step4},
        {"SceneMenu1Step5", step5},
    };
    if (auto it = journeys.find(scene); it != journeys.end())
        it->second(s);
    else
        s.run(8);
}

}  // namespace bench
