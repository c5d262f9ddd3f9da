// The shared particle effects keep their fixed values.

#include "helper_scene.h"
#include "scenes/common/pictures/particle_effects.h"

namespace {

using namespace engine;

using ParticleEffectsTest = HelperScene;

// Pins the settings of two one-off effects, runs the clock until they have removed themselves,
// then switches a lasting mist on and off. The mist is attached after the check for leftovers, so
// its emitter cannot be mistaken for one.
TEST_F(ParticleEffectsTest, TheEffectsKeepTheirValues) {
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
    // The burst was the box's one child, so an empty list proves it is gone; burst and puff must
    // not be used from here on.
    EXPECT_TRUE(box->children().empty());
    EXPECT_EQ(find([](Node* n) { return dynamic_cast<ParticleEmitter*>(n) != nullptr; }), nullptr);

    SprayMist mist;
    mist.attach(*box, "gfx/SceneMenu3Step1/Gula.png", {10, 210});
    EXPECT_FLOAT_EQ(mist.rate(), 0);
    mist.spray(true);
    EXPECT_FLOAT_EQ(mist.rate(), 1500);
    h().run(0.5);
    // Half a second at 1500 a second emits about 750, so 500 is a loose lower bound.
    EXPECT_GT(mist.emitter()->particles().size(), 500u);
    mist.spray(false);
    EXPECT_FLOAT_EQ(mist.rate(), 0);
}

}  // namespace
