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
    s.tap(kBalloon[seat]);
    s.run(1.1);
    s.tap({664, 213});  // Cook
    if (!waitFor(s, "SceneMenu5Step1", 0.1, why)) return false;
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

bool playDish(GameSession& s, int dish, int seat, bool photo, std::string& why) {
    // Straight after the last order the hub may still be fading in, and takes no touches yet.
    while (Director::instance().isTransitionRunning()) s.frame();
    if (dish == 5) return playRecipe5(s, seat, photo, why);
    return playRecipe1(s, seat, photo, why);
}

std::pair<int, int> nextPlayableOrder() {
    for (int dish : kPlayableDishes)
        if (const auto seats = seatsOrdering(dish); !seats.empty()) return {seats.front(), dish};
    return {-1, 0};
}

}  // namespace orders
