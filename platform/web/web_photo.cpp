/*
 * Reads the saved PNG out of the file system and hands its bytes to the page, which keeps them as
 * a named file in window.velmiraPhoto for the button to give. The scene's name and whether a photo
 * exists are remembered here, so offer() and showIn() may come in either order: whichever comes
 * second shows the button. The click itself is handled wholly in JavaScript.
 */
#include "platform/web/web_photo.h"

#include <emscripten.h>

#include <cstdint>
#include <vector>

#include "engine/files.h"

namespace {

// clang-format off
EM_JS(void, photoIs, (const uint8_t* png, int size), {
    const two = function(v) { return String(v).padStart(2, "0"); };
    const d = new Date();
    const name = "Velmira " + d.getFullYear() + "-" + two(d.getMonth() + 1) + "-" + two(d.getDate()) +
                 " " + two(d.getHours()) + "-" + two(d.getMinutes()) + "-" + two(d.getSeconds()) + ".png";
    window.velmiraPhoto = new File([HEAPU8.slice(png, png + size)], name, { type: "image/png" });
    const button = document.getElementById("photo");
    if (!button || button.dataset.armed) return;
    button.dataset.armed = "1";
    const download = function(file) {
        const url = URL.createObjectURL(file);
        const a = document.createElement("a");
        a.href = url;
        a.download = file.name;
        document.body.appendChild(a);
        a.click();
        a.remove();
        // The address must outlive the click, since the browser may still be reading the file
        // after the handler returns.
        setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
    };
    button.addEventListener("click", function(e) {
        e.preventDefault();
        // Read at the click, not when the listener was added: the button is armed once, and later
        // photos only replace window.velmiraPhoto.
        const file = window.velmiraPhoto;
        // Asked with the file itself, as a browser may have a share sheet that takes no files.
        if (navigator.canShare && navigator.canShare({ files: [file] })) {
            window.velmiraPhotoGiven = "share";
            navigator.share({ files: [file] }).catch(function(err) {
                if (err && err.name !== "AbortError") download(file);  // the parent's cancel is no failure
            });
        } else {
            window.velmiraPhotoGiven = "download";
            download(file);
        }
    });
});

EM_JS(void, photoButtonShown, (int calm), {
    const button = document.getElementById("photo");
    if (button) button.hidden = !(calm && window.velmiraPhoto);
});
// clang-format on

std::string gScene;
bool gHavePhoto = false;

bool calm(const std::string& scene) {
    return scene == "SceneMenu" || scene == "SceneRequest";
}

}  // namespace

namespace webphoto {

void offer(const std::string& path) {
    std::vector<uint8_t> png;
    std::string error;
    // A photo that cannot be read, or is empty, leaves the one offered before in place.
    if (!engine::readFile(path, engine::FileKind::Picture, png, error) || png.empty()) return;
    photoIs(png.data(), static_cast<int>(png.size()));
    gHavePhoto = true;
    photoButtonShown(calm(gScene));
}

void showIn(const std::string& scene) {
    if (scene == gScene) return;
    gScene = scene;
    if (gHavePhoto) photoButtonShown(calm(scene));
}

}  // namespace webphoto
