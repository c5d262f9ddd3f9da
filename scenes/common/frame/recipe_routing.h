#pragma once
// Where a recipe step goes when it closes: back to the hub (the gameplay theme gives way to the
// main theme, from its start) or on to the next step of its recipe, which keeps the music.

#include <string>

#include "engine/node.h"

/// Stops the layer's actions and every effect, then: 0 → the hub; 1 → the next step of the
/// step's recipe in the installed table, brought in the way the step's row says (nothing after
/// the last step). Any other value leaves the scene as it is.
void closeRecipeStep(engine::Node& layer, const std::string& step, int nextScene);
