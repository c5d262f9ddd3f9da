#include "platform/headless/run_headless.h"

#include <cstdio>
#include <memory>

#include "platform/common/game_session.h"
#include "platform/common/run_files.h"
#include "platform/common/script_player.h"
#include "platform/desktop/desktop_shell.h"

int runHeadless(const Options& o, const std::string& assetsDir) {
    RunFiles files;
    if (!files.open(o)) return 2;

    GameSession::Config cfg;
    cfg.assets = assetsDir;
    cfg.data = o.data.empty() ? defaultDataDir() : o.data;
    cfg.screen = {static_cast<float>(o.screenW), static_cast<float>(o.screenH)};
    cfg.seed = o.seed.value_or(1);
    cfg.start = o.start;
    cfg.mix = audioMix(o);
    cfg.hints = o.hints;
    cfg.language = o.language;  // never the locale: a headless trace depends only on its arguments
    cfg.traceOut = files.trace;
    cfg.keepTrace = false;
    // Headless runs keep dish photos in an album only when asked to (tests, tools and CI must
    // not fill the user's pictures folder).
    std::unique_ptr<PhotoAlbum> album;
    if (!o.pictures.empty()) album = std::make_unique<PhotoAlbum>(o.pictures);
    DesktopShell shell(album.get());
    cfg.shell = &shell;
    GameSession host(cfg);
    if (!host.launch()) {
        std::fprintf(stderr, "velmira: the game did not start\n");
        return 2;
    }

    if (o.until) host.stopAt(*o.until);
    for (const auto& [t, file] : o.shots) host.shotAt(t, file);
    ScriptPlayer player(std::move(files.script));
    while (!host.ended() && !host.timeUp()) {
        const auto status = player.beforeFrame(host);
        if (status == ScriptPlayer::Status::TimedOut) {
            std::fprintf(stderr, "velmira: %s: line %d: scene %s did not come within %g s\n",
                         o.script.c_str(), player.line(), player.current()->text.c_str(),
                         player.current()->seconds);
            return 3;
        }
        if (status == ScriptPlayer::Status::Done) break;
        host.frame();
    }
    // Without --until the run goes on 2 s past the script's last line.
    if (!o.until) host.stopAt(host.now() + 2.0);
    while (!host.ended() && !host.timeUp()) host.frame();
    return 0;
}
