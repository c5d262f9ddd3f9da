/*
 * Collects drawings of node trees in one premultiplied pixel buffer and writes it out as a PNG, at
 * once or through the director's background saves. A picture starts with beginWithClear(), visit()
 * then lays a tree over what is there, and a save encodes the result. The renderer, the save
 * observer and the unsaved PNGs are shared by all targets. With a renderer installed, a background
 * save takes the pixels away, so the target must be begun again before it can draw.
 */
#include "engine/render_target.h"

#include <cstdio>
#include <map>
#include <memory>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/host/frame_renderer.h"
#include "engine/host/image_file.h"

namespace engine {

namespace {
FrameRenderer* gRenderer = nullptr;
std::function<void(const std::string&)> gSaved;
// Main thread only: the PNG of the last background save that could not be written, by path.
std::map<std::string, std::shared_ptr<const std::vector<uint8_t>>> gUnsaved;
}  // namespace

std::shared_ptr<const std::vector<uint8_t>> RenderTarget::unsavedPicture(const std::string& path) {
    auto it = gUnsaved.find(path);
    return it == gUnsaved.end() ? nullptr : it->second;
}

void RenderTarget::setSaveObserver(std::function<void(const std::string&)> fn) {
    gSaved = std::move(fn);
}

void RenderTarget::setRenderer(FrameRenderer* r) {
    gRenderer = r;
}
FrameRenderer* RenderTarget::renderer() {
    return gRenderer;
}
bool RenderTarget::drawTree(Node& root, int width, int height, std::vector<uint32_t>& pixels) {
    return gRenderer && gRenderer->renderTree(root, width, height, pixels, {0, 0});
}

Ref<RenderTarget> RenderTarget::create(int width, int height) {
    return Ref<RenderTarget>(new RenderTarget(width > 0 ? width : 0, height > 0 ? height : 0));
}

void RenderTarget::beginWithClear() {
    // Transparent until the first tree is drawn, which then is the picture as it stands.
    pixels_.clear();
    started_ = true;
    drawn_ = false;
}

void RenderTarget::visit(Node& node) {
    if (!gRenderer || !started_ || w_ == 0 || h_ == 0) return;
    std::vector<uint32_t> layer;
    // The anchor is a fraction of the size: a 40x20 target at (100, 50) with anchor (0.5, 0.5) has
    // its corner at (80, 40).
    const Vec2 corner =
        position() - Vec2(anchorPoint().x * static_cast<float>(w_), anchorPoint().y * static_cast<float>(h_));
    // The size test keeps the blend loop below in bounds, since it indexes the layer by the
    // picture's length.
    if (!gRenderer->renderTree(node, w_, h_, layer, corner) || layer.size() != static_cast<size_t>(w_) * h_)
        return;
    if (!drawn_) {  // over transparent: the tree's own pixels, exactly
        pixels_ = std::move(layer);
        drawn_ = true;
        return;
    }
    // Later trees draw over earlier ones (premultiplied "over").
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const uint32_t s = layer[i], d = pixels_[i];
        // The share of the old pixel that shows through. With a source of 128 at alpha 128 over
        // 255, inv is 127 and the old channel gives (255 * 127 + 127) / 255 = 127, so the sum is
        // 255 and nothing carries into the next channel.
        const uint32_t inv = 255 - (s >> 24);
        auto ch = [&](int shift) {
            return ((s >> shift) & 0xFF) + ((((d >> shift) & 0xFF) * inv + 127) / 255);
        };
        pixels_[i] = (ch(24) << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
    }
    drawn_ = true;
}

void RenderTarget::end() {}

// A begun but undrawn picture holds no pixels, so a save needs the buffer filled to match the
// width and height.
void RenderTarget::clearIfUndrawn() {
    if (started_ && !drawn_) pixels_.assign(static_cast<size_t>(w_) * h_, 0);
}

bool RenderTarget::saveToFile(const std::string& path) {
    if (!gRenderer) {
        std::fprintf(stderr, "velmira: cannot save \"%s\": no renderer is installed\n", path.c_str());
        return false;
    }
    clearIfUndrawn();
    DecodedImage img{w_, h_, pixels_};
    std::vector<uint8_t> png;
    std::string error;
    if (!encodePng(img, png, error) || !writeFileAtomically(path, png, error)) {
        std::fprintf(stderr, "velmira: cannot save \"%s\": %s\n", path.c_str(), error.c_str());
        return false;
    }
    if (gSaved) gSaved(path);
    return true;
}

void RenderTarget::saveToFileInBackground(const std::string& path, const Node* owner,
                                          std::function<void(bool ok)> done) {
    BackgroundSaves::Job job;
    job.path = path;
    if (!gRenderer) {
        job.write = [](std::string& error) {
            error = "no renderer is installed";
            return false;
        };
    } else {
        // The picture moves to the worker: the frame pays neither a copy nor the encoding.
        clearIfUndrawn();
        // The encoded picture outlives a failed write, so that it is not lost with the file.
        auto png = std::make_shared<std::vector<uint8_t>>();
        job.write = [image = DecodedImage{w_, h_, std::move(pixels_)}, path, png](std::string& error) {
            if (!encodePng(image, *png, error)) {
                png->clear();
                return false;
            }
            if (!writeFileAtomically(path, *png, error)) return false;
            png->clear();
            return true;
        };
        // Bytes left in png mean that the encoding worked but the file write did not, and only
        // then is there a picture to keep. The map is touched here, not in job.write, which runs
        // on the worker.
        done = [path, png, done = std::move(done)](bool ok) {
            if (!ok && !png->empty()) gUnsaved[path] = png;
            if (done) done(ok);
        };
        // The moved-from vector is emptied explicitly, and visit() does nothing until the next
        // beginWithClear().
        pixels_.clear();
        started_ = drawn_ = false;
    }
    job.written = [path] {
        gUnsaved.erase(path);
        if (gSaved) gSaved(path);
    };
    job.owner = owner;
    job.done = std::move(done);
    Director::instance().backgroundSaves().submit(std::move(job));
}

}  // namespace engine
