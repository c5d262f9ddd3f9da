// The knife over its marks: in turn while moving or when let go, or pieces in any order.

#include "helper_scene.h"
#include "scenes/common/gestures/knife.h"

namespace {

using namespace engine;

constexpr const char* kMark = "gfx/SceneMenu1Step1/PetunjukGarisBantu.png";
constexpr const char* kKnife = "gfx/SceneMenu1Step1/Pisau.png";
using KnifeTest = HelperScene;

TEST_F(KnifeTest, AKnifeCutsItsMarksInOrderWhileMovingOrWhenLetGo) {
    struct Case {
        const char* name;
        KnifeOverMarks::Judged judged;
        int cutsWhileMoving;  // after passing over mark 0
        int cutsAfterRelease;
        int misses;  // at the end; judged while moving, a release away from the next mark misses
    };
    const Case kCases[] = {
        {"judged while moving", KnifeOverMarks::Judged::WhileMoving, 1, 1, 2},
        {"judged on release", KnifeOverMarks::Judged::OnRelease, 0, 1, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Sprite* knife = picture(kKnife, {900, 100});
        std::vector<Sprite*> marks = {picture(kMark, {300, 400}), picture(kMark, {600, 400})};
        for (Sprite* m : marks) m->setVisible(false);
        std::vector<int> cut;
        int misses = 0;
        bool allowed = false;
        KnifeOverMarks k({.knife = knife,
                          .marks = marks,
                          .judged = c.judged,
                          .canTake = [&] { return allowed; },
                          .onCut = [&](int i) { cut.push_back(i); },
                          .onMiss = [&] { ++misses; }});
        EXPECT_FALSE(k.take({900, 100}));  // the step does not allow it yet
        allowed = true;
        EXPECT_FALSE(k.take({100, 100}));  // not on the knife
        ASSERT_TRUE(k.take({900, 100}));
        EXPECT_TRUE(marks[0]->isVisible());  // the current mark shows
        k.follow({600, 400});                // over the second mark: not the current one
        EXPECT_TRUE(cut.empty());
        k.follow({300, 400});
        EXPECT_EQ(static_cast<int>(cut.size()), c.cutsWhileMoving);
        k.release();
        EXPECT_EQ(static_cast<int>(cut.size()), c.cutsAfterRelease);
        EXPECT_EQ(cut.front(), 0);
        EXPECT_EQ(k.cutsMade(), 1);
        EXPECT_EQ(k.currentMark(), marks[1]);
        ASSERT_TRUE(k.take({300, 400}));
        k.follow({100, 600});  // away from every mark
        k.release();
        EXPECT_EQ(misses, c.misses);
        EXPECT_EQ(k.cutsMade(), 1);
        k.restart();
        EXPECT_EQ(k.currentMark(), marks[0]);
        knife->removeFromParent();
        for (Sprite* m : marks) m->removeFromParent();
    }
}

TEST_F(KnifeTest, AKnifeCutsMarksInAnyOrderEachOnceTheFirstGivenFirst) {
    struct Case {
        const char* name;
        KnifeOverMarks::Judged judged;
        int misses;  // judged while moving, a release misses over no uncut mark, even after a cut
    };
    const Case kCases[] = {
        {"judged on release", KnifeOverMarks::Judged::OnRelease, 1},
        {"judged while moving", KnifeOverMarks::Judged::WhileMoving, 3},
    };
    constexpr Vec2 kOverFirstTwo{315, 400}, kOverLast{600, 400};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Sprite* knife = picture(kKnife, {900, 100});  // 56 wide: over marks 0 and 1 at once
        std::vector<Sprite*> marks = {picture(kMark, {300, 400}), picture(kMark, {330, 400}),
                                      picture(kMark, {600, 400})};
        for (Sprite* m : marks) m->setVisible(false);
        std::vector<int> cut;
        int misses = 0;
        KnifeOverMarks k({.knife = knife,
                          .marks = marks,
                          .order = KnifeOverMarks::Order::Any,
                          .judged = c.judged,
                          .onCut = [&](int i) { cut.push_back(i); },
                          .onMiss = [&] { ++misses; }});
        const auto stroke = [&](Vec2 to) {
            ASSERT_TRUE(k.take(knife->position()));
            k.follow(to);
            k.release();
        };
        stroke(kOverFirstTwo);
        EXPECT_EQ(cut, std::vector<int>({0}));  // the first given of the two under it
        EXPECT_EQ(k.currentMark(), nullptr);
        for (Sprite* m : marks) EXPECT_FALSE(m->isVisible());  // none waits its turn to show
        stroke(kOverFirstTwo);
        EXPECT_EQ(cut, std::vector<int>({0, 1}));  // a mark is cut once
        stroke(kOverFirstTwo);
        EXPECT_EQ(cut, std::vector<int>({0, 1}));
        stroke(kOverLast);
        EXPECT_EQ(cut, std::vector<int>({0, 1, 2}));
        EXPECT_TRUE(k.done());
        EXPECT_EQ(misses, c.misses);
        k.restart();  // every mark uncut again
        stroke(kOverLast);
        EXPECT_EQ(cut, std::vector<int>({0, 1, 2, 2}));
        EXPECT_EQ(k.cutsMade(), 1);
        knife->removeFromParent();
        for (Sprite* m : marks) m->removeFromParent();
    }
}

}  // namespace
