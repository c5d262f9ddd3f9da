#pragma once
// A scene to put pictures on for the helpers' own tests: a step whose own pictures stay out of
// the way (the fridge step, 0.1 s in).

#include "engine/sprite.h"
#include "game_test.h"

class HelperScene : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        start("SceneMenu1Step4");
        h().run(0.1);
    }
    engine::Sprite* picture(const char* file, engine::Vec2 at, int z = 5) {
        auto* s = layer()->addChild(engine::Sprite::create(file), z);
        s->setPosition(at);
        return s;
    }
};
