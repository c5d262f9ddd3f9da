/*
 * Gives a layer its log event, listeners and offset, and puts a finished layer into a named scene.
 */
#include "scenes/common/frame/scene_factory.h"

#include "engine/director.h"
#include "scenes/common/frame/placement.h"
#include "services/global_var.h"

using namespace engine;

int beginScene(Layer& layer, const char* name, std::optional<TouchListener> touches) {
    GlobalVar::jniLogEvent(name);
    // Either the given listener or the layer's own is registered, not both.
    if (touches)
        Director::instance().input().addTouchListener(&layer, std::move(*touches));
    else
        layer.listenToTouches();
    layer.listenToKeys();
    return verticalOffset();
}

// A null layer, as createLayer() returns after a failed init, yields no scene.
Ref<Scene> sceneHolding(Ref<Layer> layer, const char* name) {
    if (!layer) return nullptr;
    auto scene = Scene::create();
    scene->setName(name);
    scene->addChild(std::move(layer), 0, 1);
    return scene;
}
