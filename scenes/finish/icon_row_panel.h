#pragma once
// A panel at the bottom of the screen with one to four rows of icons in a clipped strip. One row
// is up at a time (or the only row stays up); a horizontal drag scrolls every row together; a
// touch that moves less than 10 in x and in y is a tap on the icon it began on; on release every
// row is snapped back into range. Knows nothing of what a choice does: see DecoratingPanel.

#include <string>
#include <vector>

#include "engine/clipping.h"
#include "engine/sprite.h"

/// One row of choices. Icon 0 is "None" unless `none` is false; the pictures are numbered from 1.
struct IconRow {
    std::string pattern;  ///< "%d" is the picture's number
    int count = 0;        ///< pictures besides "None"
    bool none = true;
    float scale = 1, rotation = 0;
    bool quarterGaps = false;  ///< 75 + quarter widths between icons; default 50 + half widths
    float snapRight = 1040;    ///< the last icon is not left of this x after a release

    int icons() const { return count + (none ? 1 : 0); }
    /// The picture number of icon i (0 for "None").
    int number(int i) const { return none ? i : i + 1; }
};

class IconRowPanel {
public:
    static constexpr const char* kNoneIcon = "gfx/SceneMenu4Step3/None.png";
    static constexpr float kDrop = 300;  ///< how far a lowered row and the panel sit below
    static constexpr float kSnapLeft = 90;

    /// Adds the panel picture (z 1, design position plus the offset) and the clipped strip
    /// (z 1: (40, offset) to (1096, offset + 156)) with every row laid out from (90, 60 + offset).
    void build(engine::Node& layer, int offset, const std::string& panelImage, engine::Vec2 panelPos,
               std::vector<IconRow> rows);
    /// The panel and every icon 300 down at once.
    void park();
    /// The panel and the icons of `row` slide up (or down) by 300; `backOut` eases them.
    void raise(int row, double seconds, bool backOut = false);
    void lower(int row, double seconds);
    /// The panel and every icon of every row down by 300 (the finish).
    void lowerAll(double seconds, bool backOut = false);
    /// The panel and every icon to an absolute height (offset included), their moves stopped;
    /// `backOut` eases them.
    void moveTo(float panelY, float iconY, double seconds, bool backOut = false);
    /// True while the panel slides.
    bool isMoving() const;

    void scroll(float dx);
    /// Every row: icon 0 not right of 90 and the last icon not left of its row's snapRight
    /// (a row shorter than that keeps icon 0 at 90); moves of 0.2 s.
    void snapRows();

    /// The icon of `row` under `point` (strip space; visible icons only when asked), or −1.
    int iconAt(int row, engine::Vec2 point, bool visibleOnly) const;
    engine::Vec2 toStrip(engine::Vec2 world) const;

    engine::Sprite* panel() const { return panel_; }
    engine::ClippingRect* strip() const { return strip_; }
    const std::vector<engine::Sprite*>& icons(int row) const { return icons_[row]; }
    const IconRow& row(int r) const { return rows_[r]; }
    int rowCount() const { return static_cast<int>(rows_.size()); }

private:
    void slide(const std::vector<engine::Sprite*>& icons, float dy, double seconds, bool backOut);

    std::vector<IconRow> rows_;
    engine::Sprite* panel_ = nullptr;
    engine::ClippingRect* strip_ = nullptr;
    std::vector<std::vector<engine::Sprite*>> icons_;
};
