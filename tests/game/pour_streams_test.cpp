// Every pour's stream hangs from the mouth of what pours: once the vessel stands tipped over its
// target, the top of the stream lies at the vessel's lip (or mouth), wherever the vessel was
// turned and moved to.

#include <cmath>

#include "game_test.h"

namespace {

using namespace engine;

/// A vessel taken by one picture and dropped on another, and how long it takes to stand tipped.
struct Drop {
    const char* scene;
    const char* vessel;  ///< the picture that tips
    const char* grab;    ///< the picture a finger takes it by
    const char* target;  ///< the picture it is dropped on
    double tipped;       ///< seconds from the drop until it stands tipped and pours
};

struct Pour {
    const char* name;
    Drop drop;
    const char* stream;  ///< the stream's sheet
    Vec2 mouth;          ///< the lip in the vessel's own space (its picture's bottom-left at 0, 0)
};

// The lips come from the pictures' shapes: e.g. the jar of the banana drink is 260 x 300 at
// (830, 285) and its spout's tip at (676.5, 409), so (-23.5, 274) in its own space.
const Pour kPours[] = {
    {"banana drink: milk into the blender",
     {"SceneMenu1Step2", "gfx/SceneMenu1Step2/SusuBotolDepan.png", "gfx/SceneMenu1Step2/SusuBotolDepan.png",
      "gfx/SceneMenu1Step2/BlenderBelakang.png", 1.5},
     "gfx/SceneMenu1Step2/AnimSusuBotolTuang.png",
     {60, 285}},
    {"banana drink: the jar into the glass",
     {"SceneMenu1Step3", "gfx/SceneMenu1Step3/BlenderBelakang.png", "gfx/SceneMenu1Step3/BlenderBelakang.png",
      "gfx/SceneMenu1Step3/GelasBelakang.png", 1.5},
     "gfx/SceneMenu1Step3/AnimTuangAdonan.png",
     {-23.5f, 274}},
    {"yogurt ice: the juice into the blender",
     {"SceneMenu2Step2", "gfx/SceneMenu2Step2/AirJerukWadahBelakang.png",
      "gfx/SceneMenu2Step2/AirJerukWadahDepan.png", "gfx/SceneMenu2Step2/BlenderBelakang.png", 1.5},
     "gfx/SceneMenu2Step2/AnimAirJeruk.png",
     {13, 276}},
    {"yogurt ice: the yogurt into the blender",
     {"SceneMenu2Step2", "gfx/SceneMenu2Step2/YogurtBelakang.png", "gfx/SceneMenu2Step2/YogurtDepan.png",
      "gfx/SceneMenu2Step2/BlenderBelakang.png", 1.5},
     "gfx/SceneMenu2Step2/AnimYogurt.png",
     {4, 198}},
    {"pudding: the milk into the pot",
     {"SceneMenu4Step1", "gfx/SceneMenu4Step1/SusuBotolDepan.png", "gfx/SceneMenu4Step1/SusuBotolDepan.png",
      "gfx/SceneMenu4Step1/PanciBelakang.png", 1.0},
     "gfx/SceneMenu4Step1/AnimSusu.png",
     {55, 253}},
    {"pudding: the condensed milk into the pot",
     {"SceneMenu4Step1", "gfx/SceneMenu4Step1/SusuKentalManisWadahBelakang.png",
      "gfx/SceneMenu4Step1/SusuKentalManisWadahBelakang.png", "gfx/SceneMenu4Step1/PanciBelakang.png", 1.0},
     "gfx/SceneMenu4Step1/AnimSusu.png",
     {8, 136}},
};

// What is left in a tipped vessel lies level: its picture, a child of the vessel, is turned back
// by the vessel's tilt, so that its surface stays flat on the screen.
struct Tipped {
    const char* name;
    Drop drop;
    const char* contents;  ///< the picture showing once it stands tipped
};

const Tipped kTipped[] = {
    {"banana drink: the jar over the glass",
     {"SceneMenu1Step3", "gfx/SceneMenu1Step3/BlenderBelakang.png", "gfx/SceneMenu1Step3/BlenderBelakang.png",
      "gfx/SceneMenu1Step3/GelasBelakang.png", 1.5},
     "gfx/SceneMenu1Step3/4.png"},
    {"yogurt ice: the juice jug over the blender",
     {"SceneMenu2Step2", "gfx/SceneMenu2Step2/AirJerukWadahBelakang.png",
      "gfx/SceneMenu2Step2/AirJerukWadahDepan.png", "gfx/SceneMenu2Step2/BlenderBelakang.png", 1.5},
     "gfx/SceneMenu2Step2/4.png"},
};

class PourStreams : public GameTest {
protected:
    /// Starts the step on `screen`, drops the vessel on its target and waits until it pours; the
    /// vessel, or nullptr when a picture is missing.
    Sprite* tipOver(const Drop& d, Size screen = {1136, 640}) {
        start(d.scene, screen);
        h().run(1);
        Sprite* vessel = sprite(d.vessel);
        Sprite* grab = sprite(d.grab);
        Sprite* target = sprite(d.target);
        if (!vessel || !grab || !target) return nullptr;
        h().drag(centreOf(grab), centreOf(target), 0.3);
        h().run(d.tipped);
        return vessel;
    }
};

TEST_F(PourStreams, EachStreamHangsFromTheLipOfWhatPoursOnEveryShape) {
    for (const Size screen : {Size{1136, 640}, Size{1024, 768}, Size{1366, 1024}})
        for (const Pour& p : kPours) {
            SCOPED_TRACE(p.name);
            SCOPED_TRACE(screen.width);
            Sprite* vessel = tipOver(p.drop, screen);
            ASSERT_NE(vessel, nullptr);
            Node* stream = find([&](Node* n) {
                auto* s = dynamic_cast<Sprite*>(n);
                return s && s->file() == p.stream && s->isVisible();
            });
            ASSERT_NE(stream, nullptr) << "no stream is showing";
            const Size cell = stream->contentSize();
            const Vec2 top = stream->convertToWorldSpace({cell.width / 2, cell.height});
            const Vec2 lip = vessel->convertToWorldSpace(p.mouth);
            EXPECT_LT(std::hypot(top.x - lip.x, top.y - lip.y), 15.0f)
                << "stream top " << top.x << "," << top.y << ", lip " << lip.x << "," << lip.y;
        }
}

TEST_F(PourStreams, WhatIsLeftInATippedVesselLiesLevel) {
    for (const Tipped& t : kTipped) {
        SCOPED_TRACE(t.name);
        Sprite* vessel = tipOver(t.drop);
        ASSERT_NE(vessel, nullptr);
        Node* contents = nullptr;
        for (auto& c : vessel->children())
            if (auto* s = dynamic_cast<Sprite*>(c.get()); s && s->file() == t.contents) contents = s;
        ASSERT_NE(contents, nullptr) << "its contents are not at that picture";
        EXPECT_GT(std::abs(vessel->rotation()), 60) << "not tipped";
        EXPECT_NEAR(vessel->rotation() + contents->rotation(), 0, 1);
    }
}

}  // namespace
