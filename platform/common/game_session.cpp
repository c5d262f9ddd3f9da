/*
 * Steps the game one sixtieth of a second at a time and traces what it does. The constructor ties
 * the process-wide director, renderer, audio player, store and shell bridge to this session's
 * members and the destructor lets go of them, so two sessions must not be live at once. After
 * launch(), callers queue input and let time pass; run, runUntilScene, tap and drag all go through
 * frame(), which moves the tick count that now(), trace times, timed screenshots and the stop time
 * are worked out from. With a script attached, inputs and the frames between them are also written
 * out as commands.
 */
#include "platform/common/game_session.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/render_target.h"
#include "engine/store.h"
#include "engine/texture.h"
#include "scenes/common/gestures/hint_hand.h"
#include "services/custom_var.h"
#include "services/global_var.h"
#include "services/languages.h"
#include "services/tarvelo_audio.h"

using namespace engine;

namespace {

// Opens the settings store in `dir`; a folder that cannot be used is said once, and the run
// goes on with settings kept in memory only.
void openStore(const std::string& dir) {
    auto& store = KeyValueStore::shared();
    // The store is shared by the whole process and may still be open from an earlier session, so
    // it is detached and closed before anything else. With an empty `dir` it then stays closed.
    store.setObserver(nullptr);
    store.close();
    if (dir.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // create_directories reports no error for a folder that already exists, so write permission
    // has to be asked for separately.
    if (ec || ::access(dir.c_str(), W_OK) != 0) {
        std::fprintf(stderr, "velmira: cannot write to the data folder %s; settings are not kept this run\n",
                     dir.c_str());
        store.openReadOnly(dir + "/settings.txt");  // what was kept before still counts
        return;
    }
    store.open(dir + "/settings.txt");
}

}  // namespace

// The initialisers lean on the member order in the header: the trace's clock reads ticks_ and
// inFrame_, and the bridge writes to trace_, so those must be declared before their users. The
// application is built last, once the shared services it will find are set up and seeded.
GameSession::GameSession(const Config& c)
    : config_(c),
      trace_([this] { return now(); }, c.traceOut, c.keepTrace),
      bridge_([this](const std::string& l) { trace_.event(l); }, c.shell, c.shellOpensLinks) {
    auto& director = Director::instance();
    director.reset();
    director.setFrameSize(config_.screen);
    director.backgroundSaves().setDelivery(config_.saves);
    director.setView({"Velmira"});
    director.setSceneObserver([this](Scene& s) { trace_.sceneTold(s.name()); });
    director.setDrawHook([this] {
        // Timed screenshots show the frame exactly as a window would draw it now.
        for (auto it = shots_.begin(); it != shots_.end();) {
            // Inside a frame now() is the frame's start, so a shot asked for at 0.5 is taken in
            // the 31st frame, where now() is 30/60. The small margin absorbs rounding in the
            // caller's seconds. Several shots may fall due in one frame.
            if (it->first <= now() + 1e-9) {
                shot(it->second);
                it = shots_.erase(it);
            } else {
                ++it;
            }
        }
    });
    RenderTarget::setRenderer(&renderer_);
    DataFolder::setRoot(config_.data);
    RenderTarget::setSaveObserver([this](const std::string& path) {
        // Files under the data folder are traced by their path within it, so the trace does not
        // depend on where that folder is; other paths are traced whole.
        const std::string root = DataFolder::root() + "/";
        trace_.event("file " + (path.rfind(root, 0) == 0 ? path.substr(root.size()) : path));
    });

    if (Assets::root() != config_.assets) {  // pictures already read from this folder stay valid
        Assets::setRoot(config_.assets);
        TextureCache::instance().clear();
    }
    Languages::choose(Languages::match(config_.language, config_.assets));
    auto& audio = AudioPlayer::instance();
    audio.setBackend(std::make_unique<HeadlessAudioBackend>());
    audio.reset();
    audio.setObserver(&trace_);
    audio.setMix(config_.mix);
    HintHand::setEnabled(config_.hints);

    openStore(config_.data);
    // Attached only after openStore, so nothing that opening the store does can reach the trace.
    KeyValueStore::shared().setObserver(
        [this](const std::string& k, bool v) { trace_.event("store " + k + " " + (v ? "true" : "false")); });

    Random::shared().seed(config_.seed);
    ParticleEmitter::seedAll(config_.seed);
    CustomVar::resetForLaunch();
    GlobalVar::resetForLaunch();
    TarveloAudio::resetForLaunch();
    ShellBridge::install(&bridge_);
    app_ = std::make_unique<GameApplication>(config_.start);
}

// The shared objects outlive the session and were given pointers to its members, so they are
// detached here, before the members are destroyed. The audio observer goes before the audio reset,
// which therefore adds nothing to the trace.
GameSession::~GameSession() {
    auto& director = Director::instance();
    director.reset();
    RenderTarget::setRenderer(nullptr);
    RenderTarget::setSaveObserver(nullptr);
    ShellBridge::install(nullptr);
    AudioPlayer::instance().setObserver(nullptr);
    AudioPlayer::instance().reset();
    KeyValueStore::shared().setObserver(nullptr);
    KeyValueStore::shared().close();
}

bool GameSession::launch() {
    return app_->applicationDidFinishLaunching();
}

void GameSession::shotAt(double seconds, const std::string& file) {
    // Between frames the last one drawn began at now() - 1/60. After 60 frames a shot for 59/60 is
    // taken at once, while one for 1.0 waits for the next frame. Before the first frame every
    // request waits.
    if (seconds <= now() - 1.0 / 60 + 1e-9 && ticks_ > 0) {
        shot(file);
        return;
    }
    shots_.push_back({seconds, file});
}

bool GameSession::shot(const std::string& file) {
    renderer_.renderFrame(Director::instance());
    std::string error;
    if (renderer_.saveFrame(file, error)) return true;
    std::fprintf(stderr, "velmira: cannot write the screenshot %s: %s\n", file.c_str(), error.c_str());
    return false;
}

double GameSession::now() const {
    // ticks_ is raised before the frame runs, so one is taken off while inside it: what happens in
    // the first frame is stamped 0, not 1/60.
    return static_cast<double>(inFrame_ ? ticks_ - 1 : ticks_) / 60.0;
}

bool GameSession::ended() const {
    return Director::instance().hasEnded();
}

void GameSession::end() {
    Director::instance().end();
    // The flag is shared with frame(), so "exit" is traced once whether the game or the host ended
    // the run.
    if (!exitTraced_) {
        exitTraced_ = true;
        trace_.event("exit");
    }
}

void GameSession::frame() {
    // A refused call counts no tick and no script time, so the clock stands still once the run is
    // over.
    if (ended() || timeUp()) return;
    if (script_) ++framesUnwritten_;
    ++ticks_;
    inFrame_ = true;
    Director::instance().mainLoop(Director::kFrameInterval);
    // Checked while inFrame_ is still set, so "exit" carries the same time as the frame's other
    // events.
    if (ended() && !exitTraced_) {
        exitTraced_ = true;
        trace_.event("exit");
    }
    inFrame_ = false;
}

void GameSession::run(double seconds) {
    const long n = std::lround(seconds * 60.0);
    for (long i = 0; i < n && !ended() && !timeUp(); ++i) frame();
}

bool GameSession::runUntilScene(const std::string& scene, double seconds) {
    const long limit = std::lround(seconds * 60.0);
    // The scene is checked before the limit, so one reached on the last allowed frame still
    // counts.
    for (long i = 0; trace_.lastScene() != scene; ++i) {
        if (i >= limit || ended() || timeUp()) return false;
        frame();
    }
    return true;
}

void GameSession::record(const char* command) {
    if (!script_) return;
    // Frames are only counted as they pass and become one "wait" just before the next command: 30
    // frames give "wait 0.5". Frames after the last command are not written.
    if (framesUnwritten_ > 0) {
        char w[48];
        std::snprintf(w, sizeof w, "wait %.9g", static_cast<double>(framesUnwritten_) / 60.0);
        script_->push_back(w);
        framesUnwritten_ = 0;
    }
    script_->push_back(command);
}

void GameSession::record(const char* command, Vec2 p) {
    if (!script_) return;
    char line[96];  // %.9g gives back the very same float
    std::snprintf(line, sizeof line, "%s %.9g %.9g", command, static_cast<double>(p.x),
                  static_cast<double>(p.y));
    record(line);
}

Vec2 GameSession::toDesign(Vec2 onScreen) {
    return onScreen + Director::instance().visibleOrigin();
}

void GameSession::down(Vec2 p) {
    // Recorded before toDesign, because scripts hold points of the visible area.
    record("down", p);
    Director::instance().queueTouch(TouchPhase::Began, toDesign(p));
}
void GameSession::move(Vec2 p) {
    record("move", p);
    Director::instance().queueTouch(TouchPhase::Moved, toDesign(p));
}
void GameSession::up(Vec2 p) {
    record("up", p);
    Director::instance().queueTouch(TouchPhase::Ended, toDesign(p));
}

void GameSession::tap(Vec2 p) {
    down(p);
    frame();
    up(p);
    frame();
}

void GameSession::drag(Vec2 from, Vec2 to, double seconds) {
    down(from);
    frame();
    // At least one step, so a drag of 0 seconds still moves to `to`. The default 0.5 s makes 30
    // moves, 32 frames with the press and release.
    const long steps = std::max(1L, std::lround(seconds * 60.0));
    for (long i = 1; i <= steps; ++i) {
        move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        frame();
    }
    up(to);
    frame();
}

void GameSession::keyBack() {
    record("key back");
    Director::instance().queueKey(kKeyBack, true);
    Director::instance().queueKey(kKeyBack, false);
}

void GameSession::background() {
    record("background");
    app_->applicationDidEnterBackground();
}
void GameSession::foreground() {
    record("foreground");
    app_->applicationWillEnterForeground();
}
