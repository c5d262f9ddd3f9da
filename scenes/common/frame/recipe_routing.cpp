#include "scenes/common/frame/recipe_routing.h"

#include "scenes/common/frame/scene_registry.h"
#include "services/tarvelo_audio.h"

namespace {

// The step after `step` in its recipe, brought in the way its row says; nothing after a
// recipe's last step or for a scene outside the recipes.
void goToStepAfter(const std::string& step) {
    const Recipe* recipe = installedScenes().recipeOf(step);
    if (!recipe) return;
    const RecipeStep* here = recipe->find(step);
    if (here != &recipe->steps.back()) goToScene((here + 1)->scene.name, here->toNext);
}

}  // namespace

void closeRecipeStep(engine::Node& layer, const std::string& step, int nextScene) {
    layer.stopAllActions();
    TarveloAudio::stopAllEffects();
    if (nextScene == 0) {
        TarveloAudio::stopBackgroundMusic();
        TarveloAudio::playMainTheme();
        goToScene("SceneRequest", Transition::Fade);
    } else if (nextScene == 1) {
        goToStepAfter(step);
    }
}
