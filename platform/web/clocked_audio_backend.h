#pragma once
// Sound in a page: the game's clock decides when each sound ends, exactly as the headless host's
// silent backend does, while another backend (SDL_mixer) makes it heard. So a sound ends on the
// same frame whether or not the browser lets the page be heard yet, and the game's timing never
// depends on the audio device. While the page's audio is held (the browser waits for a first
// gesture), sounds are only timed, not heard; a looping sound the clock still holds when the
// audio starts is started then, so the music is heard, while a short sound of the past is not.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"

class ClockedAudioBackend : public engine::AudioBackend {
public:
    /// `heard` plays the sounds; `running` says whether what it plays is heard now.
    ClockedAudioBackend(std::unique_ptr<engine::AudioBackend> heard, std::function<bool()> running);

    bool start(int id, const std::string& file, bool loop, float volume) override;
    void pause(int id) override;
    void resume(int id) override;
    void stop(int id) override;
    void setVolume(int id, float volume) override;
    double duration(const std::string& file) override { return clock_.duration(file); }
    void preload(const std::string& file) override { heard_->preload(file); }
    void uncache(const std::string& file) override;
    /// The clock's ends; the heard backend's own reports only free its channels.
    void collectFinished(double dt, std::vector<int>& out) override;
    void shutdown() override { heard_->shutdown(); }
    int capacity() const override { return clock_.capacity(); }

private:
    struct Held {
        std::string file;
        bool loop;
        float volume;
        bool paused = false;
        bool heard = false;  ///< started on the heard backend
    };
    void hear(int id, Held& h);

    engine::HeadlessAudioBackend clock_;
    std::unique_ptr<engine::AudioBackend> heard_;
    std::function<bool()> running_;
    std::map<int, Held> held_;  ///< the sounds the clock has not ended
    std::vector<int> ended_;    ///< scratch: the heard backend's reports
    bool wasRunning_ = false;
};
