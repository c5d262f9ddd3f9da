#pragma once
// Shows the game's frames in the window, drawing and uploading only the tiles in which something
// changed since the frame before; a frame in which nothing changed is neither drawn nor shown.
// The frame keeps the visible area chosen at launch and is fitted into the window (FrameFit).
// The keyboard pointer, when there is one, is drawn over the frame, large enough for a child to
// follow: kPointerUnits of the frame high, and never under kPointerMinPixels.

#include <SDL.h>

#include <optional>

#include "engine/director.h"
#include "engine/host/renderer.h"

class FramePresenter {
public:
    explicit FramePresenter(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~FramePresenter();
    FramePresenter(const FramePresenter&) = delete;
    FramePresenter& operator=(const FramePresenter&) = delete;

    /// Draws what changed in the director's frame and shows it.
    void show(engine::SoftwareRenderer& r, const engine::Director& d);
    /// The window lost its picture (exposed, resized): the next frame is shown whole.
    void invalidate() { whole_ = true; }
    /// The keyboard pointer at a point of the frame (its pixels from the top-left), pressed or
    /// not; default none.
    void setPointer(engine::Vec2 atFrame, bool pressed);

    static constexpr int kPointerUnits = 112;
    static constexpr int kPointerMinPixels = 48;

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int w_ = 0, h_ = 0;
    bool whole_ = true;
    struct Pointer {
        engine::Vec2 at;
        bool pressed;
        bool operator==(const Pointer& o) const { return at == o.at && pressed == o.pressed; }
    };
    std::optional<Pointer> pointer_, shown_;                ///< asked for, and last drawn
    SDL_Texture* pointerTextures_[2] = {nullptr, nullptr};  ///< up, pressed
    int pointerSize_ = 0, tipX_ = 0, tipY_ = 0;
    void drawPointer(int frameX, int frameY, int frameW, int frameH);
};
