#include "platform/desktop/desktop_shell.h"

#include <cstdio>
#include <cstring>

#include "engine/files.h"
#include "engine/render_target.h"
#include "scenes/finish/finish_sequence.h"

void DesktopShell::callStatic(const char*, const char* method, const char*) {
    // The finish asks for the copy once the photo is whole in the data folder, which it
    // overwrites at every dish, or once it is held in memory because the data folder could not
    // take it; the album keeps a copy of each one.
    if (std::strcmp(method, "copyScreenShot") == 0 && album_) {
        // When the data folder could not take the photo, the picture held in memory is the
        // newest one (the file there, if any, is an older dish).
        const std::string file = engine::DataFolder::resolve(FinishSequence::kPhotoFile);
        if (const auto unsaved = engine::RenderTarget::unsavedPicture(file)) {
            const std::string kept = album_->keepPicture(*unsaved);
            if (!kept.empty())
                std::fprintf(
                    stderr,
                    "velmira: the dish photo is kept in the album as %s, though not in the data folder\n",
                    kept.c_str());
        } else {
            album_->keep(file);
        }
    }
    // showBanner, hideBanner, showInterstitial, showCloseAdsMust: no adverts on a computer.
    // showRate, showMore, showMail, showFacebook, showTwitter: nothing opens a browser.
}

void DesktopShell::callStaticWithString(const char*, const char*, const char*, const std::string&) {
    // logEvent: stays on the machine.
}
