#include "scenes/common/scene_registry.h"

#include <algorithm>
#include <cstdio>

#include "engine/director.h"
#include "scenes/common/scene_not_built.h"
#include "scenes/front/scene_loading.h"
#include "scenes/front/scene_menu.h"
#include "scenes/front/scene_setting.h"
#include "scenes/front/scene_splash.h"
#include "scenes/hub/scene_request.h"
#include "scenes/recipe1/scene_menu1_step1.h"
#include "scenes/recipe1/scene_menu1_step2.h"
#include "scenes/recipe1/scene_menu1_step3.h"
#include "scenes/recipe1/scene_menu1_step4.h"
#include "scenes/recipe1/scene_menu1_step5.h"

using engine::Ref;
using engine::Scene;

namespace {

template <Ref<Scene> (*F)()>
Ref<Scene> built(const char*) {
    return F();
}

constexpr int kStepsPerRecipe[8] = {5, 5, 4, 3, 2, 3, 4, 2};

}  // namespace

const std::vector<SceneEntry>& sceneTable() {
    static const std::vector<SceneEntry> table = [] {
        std::vector<SceneEntry> t = {
            {"SceneSplash", built<&SceneSplash::scene>, true},
            {"SceneLoading", built<&SceneLoading::scene>, true},
            {"SceneMenu", built<&SceneMenu::scene>, true},
            {"SceneSetting", built<&SceneSetting::scene>, true},
            {"SceneRequest", built<&SceneRequest::scene>, true},
        };
        static std::vector<std::string> stepNames;
        for (int r = 1; r <= 8; ++r)
            for (int s = 1; s <= kStepsPerRecipe[r - 1]; ++s)
                stepNames.push_back("SceneMenu" + std::to_string(r) + "Step" + std::to_string(s));
        // The recipe steps built so far; the others are stand-ins with the same name.
        const std::vector<SceneEntry> steps = {
            {SceneMenu1Step1::kName, built<&SceneMenu1Step1::scene>, true},
            {SceneMenu1Step2::kName, built<&SceneMenu1Step2::scene>, true},
            {SceneMenu1Step3::kName, built<&SceneMenu1Step3::scene>, true},
            {SceneMenu1Step4::kName, built<&SceneMenu1Step4::scene>, true},
            {SceneMenu1Step5::kName, built<&SceneMenu1Step5::scene>, true},
        };
        for (const auto& n : stepNames) {
            auto it =
                std::find_if(steps.begin(), steps.end(), [&](const SceneEntry& e) { return n == e.name; });
            t.push_back(it != steps.end() ? *it : SceneEntry{n.c_str(), &SceneNotBuilt::scene, false});
        }
        return t;
    }();
    return table;
}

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
    if (std::sscanf(name.c_str(), "SceneMenu%dStep%d", &r, &s) != 2 || r < 1 || r > 8) return {};
    if (s >= kStepsPerRecipe[r - 1]) return {};
    return "SceneMenu" + std::to_string(r) + "Step" + std::to_string(s + 1);
}
