// The table of every scene, kept above the scenes it lists: the scenes reach one another only
// by name, through scenes/common/frame/scene_registry.h, and never include each other.

#include "app/scene_table.h"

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

namespace {

// Ties a scene's name to the function that makes it, both taken from the class S itself, so a
// listed class must offer kName and scene. A class without either one stops the build here. Only
// the address of scene is taken, so filling the table creates no scene.
template <class S>
constexpr SceneEntry entry() {
    return {S::kName, &S::scene};
}

// The transition belongs to the step being left and describes the way to the step after it, not
// the way in. With no argument it is Fade; step<SceneMenu5Step1>(Transition::Immediate) changes
// the passage from step 1 to step 2 of recipe 5 and leaves that of every other row alone.
template <class S>
constexpr RecipeStep step(Transition toNext = Transition::Fade) {
    return {entry<S>(), toNext};
}

}  // namespace

// The table is built on the first call and the same object is returned from then on, so callers
// may keep the reference while the program runs. A new scene needs its include above and an entry
// here.
const SceneTable& gameScenes() {
    // The first list holds entries with no transition of their own, the second the recipes. Within
    // a recipe the order of the steps matters, since each toNext speaks of the step that follows.
    // In each row the number, the finish picture and the step classes share one digit, as in 4,
    // BGFinish4 and SceneMenu4Step1; nothing in this function compares them.
    static const SceneTable table(
        {
            entry<SceneSplash>(),
            entry<SceneLoading>(),
            entry<SceneMenu>(),
            entry<SceneSetting>(),
            entry<SceneRequest>(),
        },
        {
            {1,
             "gfx/BG/BGFinish1.jpg",
             {step<SceneMenu1Step1>(), step<SceneMenu1Step2>(), step<SceneMenu1Step3>(),
              step<SceneMenu1Step4>(), step<SceneMenu1Step5>()}},
            {2,
             "gfx/BG/BGFinish2.jpg",
             {step<SceneMenu2Step1>(), step<SceneMenu2Step2>(), step<SceneMenu2Step3>(),
              step<SceneMenu2Step4>(), step<SceneMenu2Step5>()}},
            {3,
             "gfx/BG/BGFinish3.jpg",
             {step<SceneMenu3Step1>(), step<SceneMenu3Step2>(), step<SceneMenu3Step3>(),
              step<SceneMenu3Step4>()}},
            {4,
             "gfx/BG/BGFinish4.jpg",
             {step<SceneMenu4Step1>(), step<SceneMenu4Step2>(), step<SceneMenu4Step3>()}},
            // The rolled sushi goes straight on to its cutting, without the fade.
            {5,
             "gfx/BG/BGFinish5.jpg",
             {step<SceneMenu5Step1>(Transition::Immediate), step<SceneMenu5Step2>()}},
            {6,
             "gfx/BG/BGFinish6.jpg",
             {step<SceneMenu6Step1>(), step<SceneMenu6Step2>(), step<SceneMenu6Step3>()}},
            {7,
             "gfx/BG/BGFinish7.jpg",
             {step<SceneMenu7Step1>(), step<SceneMenu7Step2>(), step<SceneMenu7Step3>(),
              step<SceneMenu7Step4>()}},
            {8, "gfx/BG/BGFinish8.jpg", {step<SceneMenu8Step1>(), step<SceneMenu8Step2>()}},
        });
    return table;
}
