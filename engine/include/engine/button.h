#pragma once
// Pressable pictures and the group that gives them touches. A button shows its pressed picture
// while the finger is on it and calls back when the finger is lifted over it.

#include <functional>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace engine {

class Button;
using ButtonCallback = std::function<void(Button* sender)>;

/// What every pressable item shares. Disabled items show their normal picture and let touches
/// through to whatever is behind them. Opacity reaches the item's pictures.
class Button : public Node {
public:
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    void setCallback(ButtonCallback cb) { callback_ = std::move(cb); }
    bool isPressed() const { return pressed_; }

    virtual void setPressed(bool p);
    /// The finger was lifted over the item.
    virtual void activate();

protected:
    Button() { setAnchorPoint({0.5f, 0.5f}); }
    ButtonCallback callback_;
    bool enabled_ = true, pressed_ = false;
};

class ImageButton : public Button {
public:
    static Ref<ImageButton> create(const std::string& normal, const std::string& pressed,
                                   ButtonCallback cb = {});
    void setPressed(bool p) override;
    void setOpacity(uint8_t o) override;
    Sprite* normalImage() const { return normal_; }
    Sprite* pressedImage() const { return pressedImg_; }

protected:
    ImageButton(const std::string& normal, const std::string& pressed);

private:
    Sprite* normal_;
    Sprite* pressedImg_;
};

/// Two buttons of which one shows at a time; each activation switches to the other before the
/// call-back runs. `setSelectedIndex` switches without calling back.
class ToggleButton : public Button {
public:
    static Ref<ToggleButton> create(Ref<ImageButton> first, Ref<ImageButton> second, ButtonCallback cb = {});
    void setSelectedIndex(int i);
    int selectedIndex() const { return selected_; }
    void setPressed(bool p) override;
    void activate() override;
    void setOpacity(uint8_t o) override;
    ImageButton* item(int i) const { return items_[i]; }

protected:
    ToggleButton(Ref<ImageButton> a, Ref<ImageButton> b);

private:
    ImageButton* items_[2];
    int selected_ = 0;
};

/// Holds buttons and listens for touches above its parent layer. A touch that begins on a
/// visible, enabled item (whose ancestors are all visible) is claimed even when the item's
/// call-back does nothing; other touches pass on.
class ButtonGroup : public Node {
public:
    static Ref<ButtonGroup> create(std::vector<Ref<Button>> items = {});
    Button* addButton(Ref<Button> b, int z = 0) { return addChild(std::move(b), z); }

protected:
    ButtonGroup();

private:
    Button* itemAt(Vec2 world) const;
    bool began(Touch& t);
    void moved(Touch& t);
    void ended(Touch& t);
    void cancelled();
    Button* selected_ = nullptr;
    Ref<Node> selectedKeep_;
    bool tracking_ = false;
};

}  // namespace engine
