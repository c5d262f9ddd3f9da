#pragma once
// Decorating a finished dish: category buttons raise a panel with a clipped, scrolling row of
// choices; a tap on a choice applies it and lowers the panel. Sprinkles arm the dish so that
// each tap on it drops one; fruit pieces appear beside it and are dragged on; one syrup is
// poured over it; one wafer is stuck into it. A final step owns one and forwards its handlers.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/clipping.h"
#include "engine/input.h"
#include "engine/sprite.h"

class DecoratingPanel {
public:
    enum Kind { Sprinkles = 0, Fruit = 1, Syrup = 2, Wafer = 3 };

    struct Row {
        std::string iconPattern;  ///< "%d" is the icon number, 1..count; icon 0 is "None"
        int count;
        float scale, rotation;
        bool halfWidthGaps;  ///< 50 + half widths between icons; else 75 + quarter widths
        float snapRight;     ///< the last icon is kept from stopping left of this x; 0: no snapping
    };
    struct CategoryButton {
        const char* normal;
        const char* pressed;
        engine::Vec2 pos;  ///< design position where it rests
        float slide;       ///< how it moves in: +200 from the left, −200 from the right
        double slideSeconds;
    };
    /// What the panel needs of its scene.
    struct Scene {
        engine::Node* layer;
        int offset;
        bool* freeze;
        engine::Sprite* glassFront;             ///< taps on it drop sprinkles; pieces that miss land on it
        engine::Sprite* drink;                  ///< the drop target for fruit
        engine::ClippingGroup* decorationClip;  ///< holds sprinkles and fruit (stencil: the drink)
        engine::Sprite* waferSpot;              ///< anchors the wafer
        engine::Sprite* syrup;                  ///< the one syrup
        std::array<Row, 4> rows;                ///< by Kind
        std::array<CategoryButton, 4> buttons;  ///< by Kind
        std::string panelImage;
        engine::Vec2 panelPos;
        std::string syrupPattern, waferPattern,
            waferFilling;                           ///< "Saus%dJadi", "Wafer%d", the drink behind a wafer
        std::string sprinklePattern, fruitPattern;  ///< the pieces placed on the dish
    };

    /// Builds the panel (z 1), the clipped icon row (z 1) and the category buttons in `group`.
    void build(Scene scene, engine::ButtonGroup& group);
    /// Sends the panel and its icons down and the category buttons out (playOpening).
    void park();

    void showButton();
    void hideButton();
    void open(Kind k);  ///< a category button: disable it and raise its row
    void show(Kind k);
    void hide(Kind k);
    bool isPanelOpen() const { return panelOpen_; }
    /// Next: the buttons out and an open panel down, leaving the open flag as it is.
    void lowerForFinish();
    static bool isTouches(const engine::Sprite& sprite, engine::Vec2 point);

    bool onTouchBegan(engine::Touch& t);
    void onTouchMoved(engine::Touch& t);
    void onTouchEnded(engine::Touch& t);

    int sprinkleType() const { return sprinkleType_; }
    const std::vector<engine::Ref<engine::Sprite>>& placed() const { return placed_; }
    engine::ImageButton* button(Kind k) const { return buttons_[k]; }

private:
    void apply(Kind k, int index);
    void snapRows();
    void slideIcons(const std::vector<engine::Sprite*>& icons, float dy);

    Scene s_;
    engine::Sprite* panel_ = nullptr;
    engine::ClippingRect* iconRow_ = nullptr;
    std::array<std::vector<engine::Sprite*>, 4> icons_;
    std::array<engine::ImageButton*, 4> buttons_{};
    std::vector<engine::Ref<engine::Sprite>> placed_;
    bool panelOpen_ = false;
    int touchedIcon_ = -1;
    int dragged_ = -1;
    int sprinkleType_ = -1;
    engine::Vec2 touchStart_, lastTouch_;
};
