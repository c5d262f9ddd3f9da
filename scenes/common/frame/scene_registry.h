#pragma once
// Every scene class, once: its name and its factory, the recipes as rows of steps. The game
// hands its table in at launch (installScenes); routing, the hub's Cook, the last steps' finish
// and the tests then find every scene through it, so that a scene names another without
// including it, and nothing here knows which scenes there are.

#include <string>
#include <vector>

#include "engine/scene.h"

struct SceneEntry {
    const char* name;
    engine::Ref<engine::Scene> (*factory)();
};

enum class Transition { Immediate, Fade };

/// A recipe step and how the step after it comes in.
struct RecipeStep {
    SceneEntry scene;
    Transition toNext = Transition::Fade;
};

/// One recipe: the dish it serves (the number the hub's orders and pictures use), the picture
/// its last step's finish puts behind the dish, and its steps in order.
struct Recipe {
    int dish;
    const char* finishBackground;
    std::vector<RecipeStep> steps;

    /// The step named `name`; null when it is not one of this recipe's.
    const RecipeStep* find(const std::string& name) const;
};

class SceneTable {
public:
    /// `screens` are the scenes outside the recipes.
    SceneTable(std::vector<SceneEntry> screens, std::vector<Recipe> recipes);

    /// Every scene: the screens, then each recipe's steps in order.
    const std::vector<SceneEntry>& scenes() const { return scenes_; }
    const std::vector<Recipe>& recipes() const { return recipes_; }
    const SceneEntry* find(const std::string& name) const;
    /// The recipe that serves `dish`; null when none does.
    const Recipe* recipeServing(int dish) const;
    /// The recipe that has `step` among its steps; null for a scene outside the recipes.
    const Recipe* recipeOf(const std::string& step) const;

private:
    std::vector<Recipe> recipes_;
    std::vector<SceneEntry> scenes_;
};

/// The table that the functions below look in; it must outlive every scene.
void installScenes(const SceneTable& table);
const SceneTable& installedScenes();

const SceneEntry* findScene(const std::string& name);
/// A new instance of the named scene; null for an unknown name.
engine::Ref<engine::Scene> createScene(const std::string& name);
/// Builds the named scene and asks the director to run it.
void goToScene(const std::string& name, Transition t);

/// Where a step stands in its recipe's row: the first switches the music to the gameplay theme
/// when it opens; the last asks the shell for its closing advertisement when it closes.
enum class StepPlace { Middle, First, Last };
/// Middle for a step between, and for a scene outside the recipes.
StepPlace placeInRecipe(const std::string& step);

/// The finish background of the recipe whose step `lastStep` is; empty outside the recipes.
std::string finishBackgroundOf(const std::string& lastStep);
