#pragma once
// An off-screen picture of a node tree, saved as a PNG. The drawing itself is done by the
// renderer that the host installs; without one, saving fails.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"

namespace engine {

class FrameRenderer;  // what draws a node tree; the host installs one (engine/host/frame_renderer.h)

class RenderTarget : public Node {
public:
    static Ref<RenderTarget> create(int width, int height);
    int pixelWidth() const { return w_; }
    int pixelHeight() const { return h_; }
    /// Starts a picture, cleared to transparent (trees visited before it draw nothing).
    void beginWithClear();
    /// Draws `node`'s tree into the picture as the screen would. The picture shows the world
    /// inside the target's own box: its size, placed by its position and anchor (by default its
    /// bottom-left corner at the position).
    void visit(Node& node);
    void end();
    /// Writes the picture as an RGBA PNG (straight alpha, top row first) before returning, to a
    /// path that may be absolute or relative to the working folder; written atomically.
    bool saveToFile(const std::string& path);
    /// The same off the frame: the picture goes to the director's worker (the target holds none
    /// until the next beginWithClear), which encodes it and writes it atomically. `done(ok)` runs
    /// on the main thread at the start of a later frame (BackgroundSaves::Delivery), once the
    /// file is whole on disk (true) or the write has failed (false, said on standard error).
    /// `done` belongs to `owner`: dropped if that node is cleaned up or destroyed first, the file
    /// still being finished.
    void saveToFileInBackground(const std::string& path, const Node* owner,
                                std::function<void(bool ok)> done);
    /// The PNG of the last picture saveToFileInBackground could not write to `path`, kept in memory
    /// so that it is not lost with the file (set before that write's `done` runs); null when none
    /// failed there or a later write there succeeded. Main thread.
    static std::shared_ptr<const std::vector<uint8_t>> unsavedPicture(const std::string& path);

    static void setRenderer(FrameRenderer* r);
    static FrameRenderer* renderer();
    /// Draws `root` into a width × height picture of premultiplied pixels, top row first, cleared to
    /// transparent, with the installed renderer; false when there is none or it could not draw.
    static bool drawTree(Node& root, int width, int height, std::vector<uint32_t>& pixels);
    /// Told the path of every picture saved, on the main thread once it is whole on disk (traces
    /// list the files a game writes).
    static void setSaveObserver(std::function<void(const std::string&)> fn);

protected:
    RenderTarget(int w, int h) : w_(w), h_(h) {
        setContentSize({static_cast<float>(w), static_cast<float>(h)});
    }

private:
    int w_, h_;
    std::vector<uint32_t> pixels_;
    /// A picture was begun; a tree has been drawn into it since.
    bool started_ = false, drawn_ = false;
    void clearIfUndrawn();
};

}  // namespace engine
