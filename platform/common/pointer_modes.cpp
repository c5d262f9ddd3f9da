/*
 * Folds mouse, finger and key input into one stream of Down, Move and Up touches. owner_ says
 * which source holds the touch: a Down is queued only when it is None, and only that source's
 * input then adds a Move or an Up. Results wait in out_ until take() empties it, so the host calls
 * take() after handing in input and after frameRan().
 */
#include "platform/common/pointer_modes.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;

PointerModes::PointerModes(const Config& c, unsigned long touchesLostSoFar)
    : config_(c),
      keys_{std::floor(c.visible.width / 2), std::floor(c.visible.height / 2)},
      lostSeen_(touchesLostSoFar) {}

void PointerModes::down(Owner o, Vec2 p) {
    owner_ = o;
    emit(PointerTouch::Down, p);
}

void PointerModes::mousePress(Vec2 p, bool onFrame) {
    // Tested before onFrame, so a drop on a bar still lifts the touch; otherwise the carried thing
    // could not be let go there.
    if (config_.stickyDrag && owner_ == Owner::Mouse) {
        owner_ = Owner::None;  // the second click drops
        emit(PointerTouch::Up, p);
        return;
    }
    if (owner_ == Owner::None && onFrame) down(Owner::Mouse, p);
}

void PointerModes::mouseRelease(Vec2 p) {
    if (config_.stickyDrag || owner_ != Owner::Mouse) return;
    owner_ = Owner::None;
    emit(PointerTouch::Up, p);
}

void PointerModes::mouseMotion(Vec2 p) {
    if (owner_ == Owner::Mouse) emit(PointerTouch::Move, p);
}

void PointerModes::fingerDown(int64_t finger, Vec2 p, bool onFrame) {
    if (owner_ != Owner::None || !onFrame) return;
    finger_ = finger;
    down(Owner::Finger, p);
}

void PointerModes::fingerMotion(int64_t finger, Vec2 p) {
    if (owner_ == Owner::Finger && finger == finger_) emit(PointerTouch::Move, p);
}

void PointerModes::fingerUp(int64_t finger, Vec2 p) {
    if (owner_ != Owner::Finger || finger != finger_) return;
    owner_ = Owner::None;
    emit(PointerTouch::Up, p);
}

bool PointerModes::keyPressed(Key k, bool shift, bool repeat) {
    if (!config_.keyboard) return false;
    const float step = shift ? kFineStep : kStep;
    Vec2 to = keys_;
    switch (k) {
        case Key::Left:
            to.x -= step;
            break;
        case Key::Right:
            to.x += step;
            break;
        case Key::Up:
            to.y += step;
            break;
        case Key::Down:
            to.y -= step;
            break;
        case Key::Space:
        case Key::Enter:
            if (repeat) return false;
            if (owner_ == Owner::Keys) {  // either lifts the keyboard's touch
                owner_ = Owner::None;
                // A Space or a second Enter before the next frame ends the tap here, so frameRan()
                // must not send another Up.
                tapPending_ = false;
                emit(PointerTouch::Up, keys_);
            } else if (owner_ == Owner::None) {
                down(Owner::Keys, keys_);
                tapPending_ = k == Key::Enter;
            }
            return true;
    }
    // From x = 568, 35 left steps of 16 reach 8 and the next is cut to 0; a further press is still
    // taken as handled but queues no Move.
    to.x = std::clamp(to.x, 0.f, config_.visible.width);
    to.y = std::clamp(to.y, 0.f, config_.visible.height);
    if (to == keys_) return true;
    keys_ = to;
    if (owner_ == Owner::Keys) emit(PointerTouch::Move, keys_);
    return true;
}

void PointerModes::frameRan(unsigned long touchesLost) {
    // Checked before the pending tap: touchLost() clears tapPending_, so no Up follows for a touch
    // the engine has already dropped.
    if (touchesLost != lostSeen_) {
        lostSeen_ = touchesLost;
        touchLost();
    }
    if (!tapPending_) return;
    tapPending_ = false;
    owner_ = Owner::None;
    emit(PointerTouch::Up, keys_);
}

void PointerModes::touchLost() {
    owner_ = Owner::None;
    tapPending_ = false;
}

std::vector<PointerTouch> PointerModes::take() {
    std::vector<PointerTouch> out;
    out.swap(out_);
    return out;
}

std::optional<Vec2> PointerModes::keyboardPointer() const {
    if (!config_.keyboard) return std::nullopt;
    return keys_;
}
