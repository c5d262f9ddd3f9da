// A rigid pile dragged as one: it hangs from its last member and comes back whole.

#include "helper_scene.h"
#include "scenes/common/gestures/drag_group.h"

namespace {

using namespace engine;

constexpr const char* kMark = "gfx/SceneMenu1Step1/PetunjukGarisBantu.png";
using DragGroupTest = HelperScene;

TEST_F(DragGroupTest, AGroupHangsFromItsLastMemberAndComesBackWhole) {
    struct Case {
        const char* name;
        std::vector<Vec2> places;
        Vec2 touch;
    };
    // Each last place is the one that must land on the touch; in the pile that is (325, 175), not
    // the middle or the first.
    const Case cases[] = {
        {"one picture", {{300, 300}}, {700, 400}},
        {"a pile", {{225, 225}, {325, 225}, {273, 201}, {225, 175}, {325, 175}}, {941, 170}},
        {"a row", {{100, 100}, {200, 100}, {300, 100}}, {50, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Node*> members;
        for (Vec2 p : c.places) members.push_back(picture(kMark, p));
        DragGroup group(members);
        group.take();
        EXPECT_EQ(group.start(), c.places.back());
        // Two moves show that places come from the latest touch and do not add up.
        group.follow(c.touch - Vec2(30, 30));
        group.follow(c.touch);
        for (size_t i = 0; i < members.size(); ++i)
            EXPECT_EQ(members[i]->position(), c.touch + (c.places[i] - c.places.back())) << i;
        // The first member's distance from the last: in the pile (225 − 325, 225 − 175) = (−100,
        // 50), so with the touch at (941, 170) it stands at (841, 220).
        EXPECT_EQ(group.placeFor(*group.first(), {0, 0}), c.places.front() - c.places.back());
        group.putBack();
        for (size_t i = 0; i < members.size(); ++i) EXPECT_EQ(members[i]->position(), c.places[i]) << i;
        // The cases share one scene, so each clears its pictures away.
        for (Node* m : members) m->removeFromParent();
    }
}

}  // namespace
