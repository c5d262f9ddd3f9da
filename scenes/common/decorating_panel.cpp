/*
 * Turns touches into decorations in one of two modes, chosen by the rules. With category buttons,
 * touches go to the rows while one is open and to the dish and its pieces while none is; without
 * them, a single row stays up and each touch is tested against both the row and the dish. A
 * touch's beginning remembers an icon or a piece, and its end decides: a chosen icon arms
 * sprinkles, makes a piece, changes the picture or calls the scene. Icons are tested in strip
 * coordinates and dish targets in world coordinates, so both are worked out from the same touch.
 */
#include "scenes/common/decorating_panel.h"

#include <cmath>

#include "engine/actions.h"
#include "engine/easing.h"
#include "scenes/common/flatten.h"
#include "scenes/common/lost_touch.h"
#include "scenes/common/scene_frame.h"
#include "scenes/common/squash.h"
#include "scenes/common/visible_band.h"
#include "services/tarvelo_audio.h"

using namespace engine;

namespace {

constexpr double kPanelSeconds = 0.5;
constexpr float kTapSlack = 10;  // a touch that moves less than this in x and in y is a tap
constexpr Vec2 kTrailStep{5, 5};
// Where the panel waits while a finger decorates the dish, and where it rests.
constexpr float kAsidePanelY = -122, kAsideIconY = -140, kPanelY = 78, kIconY = 60;

// Each axis is judged by itself: a move of (9, 9) is still a tap, while (10, 0) is not.
bool isTap(Vec2 start, Vec2 end) {
    return std::abs(end.x - start.x) < kTapSlack && std::abs(end.y - start.y) < kTapSlack;
}

/// A node's bounding box in world space (the parents are not turned or scaled while decorating).
Rect worldBox(const Node& n) {
    // Only the origin is converted and the size is taken as it is, which is why a scaled or turned
    // parent would give a wrong box.
    Rect b = n.boundingBox();
    if (n.parent()) b.origin = n.parent()->convertToWorldSpace(b.origin);
    return b;
}

bool strictlyInside(Vec2 p, Rect r) {
    return r.minX() < p.x && p.x < r.maxX() && r.minY() < p.y && p.y < r.maxY();
}

}  // namespace

void DecoratingPanel::build(DecoratingStage stage, DecoratingRules rules, ButtonGroup* group) {
    stage_ = std::move(stage);
    rules_ = std::move(rules);
    std::vector<IconRow> rows;
    for (const auto& r : rules_.rows) rows.push_back(r.icons);
    icons_.build(*stage_.layer, stage_.offset, rules_.panelImage, rules_.panelPos, std::move(rows));
    // Indexed like the rows, with null where a row has no button; the loops over the buttons rely
    // on both.
    buttons_.assign(rules_.rows.size(), nullptr);
    if (!hasButtons()) {
        // Row 0 counts as open from here on, so isPanelOpen() holds in this mode and
        // lowerForFinish() goes on to lower the row.
        openRow_ = 0;
        return;
    }
    const float o = static_cast<float>(stage_.offset);
    for (size_t r = 0; r < rules_.rows.size(); ++r) {
        const CategoryButton& b = rules_.rows[r].button;
        if (!b.normal || !group) continue;
        const int row = static_cast<int>(r);
        buttons_[r] =
            group->addChild(ImageButton::create(b.normal, b.pressed, [this, row](Button*) { open(row); }));
        buttons_[r]->setPosition({b.pos.x, b.pos.y + o});
    }
}

void DecoratingPanel::park() {
    icons_.park();
    if (!hasButtons()) {
        icons_.raise(0, kPanelSeconds, rules_.openBackOut);
        return;
    }
    // Moves each button back by its slide so that showButton() can bring it to its place: with x =
    // 60 and slide = 200 it waits at -140 and returns to 60.
    for (size_t r = 0; r < buttons_.size(); ++r)
        if (buttons_[r])
            buttons_[r]->setPosition(buttons_[r]->position() - Vec2(rules_.rows[r].button.slide, 0));
}

void DecoratingPanel::showButton() {
    for (size_t r = 0; r < buttons_.size(); ++r) {
        if (!buttons_[r]) continue;
        const CategoryButton& b = rules_.rows[r].button;
        buttons_[r]->runAction(MoveBy::create(b.seconds, {b.slide, 0}));
        buttons_[r]->setEnabled(true);
    }
}

void DecoratingPanel::hideButton() {
    for (size_t r = 0; r < buttons_.size(); ++r) {  // relative: every call shifts them again
        if (!buttons_[r]) continue;
        const CategoryButton& b = rules_.rows[r].button;
        buttons_[r]->runAction(MoveBy::create(b.seconds, {-b.slide, 0}));
    }
}

void DecoratingPanel::open(int row) {
    // A press while the panel still slides would raise a second row over the first and send the
    // category buttons out twice: it is ignored.
    if (stage_.frozen() || icons_.isMoving()) return;
    TarveloAudio::playEffect("sfx/touch");
    // It stays disabled until showButton() enables the buttons again, which hide() does when the
    // row goes down.
    if (buttons_[row]) buttons_[row]->setEnabled(false);
    show(row);
}

void DecoratingPanel::show(int row) {
    // Set before the slide has ended, so touches go to the rows while they are still rising;
    // hide() likewise hands touches back to the dish at once.
    openRow_ = row;
    hideButton();
    icons_.raise(row, kPanelSeconds);
}

void DecoratingPanel::hide(int row) {
    openRow_ = -1;
    showButton();
    icons_.lower(row, kPanelSeconds);
}

void DecoratingPanel::panelMOveDown() {
    const float o = static_cast<float>(stage_.offset);
    // The panel goes from 78 to -122 and the icons from 60 to -140, both 200 down, so the icons
    // keep their place on the panel.
    icons_.moveTo(o + kAsidePanelY, o + kAsideIconY, kPanelSeconds);
}

void DecoratingPanel::panelMoveUp() {
    const float o = static_cast<float>(stage_.offset);
    icons_.moveTo(o + kPanelY, o + kIconY, kPanelSeconds);
}

void DecoratingPanel::lowerForFinish(bool hideButtons) {
    if (hideButtons) hideButton();
    if (!isPanelOpen()) return;
    if (!hasButtons()) {
        // The row that is always up may still be on its way back from aside, by a move to an
        // absolute height that would outlast a move by 300 down: it goes to its lowered height
        // by a move of its own, which wins over whatever it was doing.
        const float o = static_cast<float>(stage_.offset);
        icons_.moveTo(o + kPanelY - IconRowPanel::kDrop, o + kIconY - IconRowPanel::kDrop, kPanelSeconds,
                      rules_.openBackOut);
        return;
    }
    icons_.lowerAll(kPanelSeconds, rules_.openBackOut);
}

Vec2 DecoratingPanel::inParent(const Node& parent, Vec2 world) const {
    return parent.convertToNodeSpace(world);
}

bool DecoratingPanel::onTouchBegan(Touch& t) {
    if (stage_.frozen()) return false;
    const Vec2 p = icons_.toStrip(t.location);
    if (!hasButtons()) {
        touchStart_ = lastTouch_ = p;
        // A choice puts the row to sleep and a touch on the panel wakes it. This comes before the
        // icon search, so the waking touch can itself choose an icon.
        if (worldBox(*icons_.panel()).containsPoint(t.location)) rowActive_ = true;
        if (rowActive_)
            if (int i = icons_.iconAt(0, p, false); i >= 0) touchedIcon_ = i;
        for (Node* target : stage_.sprinkleTargets)
            if (worldBox(*target).containsPoint(t.location) && sprinkleType_ != -1) {
                // Remembered for the rest of the touch: moves then leave a trail if the rules want
                // one, and the end brings the panel back from aside. The break below keeps
                // overlapping targets from dropping a second sprinkle.
                sprinkling_ = true;
                if (rules_.panelAsideWhileSprinkling) panelMOveDown();
                dropSprinkle(t.location, true);
                break;
            }
        return true;
    }
    if (isPanelOpen()) {
        touchStart_ = lastTouch_ = p;
        touchedIcon_ = -1;  // a touch that begins between icons chooses nothing
        for (int r = 0; r < icons_.rowCount(); ++r)
            if (int i = icons_.iconAt(r, p, true); i >= 0) {
                touchedIcon_ = i;
                if (!rules_.laterRowOverrides) break;
            }
        return true;
    }
    if (sprinkleType_ != -1)
        for (Node* target : stage_.sprinkleTargets)
            if (worldBox(*target).containsPoint(t.location)) {
                dropSprinkle(t.location, true);  // one sprinkle per touch
                break;
            }
    // Searched in the order the pieces were made, so where two overlap the earlier one is taken.
    for (size_t i = 0; i < placed_.size(); ++i)
        if (worldBox(*placed_[i]).containsPoint(t.location)) {
            dragged_ = static_cast<int>(i);
            // Must be saved before the z changes, because a lost touch puts the piece back with
            // exactly these values.
            takenFrom_ = {placed_[i]->position(), placed_[i]->localZOrder()};
            placed_[i]->setLocalZOrder(rules_.piece.heldZ);
            break;
        }
    return true;
}

void DecoratingPanel::onTouchMoved(Touch& t) {
    const Vec2 p = icons_.toStrip(t.location);
    if (!hasButtons()) {
        if (rowActive_) icons_.scroll(p.x - lastTouch_.x);  // wherever on the screen the drag is
        lastTouch_ = p;
        if (sprinkling_ && rules_.trail) dropSprinkle(t.location + kTrailStep, false);
        return;
    }
    if (isPanelOpen()) {
        // Scrolls by the step since the last event, not since the start; lastTouch_ has to follow
        // each time or the same distance would be added again.
        icons_.scroll(p.x - lastTouch_.x);
        lastTouch_ = p;
        return;
    }
    if (dragged_ >= 0) {
        Sprite* piece = placed_[dragged_].get();
        // No grab offset is kept: the piece's position goes to the finger itself, wherever on the
        // piece the touch began.
        piece->setPosition(inParent(*piece->parent(), t.location));
    }
}

void DecoratingPanel::onTouchEnded(Touch& t) {
    const Vec2 p = icons_.toStrip(t.location);
    if (!hasButtons()) {
        // The icon must have been found at the start of a touch and still lie under its end, so a
        // drag across the row chooses nothing.
        if (landed(isTap(touchStart_, p)) && rowActive_ && touchedIcon_ >= 0 &&
            isTouches(*icons_.icons(0)[touchedIcon_], p)) {
            // From now on drags on the dish do not scroll the row. The tap that chooses also skips
            // the snapping below, which needs an active row.
            rowActive_ = false;
            TarveloAudio::playEffect("sfx/touch2");
            sprinkleRow_ = 0;
            sprinkleType_ = touchedIcon_;
        }
        if (rowActive_) icons_.snapRows();
        if (sprinkling_ && sprinkleType_ != -1) {
            sprinkling_ = false;
            if (rules_.panelAsideWhileSprinkling) panelMoveUp();
        }
        return;
    }
    if (isPanelOpen()) {
        if (landed(isTap(touchStart_, p)))
            for (int r = 0; r < icons_.rowCount(); ++r) {
                const int hit = icons_.iconAt(r, p, false);
                // The row is found by comparing icons. If a point hits icon 2 in the first row and
                // icon 4 in the second, and the later row overrides, touchedIcon_ is 4: the first
                // row is passed over and the second applied.
                if (hit < 0 || hit != touchedIcon_) continue;
                TarveloAudio::playEffect("sfx/touch2");
                apply(r, hit);
                const bool none = icons_.row(r).number(hit) == 0;
                if (!none || rules_.noneClosesRow) hide(r);
                break;
            }
        icons_.snapRows();  // every row, tap or not
        return;
    }
    if (dragged_ < 0) return;
    Sprite* piece = placed_[dragged_].get();
    // Cleared before the outcomes below, so each way out leaves no piece held.
    dragged_ = -1;
    if (LostTouch::ending()) {  // neither placed nor sent home: where it was before the drag
        piece->setPosition(takenFrom_.position);
        piece->setLocalZOrder(takenFrom_.z);
        return;
    }
    if (accepts(*piece, t.location)) {  // it stays where it was let go, in sight
        piece->setLocalZOrder(rules_.piece.restZ);
        keepInBand(*piece);
        return;
    }
    Node* home = stage_.pieceHome;
    piece->setPosition(inParent(*piece->parent(), home->parent()->convertToWorldSpace(home->position())));
    if (rules_.piece.missZ >= 0) piece->setLocalZOrder(rules_.piece.missZ);
    if (rules_.piece.squashOnMiss) squash(*piece, rules_.piece.squash);
}

// A target that is hit but fails the window does not end the search; the next one is tried. With
// `area` at (-50, -20), sized 100 by 40, around a reference at (300, 200), x must lie between 250
// and 350 and y between 180 and 220, edges excluded.
bool DecoratingPanel::accepts(const Sprite& piece, Vec2 touch) const {
    const PieceRules& r = rules_.piece;
    const Node* home = stage_.pieceHome;
    const Vec2 at = piece.parent()->convertToWorldSpace(piece.position());
    for (Node* target : stage_.dropTargets) {
        const bool hit = r.dropByTouch ? worldBox(*target).containsPoint(touch)
                                       : worldBox(piece).intersectsRect(worldBox(*target));
        if (!hit) continue;
        if (!r.window) return true;
        const Node* ref = r.windowAroundTarget ? target : home;
        const Vec2 c = ref->parent()->convertToWorldSpace(ref->position());
        if (strictlyInside(at, {c + r.area.origin, r.area.size})) return true;
    }
    return false;
}

void DecoratingPanel::dropSprinkle(Vec2 at, bool firstOfTouch) {
    // Covers both nothing chosen yet and sprinkles put away by disarm(), which resets only the
    // type.
    if (sprinkleRow_ < 0 || sprinkleType_ < 0) return;
    const DecoratingRow& row = rules_.rows[sprinkleRow_];
    const std::string file = numbered(row.piecePattern, row.icons.number(sprinkleType_));
    // Compares the icon's index, while the file name uses its picture number. With toppingsFrom =
    // 6, icons 0 to 5 are sprinkles and 6 onwards are toppings.
    const bool topping = rules_.toppingsFrom >= 0 && sprinkleType_ >= rules_.toppingsFrom;
    if (topping && !firstOfTouch) return;  // toppings: one per touch
    Node* parent = topping ? pieceParent() : stage_.decorationClip;
    // A trail never moves again: past a few dozen pieces they are drawn into one picture.
    if (rules_.trail && !topping && parent->parent() &&
        static_cast<int>(parent->children().size()) > kLooseTrailPieces)
        flattenChildren(*parent, *parent->parent());
    auto* piece = topping ? parent->addChild(Sprite::create(file), rules_.piece.z)
                          : parent->addChild(Sprite::create(file));
    piece->setPosition(inParent(*parent, at));
}

void DecoratingPanel::disarm() {
    sprinkleType_ = -1;
}

void DecoratingPanel::apply(int row, int icon) {
    const DecoratingRow& def = rules_.rows[row];
    const int n = def.icons.number(icon);
    switch (def.choice) {
        case Choice::Arm:
            if (n == 0) break;  // "None" keeps the armed sprinkles
            sprinkleRow_ = row;
            sprinkleType_ = icon;
            break;
        case Choice::Piece: {
            if (n == 0) break;
            // Otherwise the touch that picks up the new piece could also drop a sprinkle on the
            // dish.
            disarm();
            const PieceRules& r = rules_.piece;
            Node* parent = r.intoClip ? stage_.decorationClip : pieceParent();
            auto piece = Sprite::create(numbered(def.piecePattern, n));
            const Node* home = stage_.pieceHome;
            // Goes through world space because the home and the new parent may be different nodes
            // with different origins.
            piece->setPosition(inParent(*parent, home->parent()->convertToWorldSpace(home->position())) +
                               r.offset);
            piece->setScale(0);
            Ref<Action> grow = ScaleTo::create(r.growSeconds, 1.0f);
            piece->runAction(r.growElastic ? Ref<Action>(easeElasticOut(grow))
                                           : Ref<Action>(easeBackOut(grow)));
            // The list makes the piece draggable, and its reference keeps the piece alive;
            // dragged_ is an index into it, so removing entries during a drag would shift what it
            // points to.
            placed_.push_back(piece);
            parent->addChild(piece, r.z);
            break;
        }
        case Choice::Picture:
            // Hidden first, so "None" needs nothing more, and another choice loads its file before
            // the next frame can show the old picture.
            stage_.picture->setVisible(false);
            if (n == 0) break;  // "None" takes it away
            stage_.picture->setVisible(true);
            stage_.picture->initWithFile(numbered(def.piecePattern, n));
            break;
        case Choice::Call:
            // Gets the icon's index, not its picture number, and is called for "None" as well.
            if (def.call) def.call(icon);
            break;
    }
}
