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

/// From the results panel: the photo or OK, and back in the hub.
bool serve(GameSession& s, bool photo, std::string& why) {
    s.tap(photo ? Vec2{480, 160} : Vec2{655, 160});  // the photo, or OK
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
    return serve(s, photo, why);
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

void blendFruit(GameSession& s) {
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
    s.run(3.6);
    s.tap({291, 38});  // and off
    s.run(1.3);
    s.drag({262, 295}, {845, 230}, 0.2);  // the jar onto the serving bowl
}

void scrapeIce(GameSession& s) {
    Vec2 scraper{1076, 172};
    for (int n = 0; n < 3; ++n) {
        s.drag(scraper, {796, 224}, 0.1);  // a scrape
        s.run(1.6);
        s.drag({837, 364}, {227, 165}, 0.1);  // tapped into the glass
        s.run(1.6);
        scraper = {335, 400};
    }
}

void decorateIce(GameSession& s) {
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
    s.tap({1070, 580});  // Next
    s.run(5.6);
}

bool playRecipe2(GameSession& s, int seat, bool photo, std::string& why) {
    s.tap(kBalloon[seat]);
    s.run(1.1);
    s.tap({664, 213});  // Cook
    if (!waitFor(s, "SceneMenu2Step1", 0.1, why)) return false;
    cutMangoes(s);
    if (!waitFor(s, "SceneMenu2Step2", 2, why)) return false;
    blendFruit(s);
    if (!waitFor(s, "SceneMenu2Step3", 5.5, why)) return false;
    freeze(s);
    if (!waitFor(s, "SceneMenu2Step4", 8, why)) return false;
    scrapeIce(s);
    if (!waitFor(s, "SceneMenu2Step5", 1, why)) return false;
    decorateIce(s);
    return serve(s, photo, why);
}

}  // namespace orders
