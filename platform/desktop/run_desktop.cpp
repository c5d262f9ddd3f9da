/*
 * Builds everything a windowed run needs, hands it to playInRealTime and returns that status. A
 * step the game cannot do without returns 2 when it fails, while a missing audio device only costs
 * the sound. The order of the locals matters: they are destroyed in reverse, so the window, album
 * and shell outlive the session that is set up from them.
 */
#include "platform/desktop/run_desktop.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "engine/audio.h"
#include "platform/common/game_session.h"
#include "platform/common/run_files.h"
#include "platform/common/script_player.h"
#include "platform/desktop/desktop_events.h"
#include "platform/desktop/desktop_loop.h"
#include "platform/desktop/desktop_shell.h"
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/pictures_folder.h"
#include "platform/desktop/sdl_audio_backend.h"
#include "services/languages.h"

using namespace engine;

namespace {

// A variable that is set but empty counts as no display.
bool haveDisplay() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

}  // namespace

int runDesktop(const Options& o, const std::string& assetsDir) {
    if (!haveDisplay()) {
        std::fprintf(stderr,
                     "velmira: no display to open a window on (DISPLAY is not set); try --headless\n");
        return 2;
    }
    RunFiles files;
    // Done before the window is opened, so a failure here ends the run without one flashing up.
    if (!files.open(o)) return 2;
    DesktopWindow window;
    if (!window.open(o, assetsDir)) return 2;

    GameSession::Config cfg;
    cfg.assets = assetsDir;
    cfg.data = o.data.empty() ? defaultDataDir() : o.data;
    // Needs the window already open, since launchShape asks SDL for its size or its display.
    cfg.screen = window.launchShape(o);
    // Without a chosen seed the low 32 bits of the performance counter serve, so runs normally
    // differ.
    cfg.seed = o.seed.value_or(static_cast<uint32_t>(SDL_GetPerformanceCounter()));
    cfg.start = o.start;
    cfg.mix = audioMix(o);
    cfg.hints = o.hints;
    cfg.language = o.language.empty() ? Languages::fromEnvironment() : o.language;
    cfg.traceOut = files.trace;
    cfg.keepTrace = false;                            // hours of play must not pile the trace up in memory
    cfg.saves = BackgroundSaves::Delivery::WhenDone;  // the photo never holds a frame up
    PhotoAlbum album(o.pictures.empty() ? photoAlbumFolder() : o.pictures);
    // With no folder to keep photos in, the shell gets a null album, which it checks for before
    // each copy.
    DesktopShell shell(album.folder().empty() ? nullptr : &album);
    cfg.shell = &shell;
    cfg.shellOpensLinks = shell.canOpenLinks();
    GameSession session(cfg);
    std::string audioError;
    if (auto audio = SdlAudioBackend::open(audioError))
        AudioPlayer::instance().setBackend(std::move(audio));
    else
        std::fprintf(stderr, "velmira: no audio device (%s); playing silently\n", audioError.c_str());
    if (o.until) session.stopAt(*o.until);
    for (const auto& [t, file] : o.shots) session.shotAt(t, file);
    if (!session.launch()) return 2;

    // The script is moved out, so files.script is not to be read after this.
    ScriptPlayer script(std::move(files.script));
    DesktopEvents events(window, session, o);
    // For the window tests, on a display without a touch device: the script's touches become a
    // finger's events on the window's own queue, so that they are read as a touch screen's are.
    if (const char* f = std::getenv("VELMIRA_SCRIPT_FINGERS"); f && *f && std::string(f) != "0")
        script.sendTouchesTo([&events](ScriptCommand::Kind k, Vec2 p) {
            events.pushScriptFinger(k == ScriptCommand::Down ? SDL_FINGERDOWN
                                    : k == ScriptCommand::Up ? SDL_FINGERUP
                                                             : SDL_FINGERMOTION,
                                    p);
        });
    const int status = playInRealTime(session, script, o.script, window, events);
    // The player is a singleton that outlives this function, so it is ended here, before the
    // window's destructor calls SDL_Quit.
    AudioPlayer::instance().end();
    return status;
}
