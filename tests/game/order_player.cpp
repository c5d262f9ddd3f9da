#include "order_player.h"

#include "engine/director.h"
#include "engine/sprite.h"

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

bool waitFor(GameSession& s, const char* scene, double seconds, std::string& why) {
    if (!s.runUntilScene(scene, seconds)) {
        why = std::string("no ") + scene + " within " + std::to_string(seconds) + " s";
        return false;
    }
    s.run(0.6);  // the fade: input opens again
    return true;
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

}  // namespace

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
    s.tap({1070, 580});  // Next
    s.run(5.6);
}

bool playRecipe1(GameSession& s, int seat, bool photo, std::string& why) {
    s.tap(kBalloon[seat]);
    s.run(1.1);
    s.tap({664, 213});  // Cook
    if (!waitFor(s, "SceneMenu1Step1", 0.1, why)) return false;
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

void cookPudding(GameSession& s) {
    const Vec2 pot{257, 300};
    for (auto [item, wait] : {std::pair{Vec2{839, 161}, 3.6}, std::pair{Vec2{1095, 446}, 2.5},
                              std::pair{Vec2{890, 361}, 5.0}, std::pair{Vec2{1025, 184}, 5.0}}) {
        s.drag(item, pot, 0.3);  // jelly powder, sugar, milk, condensed milk
        s.run(wait);
    }
    s.tap({451, 101});  // the stove on
    s.run(1.2);
    // Each stirring needs some 380 stirs and the ones still moving the pointer; more do nothing.
    auto stir = [&](Vec2 from) {
        s.down(from);
        s.frame();
        for (int i = 0; i < 450; ++i) {
            s.move({300.0f + static_cast<float>(i % 2) * 40, 410});
            s.frame();
        }
        s.up({320, 410});
        s.run(0.6);
    };
    stir({334, 382});
    s.run(0.6);
    s.drag({908, 263}, pot, 0.3);  // the chocolate
    s.run(1.6);
    stir({320, 410});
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
    s.tap({1070, 580});  // Next
    s.run(5.6);
}

bool playRecipe4(GameSession& s, int seat, bool photo, std::string& why) {
    s.tap(kBalloon[seat]);
    s.run(1.1);
    s.tap({664, 213});  // Cook
    if (!waitFor(s, "SceneMenu4Step1", 0.1, why)) return false;
    cookPudding(s);
    if (!waitFor(s, "SceneMenu4Step2", 1.2, why)) return false;
    fillGlasses(s);
    if (!waitFor(s, "SceneMenu4Step3", 5, why)) return false;
    decorateGlasses(s);
    return photoOrOk(s, photo, why);
}

std::pair<int, int> nextPlayable() {
    for (int dish : kPlayableDishes)
        if (auto seats = seatsOrdering(dish); !seats.empty()) return {seats.front(), dish};
    return {-1, 0};
}

bool playDish(GameSession& s, int seat, int dish, bool photo, std::string& why) {
    if (dish == 4) return playRecipe4(s, seat, photo, why);
    return playRecipe1(s, seat, photo, why);
}

}  // namespace orders
