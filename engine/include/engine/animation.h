#pragma once
// Frame animations: a list of sheet cells shown one after another on a sprite.

#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/geometry.h"
#include "engine/texture.h"

namespace engine {

/// Equal cells laid out on a sheet in rows from its top-left corner, left to right, then the
/// next row down. Cell i of the grid is cell (first + i) of the sheet.
struct SheetGrid {
    Size cell;        ///< pixels
    int columns = 1;  ///< cells in one row of the sheet
    int count = 1;    ///< cells taken, in order
    int first = 0;    ///< sheet cells skipped before the first one taken
    /// Cell i of the grid, in pixels from the sheet's top-left corner.
    Rect at(int i) const;
};

/// Shared frame data; many Animate actions may run one Animation at once.
class Animation : public RefCounted {
public:
    struct Frame {
        Ref<Texture> texture;
        Rect cell;  ///< pixels from the image's top-left
    };
    static Ref<Animation> create(double delayPerFrame, int loops = 1);
    /// The grid's cells of one sheet, in order; a missing sheet gives no frames.
    static Ref<Animation> fromSheet(const std::string& file, const SheetGrid& grid, double delayPerFrame,
                                    int loops = 1);
    /// Adds a cell of a sheet file; a missing file adds nothing.
    void addCell(const std::string& file, Rect cell);
    /// Adds the grid's cells of a sheet file, in order; a missing file adds nothing.
    void addGrid(const std::string& file, const SheetGrid& grid);
    /// Adds a whole image file as a frame.
    void addFile(const std::string& file);
    void addFrame(Frame f) { frames_.push_back(std::move(f)); }
    const std::vector<Frame>& frames() const { return frames_; }
    double delayPerFrame() const { return delay_; }
    int loops() const { return loops_; }

private:
    Animation(double delay, int loops) : delay_(delay), loops_(loops) {}
    std::vector<Frame> frames_;
    double delay_;
    int loops_;
};

/// Shows the animation's frames on a sprite: frames × delay × loops seconds; the first frame
/// at the start, the last one stays at the end; a stop leaves the current frame.
class Animate : public ActionInterval {
public:
    static Ref<Animate> create(Ref<Animation> animation);
    Ref<Action> clone() const override { return create(animation_); }
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    explicit Animate(Ref<Animation> a);
    Ref<Animation> animation_;
    int shown_ = -1;
};

}  // namespace engine
