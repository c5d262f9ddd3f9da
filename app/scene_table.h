#pragma once
// The game's scenes: the screens outside the recipes, and each recipe as a row of its steps,
// with the dish it serves and its finish background. The application installs it into the
// registry at launch.

#include "scenes/common/frame/scene_registry.h"

const SceneTable& gameScenes();
