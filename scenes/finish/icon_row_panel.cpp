/*
 * Lays out rows of icons in a clipped strip over a panel picture and moves them in two independent
 * ways: up and down with the panel, and sideways under a drag. Most vertical moves are relative,
 * so callers must pair them: park or lower first, then raise. Sideways, scroll shifts the rows
 * without limit and snapRows afterwards brings each one back into its own range.
 */
#include "scenes/finish/icon_row_panel.h"

#include <algorithm>

#include "engine/actions.h"
#include "engine/easing.h"
#include "scenes/common/gestures/drag.h"
#include "scenes/common/frame/file_names.h"
#include "scenes/common/frame/placement.h"

using namespace engine;

namespace {
constexpr Vec2 kLayoutStart{90, 60};
constexpr Rect kStrip{40, 0, 1056, 156};  // design; placed through the vertical offset
}  // namespace

void IconRowPanel::build(Node& layer, int offset, const std::string& panelImage, Vec2 panelPos,
                         std::vector<IconRow> rows) {
    rows_ = std::move(rows);
    panel_ = layer.addChild(Sprite::create(panelImage), 1);
    panel_->setPosition(designPoint(panelPos, offset));
    strip_ = layer.addChild(ClippingRect::create({designPoint(kStrip.origin, offset), kStrip.size}), 1);
    icons_.assign(rows_.size(), {});
    for (size_t r = 0; r < rows_.size(); ++r) {
        const IconRow& row = rows_[r];
        Vec2 at = designPoint(kLayoutStart, offset);  // the layout cursor starts again for every row
        float previousWidth = 0;
        for (int i = 0; i < row.icons(); ++i) {
            const int n = row.number(i);
            auto* icon =
                strip_->addChild(Sprite::create(n == 0 ? std::string(kNoneIcon) : numbered(row.pattern, n)));
            const float w = icon->contentSize().width;
            // Spacing uses the picture widths before row.scale. With widths 100 and 80, the second
            // icon stands at 90 + 50 + 50 + 40 = 230, or with quarterGaps at 90 + 75 + 25 + 20 =
            // 210.
            if (i > 0)
                at.x += row.quarterGaps ? 75 + previousWidth / 4 + w / 4 : 50 + previousWidth / 2 + w / 2;
            icon->setPosition(at);
            icon->setScale(row.scale);
            icon->setRotation(row.rotation);
            previousWidth = w;
            icons_[r].push_back(icon);
        }
    }
}

void IconRowPanel::park() {
    // Relative to the present place: a second call without a raise between would leave everything
    // 600 down.
    panel_->setPosition(panel_->position() - Vec2(0, kDrop));
    for (auto& row : icons_)
        for (auto* icon : row) icon->setPosition(icon->position() - Vec2(0, kDrop));
}

void IconRowPanel::slide(const std::vector<Sprite*>& icons, float dy, double seconds, bool backOut) {
    auto move = [&]() -> Ref<Action> {
        Ref<Action> m = MoveBy::create(seconds, {0, dy});
        return backOut ? Ref<Action>(easeBackOut(m)) : m;
    };
    for (auto* icon : icons) icon->runAction(move());
}

void IconRowPanel::raise(int row, double seconds, bool backOut) {
    slide({panel_}, kDrop, seconds, backOut);
    for (auto* icon : icons_[row]) icon->setVisible(true);
    slide(icons_[row], kDrop, seconds, backOut);
}

void IconRowPanel::lower(int row, double seconds) {
    slide({panel_}, -kDrop, seconds, false);
    slide(icons_[row], -kDrop, seconds, false);
}

void IconRowPanel::lowerAll(double seconds, bool backOut) {
    slide({panel_}, -kDrop, seconds, backOut);
    // Rows that were already down are shifted too, and end a further 300 below.
    for (auto& row : icons_) {
        for (auto* icon : row) icon->setVisible(true);
        slide(row, -kDrop, seconds, backOut);
    }
}

void IconRowPanel::moveTo(float panelY, float iconY, double seconds, bool backOut) {
    auto move = [&](Sprite* s, float y) {
        // A relative slide still running would go on shifting the sprite away from the absolute
        // target. This also cuts short a sideways snap, leaving the icon at the x it had reached.
        s->stopAllActions();
        Ref<Action> m = MoveTo::create(seconds, {s->position().x, y});
        s->runAction(backOut ? Ref<Action>(easeBackOut(m)) : m);
    };
    move(panel_, panelY);
    for (auto& row : icons_)
        for (auto* icon : row) move(icon, iconY);
}

bool IconRowPanel::isMoving() const {
    // Looks at the panel picture alone, so the icons' sideways snap does not count as moving.
    return panel_->numberOfRunningActions() > 0;
}

void IconRowPanel::scroll(float dx) {
    for (auto& row : icons_)  // the rows scroll together
        for (auto* icon : row) icon->setPositionX(icon->position().x + dx);
}

void IconRowPanel::snapRows() {
    for (size_t r = 0; r < rows_.size(); ++r) {
        const auto& icons = icons_[r];
        if (icons.empty()) continue;
        const float first = icons.front()->position().x, last = icons.back()->position().x;
        float dx = 0;
        // With snapRight 1040, a row from -200 to 900 moves by min(140, 290) = 140, which brings
        // its last icon to 1040. A short row from 50 to 400 moves by min(640, 40) = 40, so its
        // first icon stops at 90.
        if (first > kSnapLeft)
            dx = kSnapLeft - first;
        else if (last < rows_[r].snapRight)
            dx = std::min(rows_[r].snapRight - last, kSnapLeft - first);
        if (dx != 0)
            for (auto* icon : icons) icon->runAction(MoveBy::create(0.2, {dx, 0}));
    }
}

int IconRowPanel::iconAt(int row, Vec2 point, bool visibleOnly) const {
    const auto& icons = icons_[row];
    // Where icons overlap, the lowest index wins.
    for (size_t i = 0; i < icons.size(); ++i)
        if (isTouches(*icons[i], point) && (!visibleOnly || icons[i]->isVisible()))
            return static_cast<int>(i);
    return -1;
}

Vec2 IconRowPanel::toStrip(Vec2 world) const {
    return strip_->convertToNodeSpace(world);
}
