// The helpers first needed by the pies: the sticky tool's count, pictures attached to a parent
// where they show, and the shared particle effects with their fixed values.

#include "game_test.h"
#include "scenes/common/pictures/child_sprites.h"
#include "scenes/common/pictures/particle_effects.h"
#include "scenes/common/gestures/sticky_tool.h"

namespace {

using namespace engine;

// Checks three shared helpers by calling them directly instead of playing a step through touches.
// The sticky tool only counts, so its test runs without a game. The attachment and particle tests
// need this fixture: the scene it opens is just a host, whose layer carries the sprites and
// emitters and whose clock lets the particles live and die.
class PieHelpers : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        start("SceneMenu1Step4");
        h().run(0.1);
    }
};

TEST(StickyTool, CountsWholeStepsWhileHeldAndInsideItsBand) {
    struct Case {
        const char* name;
        std::optional<Rect> band;
        std::vector<Vec2> moves;
        int steps;
    };
    // Covers x from 100 to 300 and y from 100 to 150: (299, 149) is just inside, (301, 120) just
    // outside, and (150, 200) fails on its height alone.
    const Rect band{100, 100, 200, 50};
    for (const Case& c : {Case{"everywhere", std::nullopt, {{0, 0}, {2000, 900}, {150, 120}}, 3},
                          Case{"inside the band only", band, {{0, 0}, {150, 120}, {299, 149}, {301, 120}}, 2},
                          Case{"nothing outside", band, {{50, 50}, {150, 200}}, 0}}) {
        SCOPED_TRACE(c.name);
        StickyTool tool(c.band);
        // The point lies inside the band, so only the missing take() can refuse it. A step counted
        // here would also make the total below one too high.
        EXPECT_FALSE(tool.step({150, 120}));  // not taken yet
        tool.take();
        for (Vec2 m : c.moves) tool.step(m);
        EXPECT_EQ(tool.steps(), c.steps);
        tool.putDown();
        EXPECT_FALSE(tool.step({150, 120}));
        EXPECT_EQ(tool.steps(), c.steps);
    }
    StickyTool machine;
    machine.setSteps(350);  // a machine's mixing sets the count at once
    machine.take();
    // Without a band even a default point counts, which takes the preset 350 to 351.
    machine.step({});
    EXPECT_EQ(machine.steps(), 351);
}

TEST_F(PieHelpers, AttachedPicturesStayWhereTheyShowAndThenMoveWithTheirParent) {
    auto* parent = layer()->addChild(Sprite::create("gfx/SceneMenu3Step1/GulaSendok.png"), 5);  // 200 × 50
    parent->setPosition({793, 429});
    ChildSprites children;
    // The point is given in world coordinates, not relative to the parent; attach() has to convert
    // it so that the picture does not jump.
    auto* sugar = children.add(parent, "gfx/SceneMenu3Step1/Gula.png", {729, 425});
    EXPECT_EQ(sugar->parent(), nullptr);  // waits for attach
    children.attach();
    EXPECT_TRUE(children.empty());
    EXPECT_EQ(sugar->parent(), parent);
    EXPECT_EQ(
        sugar->convertToWorldSpace(Vec2(sugar->contentSize().width / 2, sugar->contentSize().height / 2)),
        Vec2(729, 425));
    parent->moveBy({100, -50});
    // The child follows the parent's shift: 729 + 100 = 829 and 425 - 50 = 375. Its own position
    // is local to the parent, hence the conversion.
    EXPECT_EQ(parent->convertToWorldSpace(sugar->position()), Vec2(829, 375));
}

TEST_F(PieHelpers, TheEffectsKeepTheirValues) {
    auto* box = layer()->addChild(Sprite::create("gfx/SceneMenu3Step1/BakingPowder.png"), 5);
    auto* burst = addPowderBurst(*box, "gfx/SceneMenu3Step1/BakingPowder.png", {10, 225});
    EXPECT_EQ(burst->parent(), box);
    EXPECT_EQ(burst->position(), Vec2(10, 225));
    EXPECT_EQ(burst->config().totalParticles, 50);
    EXPECT_FLOAT_EQ(burst->config().angle, 180);
    EXPECT_FLOAT_EQ(burst->scale(), 0.75f);
    EXPECT_TRUE(burst->config().additive);
    EXPECT_NE(burst->texture(), nullptr);
    auto* puff = addSmokePuff(*layer(), "gfx/SceneMenu3Step1/Gula.png", {299, 289});
    EXPECT_EQ(puff->config().totalParticles, 5);
    EXPECT_FLOAT_EQ(puff->config().speed, 100);
    h().run(2.5);  // both done (the puff emits for 1 s, each lives 1 s): gone
    // The burst was the box's only child, so an empty list shows that it removed itself; the
    // search below covers the puff on the layer.
    EXPECT_TRUE(box->children().empty());
    EXPECT_EQ(find([](Node* n) { return dynamic_cast<ParticleEmitter*>(n) != nullptr; }), nullptr);

    SprayMist mist;
    mist.attach(*box, "gfx/SceneMenu3Step1/Gula.png", {10, 210});
    // Attaching alone emits nothing; spray() switches the rate between 0 and 1500.
    EXPECT_FLOAT_EQ(mist.rate(), 0);
    mist.spray(true);
    EXPECT_FLOAT_EQ(mist.rate(), 1500);
    h().run(0.5);
    // Half a second at 1500 a second gives about 750 particles, so 500 leaves room for frame
    // timing.
    EXPECT_GT(mist.emitter()->particles().size(), 500u);
    mist.spray(false);
    EXPECT_FLOAT_EQ(mist.rate(), 0);
}

}  // namespace
