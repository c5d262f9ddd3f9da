/*
 * Sets up scenes and layers that cover the director's visible size, and connects a layer to touch
 * and key input. A layer receives no input through this code until listenToTouches or listenToKeys
 * registers it; the registered callbacks then forward each event to the layer's own handlers.
 */
#include "engine/scene.h"

#include "engine/director.h"

namespace engine {

Ref<Scene> Scene::create() {
    return Ref<Scene>(new Scene);
}

Scene::Scene() {
    isScene_ = true;
    setAnchorPoint({0.5f, 0.5f});
    setPositionIsCorner(true);
    setContentSize(Director::instance().visibleSize());
}

Ref<Layer> Layer::create() {
    Ref<Layer> l(new Layer);
    l->init();
    return l;
}

Layer::Layer() {
    setAnchorPoint({0.5f, 0.5f});
    setPositionIsCorner(true);
}

bool Layer::init() {
    setContentSize(Director::instance().visibleSize());
    setPosition({0, 0});
    return true;
}

bool Layer::onTouchBegan(Touch&) {
    // The default declines the touch.
    return false;
}
void Layer::onTouchMoved(Touch&) {}
void Layer::onTouchEnded(Touch&) {}
void Layer::onTouchCancelled(Touch&) {}
void Layer::onKeyPressed(KeyCode) {}
void Layer::onKeyReleased(KeyCode) {}

void Layer::listenToTouches() {
    TouchListener l;
    // The callbacks hold a bare pointer to the layer, so they must not be called after it is
    // destroyed; the layer is also passed as the listener's owner.
    l.began = [this](Touch& t) { return onTouchBegan(t); };
    l.moved = [this](Touch& t) { onTouchMoved(t); };
    l.ended = [this](Touch& t) { onTouchEnded(t); };
    l.cancelled = [this](Touch& t) { onTouchCancelled(t); };
    l.swallow = true;
    Director::instance().input().addTouchListener(this, std::move(l));
}

void Layer::listenToKeys() {
    KeyListener l;
    l.pressed = [this](KeyCode k) { onKeyPressed(k); };
    l.released = [this](KeyCode k) { onKeyReleased(k); };
    Director::instance().input().addKeyListener(this, std::move(l));
}

}  // namespace engine
