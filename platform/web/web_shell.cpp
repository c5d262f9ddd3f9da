#include "platform/web/web_shell.h"

#include <cstring>

#include "engine/files.h"
#include "platform/web/web_photo.h"
#include "scenes/finish/finish_sequence.h"

void WebShell::callStatic(const char* className, const char* method, const char* signature) {
    DesktopShell::callStatic(className, method, signature);
    // Asked once the photo is whole in the data folder.
    if (std::strcmp(method, "copyScreenShot") == 0)
        webphoto::offer(engine::DataFolder::resolve(FinishSequence::kPhotoFile));
}
