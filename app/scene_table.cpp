// The table of every scene, kept above the scenes it lists: the scenes reach one another only
// by name, through scenes/common/scene_registry.h, and never include each other.

#include <algorithm>

#include "scenes/common/scene_not_built.h"
#include "scenes/common/scene_registry.h"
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
#include "scenes/recipe2/scene_menu2_step1.h"
#include "scenes/recipe2/scene_menu2_step2.h"
#include "scenes/recipe2/scene_menu2_step3.h"
#include "scenes/recipe2/scene_menu2_step4.h"
#include "scenes/recipe2/scene_menu2_step5.h"
#include "scenes/recipe3/scene_menu3_step1.h"
#include "scenes/recipe3/scene_menu3_step2.h"
#include "scenes/recipe3/scene_menu3_step3.h"
#include "scenes/recipe3/scene_menu3_step4.h"
#include "scenes/recipe4/scene_menu4_step1.h"
#include "scenes/recipe4/scene_menu4_step2.h"
#include "scenes/recipe4/scene_menu4_step3.h"
#include "scenes/recipe5/scene_menu5_step1.h"
#include "scenes/recipe5/scene_menu5_step2.h"
#include "scenes/recipe6/scene_menu6_step1.h"
#include "scenes/recipe6/scene_menu6_step2.h"
#include "scenes/recipe6/scene_menu6_step3.h"
#include "scenes/recipe7/scene_menu7_step1.h"
#include "scenes/recipe7/scene_menu7_step2.h"
#include "scenes/recipe7/scene_menu7_step3.h"
#include "scenes/recipe7/scene_menu7_step4.h"
#include "scenes/recipe8/scene_menu8_step1.h"
#include "scenes/recipe8/scene_menu8_step2.h"

using engine::Ref;
using engine::Scene;

namespace {

// Adapts a scene class's parameterless scene() to the builder signature of the table, which passes
// a name; the name is dropped, since the class already fixes what gets built. F is a template
// argument, so every instantiation is an ordinary function with its own address and needs no
// captured state.
template <Ref<Scene> (*F)()>
Ref<Scene> built(const char*) {
    return F();
}

}  // namespace

// Returns the one table, built on the first call and shared by reference afterwards. The
// initialisation of a function-local static runs once, even if several threads make the first call
// together, so callers may keep the reference or pointers to the entries for as long as the
// program's statics live.
const std::vector<SceneEntry>& sceneTable() {
    static const std::vector<SceneEntry> table = [] {
        // These five entries come first, and the recipe steps are appended behind them.
        std::vector<SceneEntry> t = {
            {"SceneSplash", built<&SceneSplash::scene>, true},
            {"SceneLoading", built<&SceneLoading::scene>, true},
            {"SceneMenu", built<&SceneMenu::scene>, true},
            {"SceneSetting", built<&SceneSetting::scene>, true},
            {"SceneRequest", built<&SceneRequest::scene>, true},
        };
        // Static, so that the characters c_str() returns further down live on after this lambda
        // has ended. The names must all be pushed before the first c_str() is taken: a growing
        // vector moves its strings, and a short string keeps its characters inside itself, so an
        // earlier pointer would dangle.
        static std::vector<std::string> stepNames;
        // Recipes and steps count from 1 and the array from 0, hence r - 1. With r = 2 and s = 3
        // the name is "SceneMenu2Step3", provided recipe 2 has at least three steps.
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
            {SceneMenu6Step1::kName, built<&SceneMenu6Step1::scene>, true},
            {SceneMenu6Step2::kName, built<&SceneMenu6Step2::scene>, true},
            {SceneMenu6Step3::kName, built<&SceneMenu6Step3::scene>, true},
            {SceneMenu3Step1::kName, built<&SceneMenu3Step1::scene>, true},
            {SceneMenu3Step2::kName, built<&SceneMenu3Step2::scene>, true},
            {SceneMenu3Step3::kName, built<&SceneMenu3Step3::scene>, true},
            {SceneMenu3Step4::kName, built<&SceneMenu3Step4::scene>, true},
            {SceneMenu4Step1::kName, built<&SceneMenu4Step1::scene>, true},
            {SceneMenu4Step2::kName, built<&SceneMenu4Step2::scene>, true},
            {SceneMenu4Step3::kName, built<&SceneMenu4Step3::scene>, true},
            {SceneMenu2Step1::kName, built<&SceneMenu2Step1::scene>, true},
            {SceneMenu2Step2::kName, built<&SceneMenu2Step2::scene>, true},
            {SceneMenu2Step3::kName, built<&SceneMenu2Step3::scene>, true},
            {SceneMenu2Step4::kName, built<&SceneMenu2Step4::scene>, true},
            {SceneMenu2Step5::kName, built<&SceneMenu2Step5::scene>, true},
            {SceneMenu8Step1::kName, built<&SceneMenu8Step1::scene>, true},
            {SceneMenu8Step2::kName, built<&SceneMenu8Step2::scene>, true},
            {SceneMenu5Step1::kName, built<&SceneMenu5Step1::scene>, true},
            {SceneMenu5Step2::kName, built<&SceneMenu5Step2::scene>, true},
            {SceneMenu7Step1::kName, built<&SceneMenu7Step1::scene>, true},
            {SceneMenu7Step2::kName, built<&SceneMenu7Step2::scene>, true},
            {SceneMenu7Step3::kName, built<&SceneMenu7Step3::scene>, true},
            {SceneMenu7Step4::kName, built<&SceneMenu7Step4::scene>, true},
        };
        // The generated names decide which steps are listed and in what order, recipe by recipe;
        // the order of the entries in `steps` has no effect. An entry there whose kName matches no
        // generated name never reaches the table, so a new step needs both its entry and a large
        // enough count in kStepsPerRecipe.
        for (const auto& n : stepNames) {
            auto it =
                std::find_if(steps.begin(), steps.end(), [&](const SceneEntry& e) { return n == e.name; });
            // A match is copied with its own builder and its true flag. Without one, the generated
            // name is paired with the SceneNotBuilt builder and false, so the name can still be
            // looked up.
            t.push_back(it != steps.end() ? *it : SceneEntry{n.c_str(), &SceneNotBuilt::scene, false});
        }
        return t;
    }();
    return table;
}
