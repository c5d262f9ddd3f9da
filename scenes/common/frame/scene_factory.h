#pragma once
// How a scene is made: the factory that wraps a new, initialised layer in its scene, and the start
// every layer's init shares (the analytics event, the touch and key listeners).

#include <new>
#include <optional>

#include "engine/input.h"
#include "engine/scene.h"

/// The start every scene's init shares once the engine layer is set up: the analytics event
/// named after the class, the touch and key listeners bound to the layer's handlers (`touches`
/// instead of the layer's own touch listener when given). Returns the vertical offset.
int beginScene(engine::Layer& layer, const char* name, std::optional<engine::TouchListener> touches = {});

/// A new, initialised layer of type L; none when it cannot be made or its init fails.
template <class L>
engine::Ref<L> createLayer() {
    engine::Ref<L> layer(new (std::nothrow) L);
    if (!layer || !layer->init()) return nullptr;
    return layer;
}

/// A new scene named `name` holding `layer` as its only child (tag 1); none without a layer.
engine::Ref<engine::Scene> sceneHolding(engine::Ref<engine::Layer> layer, const char* name);

/// A new scene named `name` holding one new, initialised layer of type L.
template <class L>
engine::Ref<engine::Scene> wrapInScene(const char* name) {
    return sceneHolding(createLayer<L>(), name);
}
