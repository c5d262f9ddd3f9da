#pragma once
// The game's window: SDL's video with the hints the game needs, a resizable window titled
// "Velmira" (at the display's size with --fullscreen and --kiosk) with the game's icon, its
// renderer and the presenter that shows the game's frames in it. All of it is released, and SDL
// shut down, with this.

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/geometry.h"
#include "platform/common/frame_fit.h"
#include "platform/common/options.h"
#include "platform/desktop/frame_presenter.h"

class DesktopWindow {
public:
    DesktopWindow() = default;
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    /// Opens the window the options ask for, with the icon that lies beside the pack in packDir;
    /// false, after a one-line message, when SDL cannot.
    bool open(const Options& options, const std::string& packDir);
    /// The screen the game's visible area is chosen from, once, at launch: the display's own when
    /// the game starts full screen (the window manager may not have resized the window yet), else
    /// the window's.
    engine::Size launchShape(const Options& options) const;
    /// Where the frame lies in the window, in the window's own points (those of mouse events):
    /// the same fit as the frame is drawn with.
    FrameFit fit() const;

    /// True once the X server's connection has broken (the server ended): the game is to end as
    /// when its window is closed, and no more is drawn. Always false on other video drivers.
    static bool displayLost();

    SDL_Window* window() const { return window_; }
    FramePresenter& presenter() { return *presenter_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FramePresenter> presenter_;
};
