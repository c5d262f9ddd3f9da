/*
 * Plays one scripted game run frame by frame and turns its outcome into an exit status. The script
 * is parsed and the trace opened before the session exists, so bad input there returns 2 without a
 * launch. The first loop alternates the script player with single frames; the second runs frames
 * alone until the session ends or its time is up.
 */
#include "platform/headless/run_headless.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/common/game_session.h"
#include "platform/common/input_script.h"
#include "platform/common/script_player.h"
#include "platform/desktop/desktop_shell.h"
#include "scenes/common/scene_registry.h"

int runHeadless(const Options& o, const std::string& assetsDir) {
    std::vector<ScriptCommand> script;
    if (!o.script.empty()) {
        std::ifstream in(o.script);
        if (!in) {
            std::fprintf(stderr, "velmira: cannot read the script %s\n", o.script.c_str());
            return 2;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        std::string error;
        if (!parseScript(ss.str(), script, error)) {
            std::fprintf(stderr, "velmira: %s: %s\n", o.script.c_str(), error.c_str());
            return 2;
        }
    }

    std::FILE* traceOut = nullptr;
    if (o.trace == "-") {
        traceOut = stdout;
    } else if (!o.trace.empty()) {
        traceOut = std::fopen(o.trace.c_str(), "w");
        if (!traceOut) {
            std::fprintf(stderr, "velmira: cannot write the trace %s\n", o.trace.c_str());
            return 2;
        }
    }
    // Closes the trace on every return below. Locals are destroyed in reverse order, so the
    // session, declared later, is gone before the file it was given closes. Stdout is left open
    // because it belongs to the process.
    struct Closer {
        std::FILE* f;
        ~Closer() {
            if (f && f != stdout) std::fclose(f);
        }
    } closer{traceOut};

    GameSession::Config cfg;
    cfg.assets = assetsDir;
    cfg.data = o.data.empty() ? defaultDataDir() : o.data;
    cfg.screen = {static_cast<float>(o.screenW), static_cast<float>(o.screenH)};
    // A run without a seed gets 1, so repeated runs start from the same seed.
    cfg.seed = o.seed.value_or(1);
    cfg.start = o.start;
    cfg.traceOut = traceOut;
    cfg.keepTrace = false;
    // Headless runs keep dish photos in an album only when asked to (tests, tools and CI must
    // not fill the user's pictures folder).
    std::unique_ptr<PhotoAlbum> album;
    if (!o.pictures.empty()) album = std::make_unique<PhotoAlbum>(o.pictures);
    // Without a pictures folder the shell gets a null album. Album and shell are declared before
    // the session so that they outlive it.
    DesktopShell shell(album.get());
    cfg.shell = &shell;
    GameSession host(cfg);
    if (!host.launch()) {
        std::fprintf(stderr, "velmira: the game did not start\n");
        return 2;
    }

    if (o.until) host.stopAt(*o.until);
    for (const auto& [t, file] : o.shots) host.shotAt(t, file);
    ScriptPlayer player(std::move(script));
    while (!host.ended() && !host.timeUp()) {
        // The script acts before the frame, so its input is in place when that frame runs.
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
