#include "scenes/common/gestures/hint_hand.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/director.h"

using namespace engine;
using namespace hint;

namespace {

bool gEnabled = true;

// One showing of each gesture, in seconds; it repeats until a touch.
constexpr double kFadeIn = 0.25;
constexpr double kGlidePress = 0.4, kGlideArrive = 1.5, kGlideLift = 1.9, kGlideCycle = 2.4;
constexpr double kTapDown = 0.45, kTapUp = 0.6, kTapCycle = 1.3;
constexpr double kRubStroke = 0.7, kRubCycle = 2.8;
constexpr float kPressed = 0.85f;  // the hand's scale while its finger is down

double smooth(double u) {
    u = std::clamp(u, 0.0, 1.0);
    return u * u * (3 - 2 * u);
}

Vec2 lerp(Vec2 a, Vec2 b, double u) {
    return {static_cast<float>(a.x + (b.x - a.x) * u), static_cast<float>(a.y + (b.y - a.y) * u)};
}

double cycleOf(const Gesture& g) {
    if (std::holds_alternative<Glide>(g)) return kGlideCycle;
    if (std::holds_alternative<Tap>(g)) return kTapCycle;
    return kRubCycle;
}

}  // namespace

bool hint::onStage(const Node& n) {
    const Director& d = Director::instance();
    const Vec2 p = n.position(), o = d.visibleOrigin();
    const Size s = d.visibleSize();
    return n.isVisible() && p.x > o.x && p.x < o.x + s.width && p.y > o.y && p.y < o.y + s.height;
}

Rect hint::around(Vec2 tool, const Rect& area, float fraction) {
    const Size s{area.size.width * fraction, area.size.height * fraction};
    const float x = std::clamp(tool.x - s.width / 2, area.minX(), area.maxX() - s.width);
    const float y = std::clamp(tool.y - s.height / 2, area.minY(), area.maxY() - s.height);
    return {x, y, s.width, s.height};
}

bool hint::ready(const Node& n) {
    return onStage(n) && n.numberOfRunningActions() == 0;
}

void HintHand::setEnabled(bool on) {
    gEnabled = on;
}

void HintHand::attach(Layer& layer, StepFrame& frame, Next next) {
    if (!gEnabled) return;
    frame_ = &frame;
    next_ = std::move(next);
    sprite_ = layer.addChild(Sprite::create(kPicture), kLevel);
    // The fingertip is the point shown: the top middle of the pointing finger.
    sprite_->setAnchorPoint({0.5f, 0.95f});
    sprite_->setVisible(false);
    // Hears every touch's beginning before the step does and lets it through.
    Director::instance().input().addTouchListener(sprite_, {.began =
                                                                [this](Touch&) {
                                                                    hide();
                                                                    return false;
                                                                },
                                                            .swallow = false});
    sprite_->schedule(
        "hint", [this](float dt) { tick(dt); }, 0);
    frame.onQuestion = [this] { hide(); };
}

void HintHand::hide() {
    idle_ = 0;
    shown_ = std::monostate{};
    if (sprite_) sprite_->setVisible(false);
}

bool HintHand::showing() const {
    return sprite_ && sprite_->isVisible();
}

Vec2 HintHand::centre(const Node& n, const Node& layer) {
    const Size s = n.contentSize();
    return layer.convertToNodeSpace(n.convertToWorldSpace({s.width / 2, s.height / 2}));
}

void HintHand::tick(float dt) {
    // Frozen (an opening, a pour, the leave question, the closing, the finish) or a finger still
    // down (a thing held still): not idle.
    if (frame_->frozen() || Director::instance().input().touchHeld()) {
        hide();
        return;
    }
    if (std::holds_alternative<std::monostate>(shown_)) {
        idle_ += dt;
        if (idle_ + 1e-6 < kIdleSeconds) return;
        shown_ = next_();
        if (std::holds_alternative<std::monostate>(shown_)) {
            idle_ = 0;  // nothing to show now: ask again after another spell
            return;
        }
        cycle_ = 0;
        sprite_->setVisible(true);
    } else {
        cycle_ += dt;
    }
    pose(std::fmod(cycle_, cycleOf(shown_)));
}

void HintHand::pose(double t) {
    const double fade = std::min(1.0, t / kFadeIn);
    double opacity = fade;
    float scale = 1;
    Vec2 at;
    if (const auto* g = std::get_if<Glide>(&shown_)) {
        const double u = smooth((t - kGlidePress) / (kGlideArrive - kGlidePress));
        at = lerp(g->from, g->to, u);
        if (t >= kGlidePress - 0.15 && t < kGlideLift) scale = kPressed;
        if (t > kGlideLift) opacity = 1 - std::min(1.0, (t - kGlideLift) / (kGlideCycle - kGlideLift));
    } else if (const auto* p = std::get_if<Tap>(&shown_)) {
        at = p->at;
        if (t >= kTapDown && t < kTapUp) scale = kPressed;
    } else if (const auto* r = std::get_if<Rub>(&shown_)) {
        // From the middle, strokes left and right creeping up and down the area, the finger
        // kept down.
        const double across = std::sin(std::numbers::pi * 2 * t / (2 * kRubStroke));
        const double down = std::sin(std::numbers::pi * 2 * t / kRubCycle);
        at = {static_cast<float>(r->area.midX() + 0.4 * r->area.size.width * across),
              static_cast<float>(r->area.midY() + 0.35 * r->area.size.height * down)};
        scale = kPressed;
    }
    sprite_->setPosition(at);
    sprite_->setScale(scale);
    sprite_->setOpacity(static_cast<uint8_t>(std::lround(255 * std::clamp(opacity, 0.0, 1.0))));
}
