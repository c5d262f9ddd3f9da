#pragma once
// Every scene class, once: its name and its factory. Routing, the --start option and the tests
// all go through this table. The table itself is defined in app/scene_table.cpp, above the
// scenes it lists, so that a scene names another without including it.

#include <string>
#include <vector>

#include "engine/scene.h"

/// Steps of recipes 1 to 8.
constexpr int kStepsPerRecipe[8] = {5, 5, 4, 3, 2, 3, 4, 2};

struct SceneEntry {
    const char* name;
    engine::Ref<engine::Scene> (*factory)(const char* name);
    bool built;  ///< false: a stand-in until the real scene exists
};

const std::vector<SceneEntry>& sceneTable();
const SceneEntry* findScene(const std::string& name);
/// A new instance of the named scene; null for an unknown name.
engine::Ref<engine::Scene> createScene(const std::string& name);

enum class Transition { Immediate, Fade };
/// Builds the named scene and asks the director to run it.
void goToScene(const std::string& name, Transition t);
/// The step after `name` in its recipe ("SceneMenu1Step2" after "SceneMenu1Step1"); empty
/// for a recipe's last step or a scene that is not a step.
std::string nextRecipeStep(const std::string& name);
