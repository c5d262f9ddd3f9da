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

/// The results are up: the photo (or OK), then back in the hub.
bool photoOrOk(GameSession& s, bool photo, std::string& why) {
    s.tap(photo ? Vec2{480, 160} : Vec2{655, 160});
    if (!s.runUntilScene("SceneRequest", 2.5)) {
        why = "the finish did not return to the hub";
        return false;
    }
    s.frame();
    return true;
}

/// From the hub: the balloon on `seat`, then Cook; true once the recipe's first step takes input.
bool cook(GameSession& s, int seat, const char* firstStep, std::string& why) {
    s.tap(kBalloon[seat]);
    s.run(1.1);
    s.tap({664, 213});  // Cook
    return waitFor(s, firstStep, 0.1, why);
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

void boilPasta(GameSession& s) {
    s.tap({455, 99});  // the stove on: the box slides in
    s.run(1.1);
    s.drag({918, 286}, {330, 300}, 0.3);  // the box into the pot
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

std::pair<int, int> firstOrderOf(std::initializer_list<int> dishes) {
    std::pair<int, int> best{-1, -1};
    for (int dish : dishes)
        if (auto seats = seatsOrdering(dish);
            !seats.empty() && (best.first < 0 || seats.front() < best.first))
            best = {seats.front(), dish};
    return best;
}

RecipePlayer playerFor(int dish) {
    if (dish == 1) return &playRecipe1;
    if (dish == 6) return &playRecipe6;
    return nullptr;
}

}  // namespace orders
