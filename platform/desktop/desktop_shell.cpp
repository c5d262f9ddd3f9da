#include "platform/desktop/desktop_shell.h"

#include <cstring>

#include "engine/files.h"
#include "scenes/finish/finish_sequence.h"

void DesktopShell::callStatic(const char*, const char* method, const char*) {
    // The finish asks for the copy once the photo is whole in the data folder, which it
    // overwrites at every dish; the album keeps a copy of each one.
    if (std::strcmp(method, "copyScreenShot") == 0 && album_)
        album_->keep(engine::DataFolder::resolve(FinishSequence::kPhotoFile));
    // showBanner, hideBanner, showInterstitial, showCloseAdsMust: no adverts on a computer.
    // showRate, showMore, showMail, showFacebook, showTwitter: nothing opens a browser.
}

void DesktopShell::callStaticWithString(const char*, const char*, const char*, const std::string&) {
    // logEvent: stays on the machine.
}
