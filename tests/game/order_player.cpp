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

}  // namespace

std::vector<int> seatsOrdering(int dish) {
    std::vector<int> out;
    const auto b = balloons();
    for (size_t i = 0; i < b.size(); ++i)
        if (b[i]->isVisible() && !b[i]->children().empty() && b[i]->children().front()->tag() == dish)
            out.push_back(static_cast<int>(i));
    return out;
}

std::pair<int, int> firstPlayableOrder() {
    std::pair<int, int> best{-1, 0};
    for (int dish : kDishesPlayed)
        if (auto seats = seatsOrdering(dish);
            !seats.empty() && (best.first < 0 || seats.front() < best.first))
            best = {seats.front(), dish};
    return best;
}

void sendAway(GameSession& s, int seat) {
    s.tap(kBalloon[seat]);
    s.run(1.1);
    s.tap({828, 215});  // Leave
    s.run(1.1);
    s.tap({651, 128});  // Yes
    s.run(1.1);
}

/// The balloon on `seat`, then Cook: the recipe's first step opens.
static bool cook(GameSession& s, int seat, const char* firstStep, std::string& why) {
    s.tap(kBalloon[seat]);
    s.run(1.1);
    s.tap({664, 213});  // Cook
    return waitFor(s, firstStep, 0.1, why);
}

/// The results have grown in: the photo or OK, then back in the hub.
static bool photoOrOk(GameSession& s, bool photo, std::string& why) {
    s.tap(photo ? Vec2{480, 160} : Vec2{655, 160});
    if (!s.runUntilScene("SceneRequest", 2.5)) {
        why = "the finish did not return to the hub";
        return false;
    }
    s.frame();
    return true;
}

bool playRecipe1(GameSession& s, int seat, bool photo, std::string& why) {
    if (!cook(s, seat, "SceneMenu1Step1", why)) return false;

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

bool playDish(GameSession& s, int dish, int seat, bool photo, std::string& why) {
    if (dish == 1) return playRecipe1(s, seat, photo, why);
    if (dish == 7) return playRecipe7(s, seat, photo, why);
    why = "no player for dish " + std::to_string(dish);
    return false;
}

}  // namespace orders
