/*
 * Finds scenes by name in a table and switches to them, and works out the following step's name
 * from the current one.
 */
#include "scenes/common/scene_registry.h"

#include <cstdio>

#include "engine/director.h"

using engine::Ref;
using engine::Scene;

const SceneEntry* findScene(const std::string& name) {
    for (const auto& e : sceneTable())
        if (name == e.name) return &e;
    return nullptr;
}

Ref<Scene> createScene(const std::string& name) {
    const SceneEntry* e = findScene(name);
    return e ? e->factory(e->name) : nullptr;
}

void goToScene(const std::string& name, Transition t) {
    auto scene = createScene(name);
    auto& d = engine::Director::instance();
    if (t == Transition::Fade)
        d.replaceSceneWithFade(scene);
    else
        d.replaceScene(scene);
}

std::string nextRecipeStep(const std::string& name) {
    int r = 0, s = 0;
    // A name without both numbers, such as the hub's, or a recipe outside 1 to 8 has no next step.
    // The range test also guards the table index below.
    if (std::sscanf(name.c_str(), "SceneMenu%dStep%d", &r, &s) != 2 || r < 1 || r > 8) return {};
    if (s >= kStepsPerRecipe[r - 1]) return {};
    // "SceneMenu5Step1" reads as 5 and 1 and gives "SceneMenu5Step2" if that recipe has more than
    // one step.
    return "SceneMenu" + std::to_string(r) + "Step" + std::to_string(s + 1);
}
