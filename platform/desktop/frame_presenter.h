#pragma once
// Shows the game's frames in the window, drawing and uploading only the tiles in which something
// changed since the frame before; a frame in which nothing changed is neither drawn nor shown.
// The frame keeps the visible area chosen at launch and is fitted into the window (FrameFit).

#include <SDL.h>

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

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int w_ = 0, h_ = 0;
    bool whole_ = true;
};
