#include "scenes/common/decorating_panel.h"

#include <cstdio>

#include "engine/actions.h"
#include "engine/easing.h"
#include "scenes/common/scene_frame.h"
#include "services/tarvelo_audio.h"

using namespace engine;

namespace {

constexpr float kPanelDrop = 300;
constexpr Vec2 kLayoutStart{90, 60};
constexpr float kSnapLeft = 90;
// The order rows are searched when a touch begins, and when it ends.
constexpr DecoratingPanel::Kind kBeganOrder[4] = {DecoratingPanel::Sprinkles, DecoratingPanel::Fruit,
                                                  DecoratingPanel::Wafer, DecoratingPanel::Syrup};
constexpr DecoratingPanel::Kind kEndedOrder[4] = {DecoratingPanel::Sprinkles, DecoratingPanel::Fruit,
                                                  DecoratingPanel::Syrup, DecoratingPanel::Wafer};

}  // namespace

void DecoratingPanel::build(Scene scene, ButtonGroup& group) {
    s_ = std::move(scene);
    Node& layer = *s_.layer;
    const float o = static_cast<float>(s_.offset);
    panel_ = layer.addChild(Sprite::create(s_.panelImage), 1);
    panel_->setPosition({s_.panelPos.x, s_.panelPos.y + o});
    iconRow_ = layer.addChild(ClippingRect::create({40, o, 1056, 156}), 1);
    for (int k = 0; k < 4; ++k) {
        const Row& row = s_.rows[k];
        Vec2 at{kLayoutStart.x, kLayoutStart.y + o};  // the layout cursor starts again for every row
        float previousWidth = 0;
        for (int i = 0; i <= row.count; ++i) {
            auto* icon = iconRow_->addChild(Sprite::create(
                i == 0 ? std::string("gfx/SceneMenu4Step3/None.png") : numbered(row.iconPattern, i)));
            const float w = icon->contentSize().width;
            if (i > 0)
                at.x += row.halfWidthGaps ? 50 + previousWidth / 2 + w / 2 : 75 + previousWidth / 4 + w / 4;
            icon->setPosition(at);
            icon->setScale(row.scale);
            icon->setRotation(row.rotation);
            previousWidth = w;
            icons_[k].push_back(icon);
        }
    }
    for (int k = 0; k < 4; ++k) {
        const CategoryButton& b = s_.buttons[k];
        buttons_[k] = group.addChild(
            ImageButton::create(b.normal, b.pressed, [this, k](Button*) { open(static_cast<Kind>(k)); }));
        buttons_[k]->setPosition({b.pos.x, b.pos.y + o});
    }
}

void DecoratingPanel::park() {
    panel_->setPosition(panel_->position() - Vec2(0, kPanelDrop));
    for (auto& row : icons_)
        for (auto* icon : row) icon->setPosition(icon->position() - Vec2(0, kPanelDrop));
    for (int k = 0; k < 4; ++k)
        buttons_[k]->setPosition(buttons_[k]->position() - Vec2(s_.buttons[k].slide, 0));
}

void DecoratingPanel::showButton() {
    for (int k = 0; k < 4; ++k) {
        buttons_[k]->runAction(MoveBy::create(s_.buttons[k].slideSeconds, {s_.buttons[k].slide, 0}));
        buttons_[k]->setEnabled(true);
    }
}

void DecoratingPanel::hideButton() {
    for (int k = 0; k < 4; ++k)  // relative: every call shifts them again
        buttons_[k]->runAction(MoveBy::create(s_.buttons[k].slideSeconds, {-s_.buttons[k].slide, 0}));
}

void DecoratingPanel::open(Kind k) {
    if (*s_.freeze) return;
    TarveloAudio::playEffect("sfx/touch");
    buttons_[k]->setEnabled(false);
    show(k);
}

void DecoratingPanel::slideIcons(const std::vector<Sprite*>& icons, float dy) {
    for (auto* icon : icons) icon->runAction(MoveBy::create(0.5, {0, dy}));
}

void DecoratingPanel::show(Kind k) {
    panelOpen_ = true;
    hideButton();
    panel_->runAction(MoveBy::create(0.5, {0, kPanelDrop}));
    for (auto* icon : icons_[k]) icon->setVisible(true);
    slideIcons(icons_[k], kPanelDrop);
}

void DecoratingPanel::hide(Kind k) {
    panelOpen_ = false;
    showButton();
    panel_->runAction(MoveBy::create(0.5, {0, -kPanelDrop}));
    slideIcons(icons_[k], -kPanelDrop);
}

void DecoratingPanel::lowerForFinish() {
    hideButton();
    if (!panelOpen_) return;
    panel_->runAction(MoveBy::create(0.5, {0, -kPanelDrop}));
    for (auto& row : icons_) slideIcons(row, -kPanelDrop);
}

bool DecoratingPanel::isTouches(const Sprite& sprite, Vec2 point) {
    const int px = static_cast<int>(point.x), py = static_cast<int>(point.y);
    const int x = static_cast<int>(sprite.position().x), y = static_cast<int>(sprite.position().y);
    const int hw = static_cast<int>(sprite.contentSize().width) / 2;
    const int hh = static_cast<int>(sprite.contentSize().height) / 2;
    return x - hw < px && px < x + hw && y - hh < py && py < y + hh;
}

bool DecoratingPanel::onTouchBegan(Touch& t) {
    if (*s_.freeze) return false;
    if (panelOpen_) {
        const Vec2 p = iconRow_->convertToNodeSpace(t.location);
        touchStart_ = lastTouch_ = p;
        touchedIcon_ = -1;  // a touch that begins between icons chooses nothing
        for (Kind k : kBeganOrder) {
            const auto& row = icons_[k];
            for (size_t i = 0; i < row.size(); ++i)
                if (isTouches(*row[i], p) && row[i]->isVisible()) {
                    touchedIcon_ = static_cast<int>(i);
                    break;
                }
            if (touchedIcon_ >= 0) break;
        }
        return true;
    }
    if (s_.glassFront->boundingBox().containsPoint(t.location) && sprinkleType_ != -1) {
        auto* sprinkle =
            s_.decorationClip->addChild(Sprite::create(numbered(s_.sprinklePattern, sprinkleType_)));
        sprinkle->setPosition(t.location);
    }
    for (size_t i = 0; i < placed_.size(); ++i)
        if (placed_[i]->boundingBox().containsPoint(t.location) && placed_[i]->name() != "wafer") {
            dragged_ = static_cast<int>(i);
            placed_[i]->setLocalZOrder(2);
            break;
        }
    return true;
}

void DecoratingPanel::onTouchMoved(Touch& t) {
    if (panelOpen_) {
        const Vec2 p = iconRow_->convertToNodeSpace(t.location);
        const float dx = p.x - lastTouch_.x;
        for (auto& row : icons_)  // the rows scroll together
            for (auto* icon : row) icon->setPositionX(icon->position().x + dx);
        lastTouch_ = p;
        return;
    }
    if (dragged_ >= 0) placed_[dragged_]->setPosition(t.location);
}

void DecoratingPanel::onTouchEnded(Touch& t) {
    if (panelOpen_) {
        const Vec2 p = iconRow_->convertToNodeSpace(t.location);
        if (std::abs(p.x - touchStart_.x) < 10 && std::abs(p.y - touchStart_.y) < 10) {
            for (Kind k : kEndedOrder) {
                const auto& row = icons_[k];
                int hit = -1;
                for (size_t i = 0; i < row.size() && hit < 0; ++i)
                    if (isTouches(*row[i], p)) hit = static_cast<int>(i);
                if (hit >= 0 && hit == touchedIcon_) {
                    TarveloAudio::playEffect("sfx/touch2");
                    apply(k, hit);
                    hide(k);
                    break;
                }
            }
        }
        snapRows();
        return;
    }
    if (dragged_ < 0) return;
    Sprite* piece = placed_[dragged_].get();
    if (piece->boundingBox().intersectsRect(s_.drink->boundingBox()))
        piece->setLocalZOrder(0);
    else
        piece->setPosition(s_.glassFront->position());
    dragged_ = -1;
}

void DecoratingPanel::apply(Kind k, int index) {
    const auto popIn = [] { return easeElasticOut(ScaleTo::create(0.75, 1.0f)); };
    switch (k) {
        case Sprinkles:
            if (index >= 1) sprinkleType_ = index;
            break;
        case Fruit: {
            if (index < 1) break;
            sprinkleType_ = -1;
            auto piece = Sprite::create(numbered(s_.fruitPattern, index));
            piece->setPosition(s_.glassFront->position() + Vec2(100, 30));
            piece->setScale(0);
            piece->runAction(popIn());
            placed_.push_back(piece);
            s_.decorationClip->addChild(piece);
            break;
        }
        case Syrup:
            s_.syrup->setVisible(false);
            if (index >= 1) {
                s_.syrup->setVisible(true);
                s_.syrup->initWithFile(numbered(s_.syrupPattern, index));
            }
            break;
        case Wafer: {
            if (index < 1) break;
            sprinkleType_ = -1;
            for (auto& p : placed_)
                if (p->name() == "wafer") {  // only one wafer: the new choice replaces its picture
                    p->initWithFile(numbered(s_.waferPattern, index));
                    p->setAnchorPoint({0.5f, 0});
                    p->setScale(0);
                    p->runAction(popIn());
                    return;
                }
            auto wafer = Sprite::create(numbered(s_.waferPattern, index));
            wafer->setPosition(s_.waferSpot->position() + Vec2(0, 20));
            wafer->setAnchorPoint({0.5f, 0});
            wafer->setScaleX(1);
            wafer->setScaleY(0);
            wafer->runAction(popIn());
            wafer->setName("wafer");
            const Size ws = wafer->contentSize();
            wafer->addChild(Sprite::create(s_.waferFilling))
                ->setPosition({ws.width / 2 - 30, ws.height / 2 - 70});
            placed_.push_back(wafer);
            s_.layer->addChild(wafer, 0);
            break;
        }
    }
}

void DecoratingPanel::snapRows() {
    for (int k = 0; k < 4; ++k) {
        const Row& row = s_.rows[k];
        if (row.snapRight <= 0) continue;
        const auto& icons = icons_[k];
        float dx = 0;
        if (icons.front()->position().x > kSnapLeft)
            dx = kSnapLeft - icons.front()->position().x;
        else if (icons.back()->position().x < row.snapRight)
            dx = row.snapRight - icons.back()->position().x;
        if (dx != 0)
            for (auto* icon : icons) icon->runAction(MoveBy::create(0.2, {dx, 0}));
    }
}
