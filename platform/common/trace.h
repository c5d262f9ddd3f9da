#pragma once
// The run's trace: one event a line, "TIME KIND FIELDS", the time in virtual seconds with
// three decimals. Kept in memory for tests and written to a file or standard output.

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio.h"

class Trace : public engine::AudioObserver {
public:
    /// `now` gives the virtual time in seconds; `out` may be null. Lines are kept in memory only
    /// when `keep` is set (tests read them; a long game must not pile them up).
    Trace(std::function<double()> now, std::FILE* out, bool keep = true)
        : now_(std::move(now)), out_(out), keep_(keep) {}

    void event(const std::string& kindAndFields);
    const std::vector<std::string>& lines() const { return lines_; }
    /// The name in the last "scene" line, empty before any.
    const std::string& lastScene() const { return lastScene_; }
    /// Events so far, and the "scene" lines among them, whether or not lines are kept.
    size_t eventCount() const { return events_; }
    size_t sceneCount() const { return scenes_; }
    void sceneTold(const std::string& name);

    void onPlay(int id, const std::string& file, bool loop) override;
    void onStop(int id) override { event("sound stop " + std::to_string(id)); }
    void onPause(int id) override { event("sound pause " + std::to_string(id)); }
    void onResume(int id) override { event("sound resume " + std::to_string(id)); }
    void onEnd(int id) override { event("sound end " + std::to_string(id)); }

private:
    std::function<double()> now_;
    std::FILE* out_;
    bool keep_;
    std::vector<std::string> lines_;
    std::string lastScene_;
    size_t events_ = 0, scenes_ = 0;
};
