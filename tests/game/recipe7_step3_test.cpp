// Recipe 7, step 3: the shared fridge with the popsicle mould (its tap and timings are checked
// with every freezing step's, in fridge_steps_test.cpp).

#include "game_test.h"

namespace {

using namespace engine;

constexpr Vec2 kDoor{932, 244};

class FreezingThePopsicles : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        start("SceneMenu7Step3");
        h().run(1.2);
    }
    std::vector<Sprite*> sparkles() const {
        std::vector<Sprite*> out;
        for (auto& n : layer()->children())
            if (auto* s = dynamic_cast<Sprite*>(n.get());
                s && s->file() == "gfx/SceneMenu1Step4/IcePartikel.png")
                out.push_back(s);
        return out;
    }
};

TEST_F(FreezingThePopsicles, AFrontTooSmallForTheMarginsSparklesAtItsCentre) {
    Sprite* front = sprite("gfx/SceneMenu1Step4/LemariEsDepan.png");
    front->initWithFile("gfx/SceneMenu1Step4/IcePartikel.png");  // a replaced picture, 40 x 40
    h().tap(kDoor);
    h().run(5.6);
    auto ice = sparkles();
    std::erase(ice, front);
    ASSERT_EQ(ice.size(), 10u);
    for (Sprite* s : ice) EXPECT_EQ(s->position(), front->position());
}

}  // namespace
