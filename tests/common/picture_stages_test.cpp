// Picture stages: one picture changing through numbered files on a timeline of waits.

#include "engine/actions.h"
#include "helper_scene.h"
#include "scenes/common/pictures/picture_stages.h"

namespace {

using namespace engine;

using PictureStagesTest = HelperScene;

// Steps a picture through its files by a timed sequence and samples it between the changes, which
// fall at 0.5, 0.75 and 1 s.
TEST_F(PictureStagesTest, PictureStagesChangeTheSamePictureOnATimelineOfWaits) {
    Sprite* drink = picture("gfx/SceneMenu1Step3/1.png", {812, 225});
    drink->setRotation(7);
    // The stage number indexes this list, so entry 0 goes unused here. Offsets count from the
    // place at attach, not from the previous stage: 812 - 22 = 790, then 812 - 32 = 780. Rotations
    // are absolute, so the initial 7 is dropped at stage 2.
    PictureStages stages("gfx/SceneMenu1Step3/%d.png", {{}, {}, {{-22, 0}}, {{-32, 0}, -10}});
    stages.attach(drink);
    layer()->runAction(Sequence::create(afterEachWait({0.5, 0.25, 0.25}, [&] { stages.next(); })));
    struct Step {
        double after;
        int number;
        Vec2 at;
        float rotation;
    };
    const Step kSteps[] = {
        {0.4, 1, {812, 225}, 7},
        {0.2, 2, {790, 225}, 0},
        {0.25, 3, {780, 225}, -10},
        {0.25, 3, {780, 225}, -10},  // the last stage stays
    };
    for (const Step& s : kSteps) {
        h().run(s.after);
        SCOPED_TRACE(h().now());
        EXPECT_EQ(stages.number(), s.number);
        EXPECT_EQ(drink->file(), "gfx/SceneMenu1Step3/" + std::to_string(s.number) + ".png");
        EXPECT_EQ(drink->position(), s.at);
        EXPECT_FLOAT_EQ(drink->rotation(), s.rotation);
    }
}

}  // namespace
