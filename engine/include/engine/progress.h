#pragma once
// A progress display that reveals part of a sprite's picture.

#include "engine/node.h"
#include "engine/sprite.h"

namespace engine {

enum class ProgressType { Bar, Radial };

class ProgressDisplay : public Node {
public:
    /// Takes the sprite's picture and size. Starts at 0 %. Bar defaults: midpoint (0, 0) and
    /// change rate (1, 0), which reveal the left part; radial grows clockwise from 12 o'clock.
    static Ref<ProgressDisplay> create(Ref<Sprite> sprite, ProgressType type = ProgressType::Bar);
    void setPercentage(float p);  ///< clamped to 0..100
    float percentage() const { return percentage_; }
    void setMidpoint(Vec2 m) { midpoint_ = m; }
    Vec2 midpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 r) { rate_ = r; }
    Vec2 barChangeRate() const { return rate_; }
    ProgressType type() const { return type_; }
    Sprite* sprite() const { return sprite_.get(); }
    /// For a bar: the revealed part of the picture, in the display's own space.
    Rect revealedRect() const;

protected:
    ProgressDisplay(Ref<Sprite> s, ProgressType t);

private:
    Ref<Sprite> sprite_;
    ProgressType type_;
    float percentage_ = 0;
    Vec2 midpoint_{0, 0}, rate_{1, 0};
};

}  // namespace engine
