#pragma once
// Starting a step of recipe 2 on its own with a fruit already chosen: a launch resets the chosen
// fruit, so the fruit is set once the game runs and the step is then opened afresh.

#include <string>

#include "game_test.h"
#include "scenes/common/frame/scene_registry.h"
#include "services/custom_var.h"

inline void openWithFruit(GameSession& host, const std::string& step, int fruit) {
    CustomVar::idxBuahPilihan = fruit;
    goToScene(step, Transition::Immediate);
    host.frame();
}
