#pragma once
// One run of the game on a frame clock: the real director, scenes and assets, a clock that
// advances exactly 1/60 s a frame, the recording shell bridge, a trace of everything the game
// does and screenshots on request. Headless, the audio backend is the silent one that knows each
// sound's length, and the clock is virtual; the desktop host steps the same session in real
// time with real sound. Tests drive it the way a child would.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/game_application.h"
#include "engine/audio.h"
#include "engine/background_saves.h"
#include "engine/geometry.h"
#include "engine/host/renderer.h"
#include "platform/common/recording_bridge.h"
#include "platform/common/trace.h"

class GameSession {
public:
    struct Config {
        std::string assets;  ///< the asset root
        std::string data;    ///< writable folder for settings (and photos); empty: none kept
        engine::Size screen{1136, 640};
        uint32_t seed = 1;
        std::string start;  ///< first scene instead of the splash
        std::FILE* traceOut = nullptr;
        bool keepTrace = true;  ///< keep every trace line in memory (tests read them)
        /// Answers the shell calls after they are traced (the desktop shell); none: traced only.
        ShellBridge* shell = nullptr;
        /// What the bridge answers when the scenes ask whether links open (rate, more apps, mail,
        /// social). Headless it is the phone's yes, so that runs show and trace every button;
        /// a window gives its shell's answer.
        bool shellOpensLinks = true;
        /// When a file written off the frame (the photo) is reported: headless exactly one frame
        /// later, so that runs repeat byte for byte; a window at the first frame after it is whole.
        engine::BackgroundSaves::Delivery saves = engine::BackgroundSaves::Delivery::NextFrame;
        /// The parent's volumes and voices switch (the defaults play everything at full volume).
        engine::AudioMix mix;
        /// The hint hand of the recipe steps (a parent's setting); it changes nothing traced.
        bool hints = true;
        /// The language asked for: a code, a locale ("pt_BR.UTF-8") or a list of either, best
        /// first, separated by commas (a browser's); the first the pack has is chosen, else English.
        std::string language;
    };

    explicit GameSession(const Config& c);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// Runs the application's launch; false when it refused (an unknown first scene).
    bool launch();

    /// One frame of the virtual clock (the game sleeps through it while in the background).
    void frame();
    /// round(seconds × 60) frames.
    void run(double seconds);
    /// Frames until the director has been told to run `scene` (at once if it already was);
    /// false when `seconds` pass first.
    bool runUntilScene(const std::string& scene, double seconds);

    /// A point of the visible area (design units from its bottom-left corner) as the scenes
    /// see it: on a screen wider than the band the visible area starts left of x 0.
    static engine::Vec2 toDesign(engine::Vec2 onScreen);
    // Input, in design units of the visible area; each takes effect at the next frame.
    void down(engine::Vec2 p);
    void move(engine::Vec2 p);
    void up(engine::Vec2 p);
    void tap(engine::Vec2 p);  ///< down, a frame, up, a frame
    void drag(engine::Vec2 from, engine::Vec2 to, double seconds = 0.5);
    void keyBack();
    void background();
    void foreground();

    /// Saves a PNG of the frame drawn at virtual time `seconds` (at once if that has passed).
    void shotAt(double seconds, const std::string& file);
    /// Saves a PNG of the screen as it is now; false when it cannot be written.
    bool shot(const std::string& file);

    double now() const;  ///< virtual seconds
    bool ended() const;
    /// Ends the application from outside the game (the window closed), traced as the game's
    /// own exit is.
    void end();
    /// From `seconds` of virtual time on, frames no longer run (the run's --until).
    void stopAt(double seconds) { stopAt_ = seconds; }
    bool timeUp() const { return now() >= stopAt_ - 1e-9; }
    Trace& trace() { return trace_; }
    const Trace& trace() const { return trace_; }
    engine::SoftwareRenderer& renderer() { return renderer_; }
    /// From now on every input and frame is also written to `out` as input-script lines, so
    /// that a run played through this session can be replayed by `velmira --script`.
    void recordScript(std::vector<std::string>* out) { script_ = out; }
    GameApplication& app() { return *app_; }

private:
    Config config_;
    long ticks_ = 0;
    double stopAt_ = 1e300;
    bool inFrame_ = false, exitTraced_ = false;
    Trace trace_;
    engine::SoftwareRenderer renderer_;
    std::vector<std::pair<double, std::string>> shots_;
    RecordingBridge bridge_;
    std::vector<std::string>* script_ = nullptr;
    long framesUnwritten_ = 0;
    void record(const char* command, engine::Vec2 p);
    void record(const char* command);
    std::unique_ptr<GameApplication> app_;
};
