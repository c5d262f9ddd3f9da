#include "platform/web/clocked_audio_backend.h"

ClockedAudioBackend::ClockedAudioBackend(std::unique_ptr<engine::AudioBackend> heard,
                                         std::function<bool()> running)
    : heard_(std::move(heard)), running_(std::move(running)) {}

void ClockedAudioBackend::hear(int id, Held& h) {
    h.heard = heard_->start(id, h.file, h.loop, h.volume);
    if (h.heard && h.paused) heard_->pause(id);
}

bool ClockedAudioBackend::start(int id, const std::string& file, bool loop, float volume) {
    if (!clock_.start(id, file, loop, volume)) return false;
    Held& h = held_[id] = Held{file, loop, volume};
    if (running_()) hear(id, h);
    return true;
}

void ClockedAudioBackend::pause(int id) {
    clock_.pause(id);
    if (auto it = held_.find(id); it != held_.end()) {
        it->second.paused = true;
        if (it->second.heard) heard_->pause(id);
    }
}

void ClockedAudioBackend::resume(int id) {
    clock_.resume(id);
    if (auto it = held_.find(id); it != held_.end()) {
        it->second.paused = false;
        if (it->second.heard) heard_->resume(id);
    }
}

void ClockedAudioBackend::stop(int id) {
    clock_.stop(id);
    if (auto it = held_.find(id); it != held_.end()) {
        if (it->second.heard) heard_->stop(id);
        held_.erase(it);
    }
}

void ClockedAudioBackend::setVolume(int id, float volume) {
    if (auto it = held_.find(id); it != held_.end()) {
        it->second.volume = volume;
        if (it->second.heard) heard_->setVolume(id, volume);
    }
}

void ClockedAudioBackend::uncache(const std::string& file) {
    clock_.uncache(file);
    heard_->uncache(file);
}

void ClockedAudioBackend::collectFinished(double dt, std::vector<int>& out) {
    const bool running = running_();
    if (running && !wasRunning_)  // the audio has just started: the loops held are heard from now
        for (auto& [id, h] : held_)
            if (h.loop && !h.heard) hear(id, h);
    wasRunning_ = running;
    const size_t first = out.size();
    clock_.collectFinished(dt, out);
    for (size_t i = first; i < out.size(); ++i) {
        auto it = held_.find(out[i]);
        if (it == held_.end()) continue;
        // The heard sound started with the audio's latency after its frame and plays its last
        // moments out; only when the audio has stopped meanwhile is it cut, so that it never
        // sounds late.
        if (it->second.heard && !running) heard_->stop(out[i]);
        held_.erase(it);
    }
    ended_.clear();
    heard_->collectFinished(dt, ended_);
}
