#pragma once
// Decorating a finished dish. An icon-row panel offers the choices; what a choice does, how the
// panel comes up, where sprinkles land and how a piece is dropped are a recipe's rules
// (decorating_rules.h). The scene gives the nodes (DecoratingStage), owns one panel and forwards
// its touch handlers and category call-backs.
//
//   panel_.build(stage, {.panelImage = "...", .rows = {...}, .panel = PanelMode::OneRowAlwaysUp}, group);

#include <functional>
#include <vector>

#include "engine/button.h"
#include "engine/clipping.h"
#include "engine/input.h"
#include "engine/sprite.h"
#include "scenes/finish/decorating_rules.h"
#include "scenes/common/gestures/drag.h"
#include "scenes/finish/icon_row_panel.h"

/// The scene's nodes that the rules act on.
struct DecoratingStage {
    engine::Node* layer = nullptr;
    int offset = 0;
    std::function<bool()> frozen;                     ///< while true, touches and category buttons do nothing
    engine::ClippingGroup* decorationClip = nullptr;  ///< sprinkles show only over the dish
    std::vector<engine::Node*> sprinkleTargets;       ///< tried in order; one sprinkle per touch
    engine::Node* pieceParent = nullptr;              ///< pieces and toppings (default the layer)
    engine::Node* pieceHome = nullptr;                ///< where new pieces appear and missed ones land
    std::vector<engine::Node*> dropTargets;           ///< where pieces may be dropped, in order
    engine::Sprite* picture = nullptr;                ///< the one picture of Choice::Picture
};

class DecoratingPanel {
public:
    /// Trail pieces kept as pictures of their own before they are drawn into one (flatten.h).
    static constexpr int kLooseTrailPieces = 32;

    /// Builds the panel and its rows, and the category buttons (in `group`) when the rules have them.
    void build(DecoratingStage stage, DecoratingRules rules, engine::ButtonGroup* group = nullptr);
    /// playOpening: the panel and the icons down out of the strip, the category buttons out (or,
    /// without category buttons, the row sliding up into view).
    void park();

    void showButton();
    void hideButton();
    /// A category button: ignored while frozen or while the panel moves; else its row goes up.
    void open(int row);
    void show(int row);
    void hide(int row);
    /// Without category buttons: the panel out of the way while a finger is on the dish, and back.
    void panelMOveDown();
    void panelMoveUp();
    /// Next: the category buttons out (when `hideButtons`) and an open panel down (the row that
    /// is always up to its lowered height, even while it comes back from aside); the open flag
    /// stays as it is.
    void lowerForFinish(bool hideButtons = true);
    /// The armed sprinkles are put away (a choice of another kind).
    void disarm();

    bool onTouchBegan(engine::Touch& t);
    void onTouchMoved(engine::Touch& t);
    void onTouchEnded(engine::Touch& t);

    /// The icon hit test of `drag.h`.
    static bool isTouches(const engine::Sprite& s, engine::Vec2 p) { return ::isTouches(s, p); }
    bool isPanelOpen() const { return openRow_ >= 0; }
    int sprinkleType() const { return sprinkleType_; }
    const std::vector<engine::Ref<engine::Sprite>>& placed() const { return placed_; }
    engine::ImageButton* button(int row) const { return buttons_[row]; }
    const IconRowPanel& icons() const { return icons_; }

private:
    bool hasButtons() const { return rules_.panel == PanelMode::CategoryButtons; }
    /// The row that is always up slides with back-out easing (opening, Next).
    bool slidesBackOut() const { return !hasButtons(); }
    /// Where a node stands in world space.
    static engine::Vec2 worldPosition(const engine::Node& n);
    void apply(int row, int icon);
    void dropSprinkle(engine::Vec2 at, bool firstOfTouch);
    bool accepts(const engine::Sprite& piece, engine::Vec2 touch) const;
    engine::Node* pieceParent() const { return stage_.pieceParent ? stage_.pieceParent : stage_.layer; }
    engine::Vec2 inParent(const engine::Node& parent, engine::Vec2 world) const;

    DecoratingStage stage_;
    DecoratingRules rules_;
    IconRowPanel icons_;
    std::vector<engine::ImageButton*> buttons_;
    std::vector<engine::Ref<engine::Sprite>> placed_;
    int openRow_ = -1;
    bool rowActive_ = true;  ///< without category buttons: drags scroll and a tap can choose
    int touchedIcon_ = -1;
    int dragged_ = -1;
    struct {
        engine::Vec2 position;
        int z = 0;
    } takenFrom_;  ///< the dragged piece's place and z before the drag
    int sprinkleRow_ = -1, sprinkleType_ = -1;
    bool sprinkling_ = false;
    engine::Vec2 touchStart_, lastTouch_;
};
