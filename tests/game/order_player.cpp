#include "order_player.h"

#include <algorithm>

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

/// The results are up: the photo or OK, then back in the hub.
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

bool playRecipe1(GameSession& s, int seat, bool photo, std::string& why) {
    s.tap(kBalloon[seat]);
    s.run(1.1);
    s.tap({664, 213});  // Cook
    if (!waitFor(s, "SceneMenu1Step1", 0.1, why)) return false;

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
    if (!waitFor(s, "SceneMenu1Step2", 2, why)) return false;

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
    if (!waitFor(s, "SceneMenu1Step3", 1.2, why)) return false;

    s.drag({830, 285}, {258, 200}, 0.2);  // the pour
    if (!waitFor(s, "SceneMenu1Step4", 5, why)) return false;

    s.tap({930, 244});  // the fridge
    if (!waitFor(s, "SceneMenu1Step5", 8, why)) return false;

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
    return photoOrOk(s, photo, why);
}

bool playRecipe5(GameSession& s, int seat, bool photo, std::string& why) {
    s.tap(kBalloon[seat]);
    s.run(1.1);
    s.tap({664, 213});  // Cook
    if (!waitFor(s, "SceneMenu5Step1", 0.1, why)) return false;

    Sprite* sheet = first("SceneMenu5Step1/RumputLaut.png");
    Sprite* seaweed = first("SceneMenu5Step1/RumputLautJadi.png");
    Sprite* paddle = first("SceneMenu5Step1/NasiCentong.png");
    if (!sheet || !seaweed || !paddle) return why = "step 1 is not built", false;
    s.drag(sheet->position(), seaweed->position(), 0.2);
    s.run(3.1);
    s.down(paddle->position());  // the rice, spread point by point over the grid
    s.frame();
    for (int r = 1; r <= 8 && paddle->numberOfRunningActions() == 0; ++r)
        for (int c = 7; c <= 19 && paddle->numberOfRunningActions() == 0; ++c) {
            s.move({87.0f + 35.0f * static_cast<float>(c), 127.0f + 35.0f * static_cast<float>(r)});
            s.frame();
        }
    s.up({500, 300});
    s.frame();
    s.run(2.1);
    std::vector<Sprite*> fillings;
    for (Sprite* f : sprites("SceneMenu5Step1/Isian"))
        if (f->file().find("GarisBantu") == std::string::npos) fillings.push_back(f);
    for (Sprite* line : sprites("GarisBantu")) {  // each line takes a filling of its row's kind
        if (!line->isVisible()) continue;
        auto f = std::find_if(fillings.begin(), fillings.end(),
                              [&](Sprite* f) { return f->tag() == line->tag(); });
        if (f == fillings.end()) return why = "no filling for a line", false;
        s.drag((*f)->position(), line->position(), 0.1);
        s.frame();
    }
    s.run(1.1);
    Sprite* roll = first("SceneMenu5Step2/Gulungan.png");
    for (float by : {10.0f, 100.0f, 100.0f, -50.0f}) {  // three swipes up, one down
        const Vec2 at = roll->position();
        s.drag(at, at + Vec2(0, by), 0.1);
        s.run(1.1);
    }
    if (!s.runUntilScene("SceneMenu5Step2", 1)) return why = "no SceneMenu5Step2 after the roll", false;
    s.run(1.1);  // the knife comes in

    Node* group = first("SceneMenu5Step2/Piring.png")->parent();
    std::vector<Node*> pieces;
    for (auto& c : group->children())
        if (auto* p = dynamic_cast<Sprite*>(c.get()); p && p->file().find("Potongan") != std::string::npos)
            pieces.push_back(p);
    const auto lines = sprites("PetunjukGarisPutus.png");
    for (Sprite* line : lines) {  // ten cuts, right to left
        Sprite* knife = first("SceneMenu5Step2/Pisau");
        s.drag(knife->position(), line->position(), 0.1);
        s.run(1.75);
    }
    s.run(5.1);
    Sprite* plate = first("SceneMenu5Step2/Piring.png");
    for (size_t i = 0; i < pieces.size(); ++i) {  // eleven pieces onto the plate
        const Vec2 spot = plate->position() + Vec2(-100.0f + 50.0f * static_cast<float>(i % 5),
                                                   60.0f - 45.0f * static_cast<float>(i / 5));
        s.drag(pieces[i]->position(), spot, 0.1);
        s.frame();
    }
    s.run(1.5 + 5 + 0.6);
    return photoOrOk(s, photo, why);
}

bool playDish(GameSession& s, int dish, int seat, bool photo, std::string& why) {
    if (dish == 5) return playRecipe5(s, seat, photo, why);
    return playRecipe1(s, seat, photo, why);
}

std::pair<int, int> nextPlayableOrder() {
    for (int dish : kPlayableDishes)
        if (const auto seats = seatsOrdering(dish); !seats.empty()) return {seats.front(), dish};
    return {-1, 0};
}

}  // namespace orders
