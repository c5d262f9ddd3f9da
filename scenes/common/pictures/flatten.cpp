#include "scenes/common/pictures/flatten.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render_target.h"
#include "engine/sprite.h"
#include "engine/texture.h"

using namespace engine;

namespace {

bool onlyMoved(const Node& n) {
    const Vec2 o = n.convertToWorldSpace({0, 0});
    const Vec2 ex = n.convertToWorldSpace({1, 0}) - o, ey = n.convertToWorldSpace({0, 1}) - o;
    constexpr float e = 1e-4f;
    return std::abs(ex.x - 1) < e && std::abs(ex.y) < e && std::abs(ey.x) < e && std::abs(ey.y - 1) < e;
}

}  // namespace

bool flattenChildren(Node& holder, const Node& space) {
    if (!RenderTarget::renderer() || !holder.isVisible() || holder.children().empty() || !onlyMoved(space))
        return false;
    if (std::abs(holder.scaleX() - 1) > 1e-4f || std::abs(holder.scaleY() - 1) > 1e-4f ||
        holder.rotation() != 0)
        return false;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const auto& c : holder.children()) {
        const Rect b = c->boundingBox();
        x0 = std::min(x0, b.minX()), y0 = std::min(y0, b.minY());
        x1 = std::max(x1, b.maxX()), y1 = std::max(y1, b.maxY());
    }
    if (x1 <= x0 || y1 <= y0) return false;
    // Where a point of the holder lands on screen: `base` + the point. The box on screen in whole
    // pixels, an even number each way, so that the picture's centre falls on a pixel corner.
    const Vec2 at = holder.position(), base = space.convertToWorldSpace(at);
    const float left = std::floor(base.x + x0), bottom = std::floor(base.y + y0);
    int w = static_cast<int>(std::ceil(base.x + x1) - left),
        h = static_cast<int>(std::ceil(base.y + y1) - bottom);
    w += w % 2;
    h += h % 2;
    // Drawn with the holder moved for a moment so that the box's corner lands on the picture's.
    const Vec2 drawnFrom = holder.parent() ? holder.parent()->convertToWorldSpace({0, 0}) : Vec2{};
    std::vector<uint32_t> pixels;
    holder.setPosition(base - Vec2(left, bottom) - drawnFrom);
    const bool drawn = RenderTarget::drawTree(holder, w, h, pixels);
    holder.setPosition(at);
    if (!drawn) return false;
    auto picture = Sprite::createWithTexture(Texture::create(w, h, std::move(pixels)));
    picture->setPosition(Vec2(left + w / 2.0f, bottom + h / 2.0f) - base);
    holder.removeAllChildren();
    holder.addChild(std::move(picture));
    return true;
}
