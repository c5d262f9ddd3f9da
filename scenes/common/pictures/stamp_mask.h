#pragma once
// A picture that a gesture paints in or wipes away: a clipping group whose stencil is an empty
// holder; each stroke adds a stamp (a copy of a named picture at a scale, offset from the
// finger) to the holder. A normal mask shows its content only where stamps lie (butter brushed
// on, rice spread); an inverted one hides it there (thick meat beaten flat). At the end the
// content is shown whole by inverting the mask and hiding the holder.
// A scene owns one, adds the content to group() and calls stamp() from its touch handler.

#include <string>

#include "engine/clipping.h"
#include "engine/sprite.h"

class StampMask {
public:
    /// The alpha above which a stamp's pixel counts (the butter mask counts every pixel: 0).
    static constexpr float kThreshold = 0.05f;

    struct Stamp {
        std::string file;  ///< the picture each stroke copies
        float scale = 1;
        engine::Vec2 offset;  ///< from the touch point to the stamp's centre
    };
    struct Look {
        Stamp stamp;
        bool inverted = false;  ///< hides its content where stamps lie
        float threshold = kThreshold;
    };

    /// Adds the group, with its empty holder at the origin, to `parent` at z `z`.
    void attach(engine::Node& parent, const Look& look, int z = 0);

    /// Stamps kept as pictures of their own; beyond this many, the next stroke first draws them
    /// all into one picture, so that a long rub costs the same to draw as a short one. The
    /// stencil counts the same pixels either way (its alpha is judged after compositing).
    static constexpr int kLooseStamps = 32;

    /// Adds one stamp for a touch at `touch` (parent coordinates, as the touch arrives). The
    /// sprite returned stays valid until the next stroke.
    engine::Sprite* stamp(engine::Vec2 touch);
    /// Later stamps copy `file` (the grill's meat changes its picture half-way).
    void setStampFile(std::string file) { look_.stamp.file = std::move(file); }

    /// Shows the content wherever the holder has nothing, stamps or not.
    void invert() { group_->setInverted(true); }
    /// Shows the content whole, whatever was stamped: inverted, with the holder hidden.
    void showWhole();

    engine::ClippingGroup* group() const { return group_; }
    engine::Node* holder() const { return holder_; }
    /// Every stamp made, drawn into one picture or not.
    int stampCount() const { return stamps_; }

private:
    /// Draws the holder's pictures into one (flatten.h); otherwise leaves them as they are.
    void bake();

    Look look_;
    int stamps_ = 0;
    engine::ClippingGroup* group_ = nullptr;
    engine::Node* holder_ = nullptr;
};
