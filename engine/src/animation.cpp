/*
 * Builds lists of texture cells and plays them on a sprite. The add methods fill an Animation from
 * a sheet grid, a single cell or a whole picture, and Animate turns its progress from 0 to 1 into
 * an index in that list. Animate's length is worked out once, at construction, so frames added to
 * the Animation afterwards do not lengthen it.
 */
#include "engine/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/sprite.h"

namespace engine {

Rect SheetGrid::at(int i) const {
    // With columns 4, first 2 and i 3, k is 5, which is column 1 of row 1.
    const int k = first + i;
    // A column count of 0 would divide by zero below, so it counts as 1.
    const int across = std::max(columns, 1);
    return Rect(static_cast<float>(k % across) * cell.width, static_cast<float>(k / across) * cell.height,
                cell.width, cell.height);
}

Ref<Animation> Animation::create(double delayPerFrame, int loops) {
    return Ref<Animation>(new Animation(delayPerFrame, std::max(loops, 1)));
}

Ref<Animation> Animation::fromSheet(const std::string& file, const SheetGrid& grid, double delayPerFrame,
                                    int loops) {
    auto a = create(delayPerFrame, loops);
    a->addGrid(file, grid);
    return a;
}

void Animation::addCell(const std::string& file, Rect cell) {
    // A texture that does not load adds no frame, which also shortens the animation.
    if (auto tex = TextureCache::instance().get(file)) frames_.push_back({tex, cell});
}

void Animation::addGrid(const std::string& file, const SheetGrid& grid) {
    auto tex = TextureCache::instance().get(file);
    if (!tex) return;
    for (int i = 0; i < grid.count; ++i) frames_.push_back({tex, grid.at(i)});
}

void Animation::addFile(const std::string& file) {
    if (auto tex = TextureCache::instance().get(file))
        frames_.push_back(
            {tex, Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height()))});
}

Ref<Animate> Animate::create(Ref<Animation> animation) {
    return Ref<Animate>(new Animate(std::move(animation)));
}

Animate::Animate(Ref<Animation> a)
    : ActionInterval(a->frames().size() * a->delayPerFrame() * a->loops()), animation_(std::move(a)) {}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No index equals -1, so the first update sets a frame even if it is frame 0.
    shown_ = -1;
}

void Animate::update(double t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->frames();
    if (!sprite || frames.empty()) return;
    // Frame i of each loop shows for t in [i/N, (i+1)/N) of that loop; the last stays at the end.
    const long total = static_cast<long>(frames.size()) * animation_->loops();
    // The small addition keeps a product such as 0.9999999999 from rounding down to the frame
    // before.
    long k = static_cast<long>(std::floor(std::clamp(t, 0.0, 1.0) * total + 1e-9));
    // At t = 1, k equals total and the modulo would wrap round to frame 0.
    k = std::min(k, total - 1);
    const int index = static_cast<int>(k % static_cast<long>(frames.size()));
    if (index == shown_) return;
    shown_ = index;
    sprite->setFrame(frames[index].texture, frames[index].cell);
}

}  // namespace engine
