/*
 * Looks scenes and recipes up by name in one table set at launch. The table copies the recipes'
 * steps into a flat scene list, so findScene() and goToScene() treat screens and steps alike,
 * while recipeOf() serves questions about a step's place and finish background. Lookups are linear
 * and return the first match, so an earlier entry hides a later one of the same name.
 */
#include "scenes/common/frame/scene_registry.h"

#include <algorithm>

#include "engine/director.h"

using engine::Ref;
using engine::Scene;

const RecipeStep* Recipe::find(const std::string& name) const {
    auto it =
        std::find_if(steps.begin(), steps.end(), [&](const RecipeStep& s) { return name == s.scene.name; });
    // Points into steps itself, which lets the routing code reach the following step by adding
    // one.
    return it != steps.end() ? &*it : nullptr;
}

SceneTable::SceneTable(std::vector<SceneEntry> screens, std::vector<Recipe> recipes)
    : recipes_(std::move(recipes)), scenes_(std::move(screens)) {
    // Reads the member, because the parameter has already been moved from.
    for (const Recipe& r : recipes_)
        for (const RecipeStep& s : r.steps) scenes_.push_back(s.scene);
}

const SceneEntry* SceneTable::find(const std::string& name) const {
    auto it =
        std::find_if(scenes_.begin(), scenes_.end(), [&](const SceneEntry& e) { return name == e.name; });
    return it != scenes_.end() ? &*it : nullptr;
}

const Recipe* SceneTable::recipeServing(int dish) const {
    auto it = std::find_if(recipes_.begin(), recipes_.end(), [&](const Recipe& r) { return r.dish == dish; });
    return it != recipes_.end() ? &*it : nullptr;
}

const Recipe* SceneTable::recipeOf(const std::string& step) const {
    auto it = std::find_if(recipes_.begin(), recipes_.end(), [&](const Recipe& r) { return r.find(step); });
    return it != recipes_.end() ? &*it : nullptr;
}

namespace {

const SceneTable* installed = nullptr;

}  // namespace

void installScenes(const SceneTable& table) {
    // Keeps only the address, so a temporary table must not be passed.
    installed = &table;
}

const SceneTable& installedScenes() {
    // Before installation an empty table stands in, so lookups return null and callers need no
    // separate check.
    static const SceneTable none({}, {});
    return installed ? *installed : none;
}

const SceneEntry* findScene(const std::string& name) {
    return installedScenes().find(name);
}

Ref<Scene> createScene(const std::string& name) {
    const SceneEntry* e = findScene(name);
    return e ? e->factory() : nullptr;
}

void goToScene(const std::string& name, Transition t) {
    auto scene = createScene(name);
    auto& d = engine::Director::instance();
    if (t == Transition::Fade)
        d.replaceSceneWithFade(scene);
    else
        d.replaceScene(scene);
}

std::string finishBackgroundOf(const std::string& lastStep) {
    const Recipe* r = installedScenes().recipeOf(lastStep);
    return r ? r->finishBackground : "";
}

StepPlace placeInRecipe(const std::string& step) {
    const Recipe* r = installedScenes().recipeOf(step);
    if (!r || r->steps.empty()) return StepPlace::Middle;
    // Tested before the last step, so the only step of a one-step recipe counts as First.
    if (step == r->steps.front().scene.name) return StepPlace::First;
    if (step == r->steps.back().scene.name) return StepPlace::Last;
    return StepPlace::Middle;
}
