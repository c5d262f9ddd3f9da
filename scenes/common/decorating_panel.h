#pragma once
// Decorating a finished dish. An icon-row panel offers the choices; what a choice does, where
// sprinkles fall and how a piece is dropped are a recipe's rules, given as values of
// DecoratingRules (every field has the common value as its default). The scene gives the nodes
// (DecoratingStage), owns one panel and forwards its touch handlers and category call-backs.
//
//   panel_.build(stage, {.panelImage = "...", .rows = {...}, .piece = {.heldZ = 2}}, group);

#include <functional>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/clipping.h"
#include "engine/input.h"
#include "engine/sprite.h"
#include "scenes/common/drag.h"
#include "scenes/common/icon_row_panel.h"
#include "scenes/common/squash.h"

/// What a tap on a choice does.
enum class Choice {
    Arm,      ///< later touches on a sprinkle target drop this picture ("None" keeps the armed one)
    Piece,    ///< a new piece appears at the piece home and can be dragged onto the dish
    Picture,  ///< the one picture of this kind is shown with this choice; "None" hides it
    Call,     ///< the scene's own rule (`DecoratingRow::call`, given the icon index)
};

/// A category button that raises its row; it rests at `pos` and slides in by `slide`.
struct CategoryButton {
    const char* normal = nullptr;  ///< none: the panel has no category buttons
    const char* pressed = nullptr;
    engine::Vec2 pos;
    float slide = 0;  ///< +200 comes in from the left, −200 from the right
    double seconds = 0.5;
};

struct DecoratingRow {
    IconRow icons;
    Choice choice = Choice::Arm;
    std::string piecePattern;  ///< what the choice puts on the dish ("%d": the picture's number)
    std::function<void(int icon)> call = {};
    CategoryButton button = {};
};

/// How a piece is made, held and dropped.
struct PieceRules {
    engine::Vec2 offset = {};         ///< where a new piece appears, from the piece home
    double growSeconds = 0.5;         ///< a new piece grows from scale 0 ...
    bool growElastic = false;         ///< ... with elastic-out easing; default back-out
    bool intoClip = false;            ///< added to the decoration clip; default to the piece parent
    int z = 1;                        ///< z when added to the piece parent
    int heldZ = 3;                    ///< z while dragged
    int restZ = 1;                    ///< z once dropped well
    int missZ = -1;                   ///< z after a miss; −1 keeps the held z
    bool dropByTouch = false;         ///< the touch point must lie in a target; default the boxes overlap
    bool window = false;              ///< the piece's position must also lie strictly inside `area`
    bool windowAroundTarget = false;  ///< `area` is around the target; default around the home
    engine::Rect area = {};           ///< offsets from the reference point
    bool squashOnMiss = false;        ///< a missed piece lands with a squash
    SquashRules squash = {};
};

struct DecoratingRules {
    std::string panelImage;
    engine::Vec2 panelPos = {568, 78};
    std::vector<DecoratingRow> rows;  ///< one to four, in the order a touch searches them
    /// Without category buttons the one row is up from the start: it slides in when the scene
    /// opens, is active until a choice is made and again once a touch begins on the panel, and
    /// scrolls with a drag anywhere on the screen.
    bool categoryButtons = true;
    bool openBackOut = false;                ///< the panel slides with back-out easing (opening, Next)
    bool laterRowOverrides = false;          ///< a hit in a later row replaces one found in an earlier row
    bool noneClosesRow = true;               ///< "None" lowers the row; else it only plays the sound
    bool trail = false;                      ///< each move of a sprinkling finger drops one more, at +(5, 5)
    int toppingsFrom = -1;                   ///< icons from here on place one unclipped piece per touch
    bool panelAsideWhileSprinkling = false;  ///< a finger on the dish sends the panel down
    PieceRules piece = {};
};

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
    bool hasButtons() const { return rules_.categoryButtons; }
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
