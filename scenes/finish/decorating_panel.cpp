#include "scenes/finish/decorating_panel.h"

#include <cmath>

#include "engine/actions.h"
#include "scenes/common/pictures/flatten.h"
#include "scenes/common/frame/lost_touch.h"
#include "scenes/common/frame/file_names.h"
#include "scenes/common/frame/placement.h"
#include "scenes/common/frame/visible_band.h"
#include "services/tarvelo_audio.h"

using namespace engine;

namespace {

constexpr double kPanelSeconds = 0.5;
constexpr float kTapSlack = 10;  // a touch that moves less than this in x and in y is a tap
// Where the panel waits while a finger decorates the dish, and where it rests (design heights).
constexpr float kAsidePanelY = -122, kAsideIconY = -140, kPanelY = 78, kIconY = 60;

/// A design height on screen.
float onScreenY(float designY, int offset) {
    return designPoint({0, designY}, offset).y;
}

bool isTap(Vec2 start, Vec2 end) {
    return std::abs(end.x - start.x) < kTapSlack && std::abs(end.y - start.y) < kTapSlack;
}

/// A node's bounding box in world space (the parents are not turned or scaled while decorating).
Rect worldBox(const Node& n) {
    Rect b = n.boundingBox();
    if (n.parent()) b.origin = n.parent()->convertToWorldSpace(b.origin);
    return b;
}

}  // namespace

void DecoratingPanel::build(DecoratingStage stage, DecoratingRules rules, ButtonGroup* group) {
    stage_ = std::move(stage);
    rules_ = std::move(rules);
    std::vector<IconRow> rows;
    for (const auto& r : rules_.rows) rows.push_back(r.icons);
    icons_.build(*stage_.layer, stage_.offset, rules_.panelImage, rules_.panelPos, std::move(rows));
    buttons_.assign(rules_.rows.size(), nullptr);
    if (!hasButtons()) {
        openRow_ = 0;
        return;
    }
    for (size_t r = 0; r < rules_.rows.size(); ++r) {
        const CategoryButton& b = rules_.rows[r].button;
        if (!b.normal || !group) continue;
        const int row = static_cast<int>(r);
        buttons_[r] =
            group->addChild(ImageButton::create(b.normal, b.pressed, [this, row](Button*) { open(row); }));
        buttons_[r]->setPosition(designPoint(b.pos, stage_.offset));
    }
}

void DecoratingPanel::park() {
    icons_.park();
    if (!hasButtons()) {
        icons_.raise(0, kPanelSeconds, slidesBackOut());
        return;
    }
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
    if (buttons_[row]) buttons_[row]->setEnabled(false);
    show(row);
}

void DecoratingPanel::show(int row) {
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
    icons_.moveTo(onScreenY(kAsidePanelY, stage_.offset), onScreenY(kAsideIconY, stage_.offset),
                  kPanelSeconds);
}

void DecoratingPanel::panelMoveUp() {
    icons_.moveTo(onScreenY(kPanelY, stage_.offset), onScreenY(kIconY, stage_.offset), kPanelSeconds);
}

void DecoratingPanel::lowerForFinish(bool hideButtons) {
    if (hideButtons) hideButton();
    if (!isPanelOpen()) return;
    if (!hasButtons()) {
        // The row that is always up may still be on its way back from aside, by a move to an
        // absolute height that would outlast a move by 300 down: it goes to its lowered height
        // by a move of its own, which wins over whatever it was doing.
        icons_.moveTo(onScreenY(kPanelY - IconRowPanel::kDrop, stage_.offset),
                      onScreenY(kIconY - IconRowPanel::kDrop, stage_.offset), kPanelSeconds, slidesBackOut());
        return;
    }
    icons_.lowerAll(kPanelSeconds, slidesBackOut());
}

Vec2 DecoratingPanel::inParent(const Node& parent, Vec2 world) const {
    return parent.convertToNodeSpace(world);
}

Vec2 DecoratingPanel::worldPosition(const Node& n) {
    return n.parent()->convertToWorldSpace(n.position());
}

bool DecoratingPanel::onTouchBegan(Touch& t) {
    if (stage_.frozen()) return false;
    const Vec2 p = icons_.toStrip(t.location);
    if (!hasButtons()) {
        touchStart_ = lastTouch_ = p;
        if (worldBox(*icons_.panel()).containsPoint(t.location)) rowActive_ = true;
        if (rowActive_)
            if (int i = icons_.iconAt(0, p, false); i >= 0) touchedIcon_ = i;
        for (Node* target : stage_.sprinkleTargets)
            if (worldBox(*target).containsPoint(t.location) && sprinkleType_ != -1) {
                sprinkling_ = true;
                panelMOveDown();  // out of the finger's way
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
                if (rules_.rowHit == RowHit::EarlierRowWins) break;
            }
        return true;
    }
    if (sprinkleType_ != -1)
        for (Node* target : stage_.sprinkleTargets)
            if (worldBox(*target).containsPoint(t.location)) {
                dropSprinkle(t.location, true);  // one sprinkle per touch
                break;
            }
    for (size_t i = 0; i < placed_.size(); ++i)
        if (worldBox(*placed_[i]).containsPoint(t.location)) {
            dragged_ = static_cast<int>(i);
            takenFrom_ = {placed_[i]->position(), placed_[i]->localZOrder()};
            placed_[i]->setLocalZOrder(rules_.piece.entry.heldZ());
            break;
        }
    return true;
}

void DecoratingPanel::onTouchMoved(Touch& t) {
    const Vec2 p = icons_.toStrip(t.location);
    if (!hasButtons()) {
        if (rowActive_) icons_.scroll(p.x - lastTouch_.x);  // wherever on the screen the drag is
        lastTouch_ = p;
        if (sprinkling_ && rules_.sprinkling.trails())
            dropSprinkle(t.location + Sprinkling::kTrailStep, false);
        return;
    }
    if (isPanelOpen()) {
        icons_.scroll(p.x - lastTouch_.x);
        lastTouch_ = p;
        return;
    }
    if (dragged_ >= 0) {
        Sprite* piece = placed_[dragged_].get();
        piece->setPosition(inParent(*piece->parent(), t.location));
    }
}

void DecoratingPanel::onTouchEnded(Touch& t) {
    const Vec2 p = icons_.toStrip(t.location);
    if (!hasButtons()) {
        if (landed(isTap(touchStart_, p)) && rowActive_ && touchedIcon_ >= 0 &&
            isTouches(*icons_.icons(0)[touchedIcon_], p)) {
            rowActive_ = false;
            TarveloAudio::playEffect("sfx/touch2");
            sprinkleRow_ = 0;
            sprinkleType_ = touchedIcon_;
        }
        if (rowActive_) icons_.snapRows();
        if (sprinkling_ && sprinkleType_ != -1) {
            sprinkling_ = false;
            panelMoveUp();
        }
        return;
    }
    if (isPanelOpen()) {
        if (landed(isTap(touchStart_, p)))
            for (int r = 0; r < icons_.rowCount(); ++r) {
                const int hit = icons_.iconAt(r, p, false);
                if (hit < 0 || hit != touchedIcon_) continue;
                TarveloAudio::playEffect("sfx/touch2");
                apply(r, hit);
                const bool none = icons_.row(r).number(hit) == 0;
                if (!none || rules_.none == NoneTap::ClosesRow) hide(r);
                break;
            }
        icons_.snapRows();  // every row, tap or not
        return;
    }
    if (dragged_ < 0) return;
    Sprite* piece = placed_[dragged_].get();
    dragged_ = -1;
    if (LostTouch::ending()) {  // neither placed nor sent home: where it was before the drag
        piece->setPosition(takenFrom_.position);
        piece->setLocalZOrder(takenFrom_.z);
        return;
    }
    if (accepts(*piece, t.location)) {  // it stays where it was let go, in sight
        piece->setLocalZOrder(rules_.piece.entry.restZ());
        keepInBand(*piece);
        return;
    }
    piece->setPosition(inParent(*piece->parent(), worldPosition(*stage_.pieceHome)));
    rules_.piece.miss.land(*piece, rules_.piece.entry);
}

bool DecoratingPanel::accepts(const Sprite& piece, Vec2 touch) const {
    const DropPlace dropped{worldBox(piece), worldPosition(piece)};
    const Vec2 home = worldPosition(*stage_.pieceHome);
    for (Node* target : stage_.dropTargets)
        if (rules_.piece.drop.accepts(dropped, touch, {worldBox(*target), worldPosition(*target)}, home))
            return true;
    return false;
}

void DecoratingPanel::dropSprinkle(Vec2 at, bool firstOfTouch) {
    if (sprinkleRow_ < 0 || sprinkleType_ < 0) return;
    const DecoratingRow& row = rules_.rows[sprinkleRow_];
    const std::string file = numbered(row.piecePattern, row.icons.number(sprinkleType_));
    const bool topping = rules_.sprinkling.isTopping(sprinkleType_);
    if (topping && !firstOfTouch) return;  // toppings: one per touch
    Node* parent = topping ? pieceParent() : stage_.decorationClip;
    // A trail never moves again: past a few dozen pieces they are drawn into one picture.
    if (rules_.sprinkling.trails() && !topping && parent->parent() &&
        static_cast<int>(parent->children().size()) > kLooseTrailPieces)
        flattenChildren(*parent, *parent->parent());
    auto* piece = topping ? parent->addChild(Sprite::create(file), Sprinkling::kToppingZ)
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
            disarm();
            const PieceEntry& entry = rules_.piece.entry;
            Node* parent = entry.intoClip() ? stage_.decorationClip : pieceParent();
            auto piece = Sprite::create(numbered(def.piecePattern, n));
            piece->setPosition(inParent(*parent, worldPosition(*stage_.pieceHome)) + entry.besideHome());
            piece->setScale(0);
            piece->runAction(entry.growth());
            placed_.push_back(piece);
            parent->addChild(piece, entry.restZ());
            break;
        }
        case Choice::Picture:
            stage_.picture->setVisible(false);
            if (n == 0) break;  // "None" takes it away
            stage_.picture->setVisible(true);
            stage_.picture->initWithFile(numbered(def.piecePattern, n));
            break;
        case Choice::Call:
            if (def.call) def.call(icon);
            break;
    }
}
