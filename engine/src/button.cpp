/*
 * Turns touches into button presses. A ButtonGroup listens for touches, finds the child button
 * under the finger and keeps it pressed while the finger stays on it; lifting the finger there
 * activates it, which runs its call-back. ImageButton shows the pressed state by swapping two
 * pictures, and ToggleButton holds two ImageButtons, shows one and switches between them on
 * activation. A group tracks one touch at a time, from began to ended or cancelled.
 */
#include "engine/button.h"

#include "engine/director.h"

namespace engine {

void Button::setPressed(bool p) {
    pressed_ = p;
}

void Button::activate() {
    if (!enabled_ || !callback_) return;
    Ref<Node> keep(this);  // the call-back may remove the button
    // A copy is called because the call-back may set another one on this button, which would
    // destroy the function while it runs.
    auto cb = callback_;
    cb(this);
}

// ---- ImageButton ----

Ref<ImageButton> ImageButton::create(const std::string& normal, const std::string& pressed,
                                     ButtonCallback cb) {
    Ref<ImageButton> b(new ImageButton(normal, pressed));
    b->setCallback(std::move(cb));
    return b;
}

ImageButton::ImageButton(const std::string& normal, const std::string& pressed) {
    auto place = [this](Ref<Sprite> s) {
        s->setAnchorPoint({0, 0});
        return addChild(std::move(s));
    };
    normal_ = place(Sprite::create(normal));
    pressedImg_ = place(Sprite::create(pressed));
    pressedImg_->setVisible(false);
    // The touch area comes from the normal picture and stays the same while the pressed one shows.
    setContentSize(normal_->contentSize());
}

void ImageButton::setPressed(bool p) {
    Button::setPressed(p);
    // Without a pressed texture the normal picture stays up; otherwise the button would vanish
    // while held.
    const bool showPressed = p && pressedImg_->texture();
    normal_->setVisible(!showPressed);
    pressedImg_->setVisible(showPressed);
}

void ImageButton::setOpacity(uint8_t o) {
    Node::setOpacity(o);
    normal_->setOpacity(o);
    pressedImg_->setOpacity(o);
}

// ---- ToggleButton ----

Ref<ToggleButton> ToggleButton::create(Ref<ImageButton> first, Ref<ImageButton> second, ButtonCallback cb) {
    Ref<ToggleButton> t(new ToggleButton(std::move(first), std::move(second)));
    t->setCallback(std::move(cb));
    return t;
}

ToggleButton::ToggleButton(Ref<ImageButton> a, Ref<ImageButton> b) {
    // items_ holds plain pointers; it is being children of this node that keeps the two buttons
    // alive.
    items_[0] = addChild(std::move(a));
    items_[1] = addChild(std::move(b));
    for (auto* item : items_) {
        item->setAnchorPoint({0, 0});
        item->setPosition({0, 0});
    }
    setSelectedIndex(0);
}

void ToggleButton::setSelectedIndex(int i) {
    // Any value other than 1 selects the first button, so selected_ is a valid index and 1 -
    // selected_ is the other one.
    selected_ = i == 1 ? 1 : 0;
    items_[selected_]->setVisible(true);
    items_[1 - selected_]->setVisible(false);
    // The hidden button is released too, or it would still look pressed when its turn comes again.
    items_[1 - selected_]->setPressed(false);
    setContentSize(items_[selected_]->contentSize());
}

void ToggleButton::setPressed(bool p) {
    Button::setPressed(p);
    items_[selected_]->setPressed(p);
}

void ToggleButton::activate() {
    // Button::activate makes this test as well, but too late: a disabled toggle would already have
    // switched. With no call-back set, the toggle still switches.
    if (!enabled_) return;
    setSelectedIndex(1 - selected_);  // the call-back sees the new state
    Button::activate();
}

void ToggleButton::setOpacity(uint8_t o) {
    Node::setOpacity(o);
    for (auto* item : items_) item->setOpacity(o);
}

// ---- ButtonGroup ----

Ref<ButtonGroup> ButtonGroup::create(std::vector<Ref<Button>> items) {
    Ref<ButtonGroup> g(new ButtonGroup);
    for (auto& b : items) g->addButton(std::move(b));
    return g;
}

ButtonGroup::ButtonGroup() {
    TouchListener l;
    l.began = [this](Touch& t) { return began(t); };
    l.moved = [this](Touch& t) { moved(t); };
    l.ended = [this](Touch& t) { ended(t); };
    l.cancelled = [this](Touch&) { cancelled(); };
    l.swallow = true;
    Director::instance().input().addTouchListener(this, std::move(l));
}

Button* ButtonGroup::itemAt(Vec2 world) const {
    const auto& kids = children();
    // Goes from the last child to the first, so where two buttons overlap the later one gets the
    // touch.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* b = dynamic_cast<Button*>(it->get());
        if (!b || !b->isVisible() || !b->isEnabled()) continue;
        // Tested in the item's own space, so an item scaled to 0 cannot be hit.
        const Vec2 local = b->convertToNodeSpace(world);
        const Size s = b->contentSize();
        if (Rect(0, 0, s.width, s.height).containsPoint(local)) return b;
    }
    return nullptr;
}

bool ButtonGroup::began(Touch& t) {
    // A second finger is refused while the first is being tracked.
    if (tracking_) return false;
    // The whole chain of parents is checked, since a group can be marked visible under a hidden
    // ancestor.
    for (const Node* n = this; n; n = n->parent())
        if (!n->isVisible()) return false;
    Button* b = itemAt(t.location);
    if (!b) return false;
    selected_ = b;
    // Keeps the button alive if it is removed from the group before the touch ends.
    selectedKeep_ = Ref<Node>(b);
    b->setPressed(true);
    tracking_ = true;
    return true;
}

// Moves the press to whatever is under the finger. Press A, slide to B and lift there: A comes up,
// B goes down, and ended activates B. Between buttons b is null, so nothing is pressed and lifting
// there activates nothing.
void ButtonGroup::moved(Touch& t) {
    Button* b = itemAt(t.location);
    if (b == selected_) return;
    if (selected_) selected_->setPressed(false);
    selected_ = b;
    selectedKeep_ = Ref<Node>(b);
    if (b) b->setPressed(true);
}

void ButtonGroup::ended(Touch& t) {
    // The call-back may remove the whole group, so the group holds itself until this method
    // returns.
    Ref<Node> self(this);
    tracking_ = false;
    Button* b = itemAt(t.location);
    if (selected_) selected_->setPressed(false);
    Ref<Node> keep = selectedKeep_;
    const bool sameItem = b && b == selected_;
    // The touch state is cleared before activate, so the call-back finds the group ready for a new
    // touch. The local keep holds the button until then.
    selected_ = nullptr;
    selectedKeep_ = nullptr;
    if (sameItem) b->activate();
}

void ButtonGroup::cancelled() {
    // The touch is gone without an end: the item pressed comes up unactivated, and the group
    // takes the next touch.
    tracking_ = false;
    if (selected_) selected_->setPressed(false);
    selected_ = nullptr;
    selectedKeep_ = nullptr;
}

}  // namespace engine
