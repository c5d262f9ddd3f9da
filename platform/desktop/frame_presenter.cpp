/*
 * Keeps one streaming texture the size of the game's frame, copies the changed rectangles into it
 * and draws it scaled into the window. setPointer only records what is wanted; show compares that
 * with what it last drew to decide whether to present at all. show must set w_ and h_ before it
 * calls drawPointer, which divides by them.
 */
#include "platform/desktop/frame_presenter.h"

#include <algorithm>
#include <cmath>

#include "platform/common/frame_fit.h"
#include "platform/desktop/pointer_picture.h"

// Has to run while the renderer still exists, because SDL frees a renderer's textures with it;
// DesktopWindow resets the presenter first.
FramePresenter::~FramePresenter() {
    if (texture_) SDL_DestroyTexture(texture_);
    for (SDL_Texture* t : pointerTextures_)
        if (t) SDL_DestroyTexture(t);
}

void FramePresenter::setPointer(engine::Vec2 atFrame, bool pressed) {
    pointer_ = Pointer{atFrame, pressed};
}

void FramePresenter::drawPointer(int fx, int fy, int fw, int fh) {
    if (!pointer_) return;
    // A frame 640 high shown 1280 high gives 112 * 1280 / 640 = 224 pixels; shown 200 high it
    // would give 35, which is raised to 48.
    const int size = std::max(kPointerMinPixels,
                              static_cast<int>(std::lround(static_cast<double>(kPointerUnits) * fh / h_)));
    if (size != pointerSize_) {
        for (bool pressed : {false, true}) {
            SDL_Texture*& t = pointerTextures_[pressed];
            if (t) SDL_DestroyTexture(t);
            const PointerPicture pic = ::drawPointer(size, pressed);
            t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size, size);
            if (!t) continue;
            SDL_UpdateTexture(t, nullptr, pic.argb.data(), size * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            tipX_ = pic.tipX, tipY_ = pic.tipY;
        }
        pointerSize_ = size;
    }
    SDL_Texture* t = pointerTextures_[pointer_->pressed];
    if (!t) return;
    // The tip, not the picture's corner, belongs on the point: at double scale with fx 0, x = 100
    // lands at 200, and a tip 22 pixels in puts the picture at 178.
    const int x = fx + static_cast<int>(std::lround(pointer_->at.x * fw / w_)) - tipX_;
    const int y = fy + static_cast<int>(std::lround(pointer_->at.y * fh / h_)) - tipY_;
    const SDL_Rect dst{x, y, size, size};
    SDL_RenderCopy(renderer_, t, nullptr, &dst);
}

void FramePresenter::show(engine::SoftwareRenderer& r, const engine::Director& d) {
    const auto& changed = r.renderChanges(d);
    const int w = r.frameWidth(), h = r.frameHeight();
    if (!texture_ || w != w_ || h != h_) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        w_ = w, h_ = h;
        // A new texture has no defined contents, so changed rectangles alone would not fill it.
        whole_ = true;
    }
    if (!texture_) return;
    const uint32_t* px = r.frame().data();
    if (whole_) {
        SDL_UpdateTexture(texture_, nullptr, px, w * 4);
        whole_ = false;
    } else if (changed.empty() && pointer_ == shown_) {
        return;  // the window still shows this very picture
    } else {
        for (const auto& c : changed) {
            const SDL_Rect rect{c.x, c.y, c.w, c.h};
            // The source starts at the rectangle's first pixel, but the pitch stays that of a full
            // frame row.
            SDL_UpdateTexture(texture_, &rect, px + static_cast<size_t>(c.y) * w + c.x, w * 4);
        }
    }
    int ow = w, oh = h;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    const FrameFit fit = FrameFit::of(ow, oh, w, h);
    const SDL_Rect dst{fit.x, fit.y, fit.w, fit.h};
    SDL_RenderClear(renderer_);  // black bars where the window's shape differs from the frame's
    // Drawn in full even for one changed tile, since SDL does not keep the back buffer's contents
    // after a present.
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    drawPointer(fit.x, fit.y, fit.w, fit.h);
    shown_ = pointer_;
    SDL_RenderPresent(renderer_);
}
