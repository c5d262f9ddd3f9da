#include "platform/desktop/frame_presenter.h"

#include "platform/common/frame_fit.h"

FramePresenter::~FramePresenter() {
    if (texture_) SDL_DestroyTexture(texture_);
}

void FramePresenter::show(engine::SoftwareRenderer& r, const engine::Director& d) {
    const auto& changed = r.renderChanges(d);
    const int w = r.frameWidth(), h = r.frameHeight();
    if (!texture_ || w != w_ || h != h_) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        w_ = w, h_ = h;
        whole_ = true;
    }
    if (!texture_) return;
    const uint32_t* px = r.frame().data();
    if (whole_) {
        SDL_UpdateTexture(texture_, nullptr, px, w * 4);
        whole_ = false;
    } else if (changed.empty()) {
        return;  // the window still shows this very picture
    } else {
        for (const auto& c : changed) {
            const SDL_Rect rect{c.x, c.y, c.w, c.h};
            SDL_UpdateTexture(texture_, &rect, px + static_cast<size_t>(c.y) * w + c.x, w * 4);
        }
    }
    int ow = w, oh = h;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    const FrameFit fit = FrameFit::of(ow, oh, w, h);
    const SDL_Rect dst{fit.x, fit.y, fit.w, fit.h};
    SDL_RenderClear(renderer_);  // black bars where the window's shape differs from the frame's
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
}
