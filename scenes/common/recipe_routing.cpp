/*
 * Silences the closing step and picks its successor from the number the scene left behind.
 */
#include "scenes/common/recipe_routing.h"

#include "scenes/common/scene_registry.h"
#include "services/tarvelo_audio.h"

void closeRecipeStep(engine::Node& layer, const std::string& step, int nextScene) {
    layer.stopAllActions();
    TarveloAudio::stopAllEffects();
    if (nextScene == 0) {
        TarveloAudio::stopBackgroundMusic();
        TarveloAudio::playMainTheme();
        goToScene("SceneRequest", Transition::Fade);
    } else if (nextScene == 1) {
        // The name is empty after a recipe's last step; no scene change follows then, though
        // actions and effects have stopped.
        const std::string next = nextRecipeStep(step);
        if (!next.empty())
            goToScene(next, step == "SceneMenu5Step1" ? Transition::Immediate : Transition::Fade);
    }
}
