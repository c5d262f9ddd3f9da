// A drag, a rub or a pour under way when the back key raises the leave popup: whatever the finger
// holds goes back as on a lift away from its target, the finger still down does nothing more,
// and after No the step plays on as before the drag.

#include <optional>

#include "game_test.h"

namespace {

using namespace engine;

constexpr Vec2 kNo{487, 128};

class LostTouch : public GameTest {
protected:
    /// The finger down at `from` (unless it is down already), then through `points`, a frame each.
    void gesture(std::optional<Vec2> from, std::initializer_list<Vec2> points) {
        if (from) {
            h().down(*from);
            h().frame();
        }
        for (Vec2 p : points) {
            h().move(p);
            h().frame();
        }
    }
    bool popupOpen() const { return sprite("gfx/SceneNotifikasi/Panel.png")->position().y < 640; }
    /// The sounds started since `from`, by file.
    std::vector<std::string> soundFilesSince(size_t from) const {
        std::vector<std::string> out;
        for (const std::string& e : eventsSince(from))
            if (e.rfind("sound play ", 0) == 0) {
                const size_t file = e.find(' ', 11) + 1;
                out.push_back(e.substr(file, e.find(' ', file) - file));
            }
        return out;
    }
};

struct HeldCase {
    const char* name;
    const char* scene;
    std::function<void()> setUp;  ///< from the opening to the gesture's stage
    const char* item;             ///< the picture of the thing held
    Vec2 from, via, onto;         ///< taken, where back is pressed, let go
    bool goesBack;                ///< back where it was taken; else it stays where the finger was
    const char* dropSound;        ///< what landing it (or rubbing with it) plays
};

TEST_F(LostTouch, WhatTheFingerHoldsWhenThePopupOpensIsNotDroppedAndNoPlaysOn) {
    const auto tongs = [this] { return sprite("gfx/SceneMenu4Step2/PenjapitBelakang.png")->position(); };
    const HeldCase held[] = {
        {"a bowl dragged into the blender",
         "SceneMenu1Step2",
         [] {},
         "gfx/SceneMenu1Step2/MangkokPisangBelakang.png",
         {821, 181},
         {600, 250},
         {300, 200},
         true,
         "sfx/jatuh"},
        {"a knife held over its first mark",
         "SceneMenu1Step1",
         [this] {
             h().drag({840, 235}, {327, 182}, 0.2);  // a banana under the knife
             h().run(0.6);
         },
         "gfx/SceneMenu1Step1/Pisau.png",
         {828, 50},
         {245, 420},
         {245, 264},
         true,
         "sfx/potong_pisang"},
        {"a brush rubbing the mould",
         "SceneMenu3Step2",
         [this] {
             h().tap({368, 320});  // the brush button
             h().run(1.6);
         },
         "gfx/SceneMenu3Step2/Kuas.png",
         {689, 343},
         {297, 267},
         {367, 267},
         false,
         "sfx/selai"},
        {"a jar poured into the glass",
         "SceneMenu1Step3",
         [] {},
         "gfx/SceneMenu1Step3/BlenderBelakang.png",
         {830, 285},
         {600, 400},
         {258, 200},
         true,
         "sfx/tuang_adonan"},
        {"a pot poured into a glass (it stays where let go)",
         "SceneMenu4Step2",
         [this, &tongs] {
             for (Vec2 glass : {Vec2{143, 250}, Vec2{343, 250}, Vec2{543, 250}}) {
                 h().drag(tongs(), {900, 170}, 0.3);  // the tongs take wafers from the bowl
                 h().run(1.1);
                 h().drag(tongs(), glass, 0.3);
                 h().run(1.1);
             }
             h().run(3);
         },
         "gfx/SceneMenu4Step2/AdonanBelakang.png",
         {960, 219},
         {700, 500},
         {143, 250},
         true,
         "sfx/tuang_air"},
    };
    for (const HeldCase& c : held) {
        SCOPED_TRACE(c.name);
        start(c.scene);
        h().run(4);  // past the opening cues
        c.setUp();
        Sprite* item = sprite(c.item);
        ASSERT_NE(item, nullptr);
        const Vec2 taken = item->position();

        gesture(c.from, {c.via});
        const Vec2 held = item->position();
        const size_t m = mark();
        h().keyBack();
        h().frame();
        gesture(std::nullopt, {c.onto});  // the finger still down goes on to the target, lifts there
        h().up(c.onto);
        h().frame();
        h().run(3);

        EXPECT_TRUE(popupOpen());
        EXPECT_EQ(soundFilesSince(m),
                  (std::vector<std::string>{"sfx/touch.ogg", "sfx/feedback_are_you_sure.ogg"}));

        h().tap(kNo);
        h().run(1.1);  // a glide back waited under the popup and has ended since
        EXPECT_FALSE(popupOpen());
        EXPECT_EQ(item->position(), c.goesBack ? taken : held);
        const size_t after = mark();
        gesture(c.goesBack ? c.from : c.via, {c.via, c.onto});  // the same gesture again, whole
        h().up(c.onto);
        h().run(3);
        EXPECT_GT(count(after, c.dropSound), 0) << "the step plays on";
    }
}

TEST_F(LostTouch, AButtonHeldWhenThePopupOpensComesUpUnpressedAndAnswersLater) {
    start("SceneMenu3Step2");
    h().run(4);
    h().down({368, 320});  // on the brush button
    h().frame();
    h().keyBack();
    h().frame();
    h().up({368, 320});
    h().run(1.2);
    EXPECT_NE(sprite("gfx/SceneMenu3Step2/Kuas.png")->position(), Vec2(689, 343));  // not brought
    h().tap(kNo);
    h().run(1.1);
    h().tap({368, 320});
    h().run(1.6);
    EXPECT_EQ(sprite("gfx/SceneMenu3Step2/Kuas.png")->position(), Vec2(689, 343));
}

}  // namespace
