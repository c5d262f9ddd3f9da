#pragma once
// Real sound through SDL2_mixer: OGG effects as chunks on channels of their own, the device at
// 44.1 kHz (the pack's rate, so lengths stay exact). The mixer reports an ending on its audio
// thread; that only records the channel, and the main thread turns it into an id at the start
// of the next frame. A channel is reused only after its ending has been collected, and a
// stopped sound's ending is dropped, so no finish ever reaches the wrong id.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio.h"

struct Mix_Chunk;

class SdlAudioBackend : public engine::AudioBackend {
public:
    static constexpr int kChannels = 64;
    /// Null (and why in `error`) when no audio device can be opened.
    static std::unique_ptr<SdlAudioBackend> open(std::string& error);
    ~SdlAudioBackend() override;

    bool start(int id, const std::string& file, bool loop, float volume) override;
    void pause(int id) override;
    void resume(int id) override;
    void stop(int id) override;
    void setVolume(int id, float volume) override;
    double duration(const std::string& file) override;
    void preload(const std::string& file) override { chunk(file); }
    void uncache(const std::string& file) override;
    void collectFinished(double dt, std::vector<int>& out) override;
    void shutdown() override;
    int capacity() const override { return kChannels; }

private:
    SdlAudioBackend() = default;
    Mix_Chunk* chunk(const std::string& file);
    static void channelFinished(int channel);  // audio thread

    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, double> durations_;
    std::map<int, int> channelOf_;  // id → channel
    int idOn_[kChannels] = {};      // 0 free, −1 stopped but not yet collected
    bool open_ = false;

    static std::mutex queueLock_;
    static std::vector<int> finishedChannels_;
};
