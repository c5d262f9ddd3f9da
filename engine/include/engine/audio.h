#pragma once
// The audio player: integer ids of our own, never reused; finish call-backs only for sounds
// that end by themselves, delivered on the main thread during a frame's call-back phase.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

/// What actually makes (or pretends to make) the sound.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Starts `file` (a file path) for `id`; false when it cannot play.
    virtual bool start(int id, const std::string& file, bool loop, float volume) = 0;
    virtual void pause(int id) = 0;
    virtual void resume(int id) = 0;
    virtual void stop(int id) = 0;
    virtual void setVolume(int id, float volume) = 0;
    /// Seconds, or a negative number when unknown.
    virtual double duration(const std::string& file) = 0;
    virtual void preload(const std::string&) {}
    virtual void uncache(const std::string&) {}
    /// Advances by dt and appends the ids that ended by themselves since the last call.
    virtual void collectFinished(double dt, std::vector<int>& out) = 0;
    virtual void shutdown() {}
    /// At most this many sounds at once.
    virtual int capacity() const { return 32; }
};

/// Which of a parent's three volumes a sound answers to.
enum class Channel { Effects, Music, Voices };

/// The parent's volumes, each 0 to 100, and whether voice lines are heard. A sound whose channel
/// is at 0 (or a voice line with voices off) is not heard at all: it runs on a silent clock that
/// knows its length, so that it ends, and calls back, on the very frame it would have.
struct AudioMix {
    int music = 100, effects = 100, voices = 100;
    bool voicesOn = true;
    /// The factor a sound's own volume is multiplied by: 0 to 1 (1 at the defaults).
    float gain(Channel c) const;
};

/// Told of every call and every natural end (traces and tests listen here).
class AudioObserver {
public:
    virtual ~AudioObserver() = default;
    virtual void onPlay(int id, const std::string& file, bool loop) = 0;
    virtual void onStop(int id) = 0;
    virtual void onPause(int id) = 0;
    virtual void onResume(int id) = 0;
    virtual void onEnd(int id) = 0;
};

class AudioPlayer {
public:
    static AudioPlayer& instance();
    void setBackend(std::unique_ptr<AudioBackend> b);
    AudioBackend* backend() const { return backend_.get(); }
    void setObserver(AudioObserver* o) { observer_ = o; }

    /// The mix applies to sounds started after it is set, and to their later volume changes.
    void setMix(const AudioMix& m) { mix_ = m; }
    const AudioMix& mix() const { return mix_; }

    /// `file` is an asset path ("sfx/theme.ogg"). Returns the new id, or −1 when it cannot play.
    int play(const std::string& file, bool loop = false, float volume = 1.0f,
             Channel channel = Channel::Effects);
    void pause(int id);
    void resume(int id);
    /// No finish call-back follows. Unknown or finished ids and −1 are ignored.
    void stop(int id);
    void stopAll();
    void setVolume(int id, float volume);
    void setFinishCallback(int id, std::function<void(int id)> fn);
    /// Seconds of the sound behind `id`, or −1.
    double duration(int id) const;
    void preload(const std::string& file);
    void uncache(const std::string& file);
    /// Shuts the player down: every sound ends (without call-backs).
    void end();

    bool isActive(int id) const { return voices_.count(id) != 0; }
    bool isLooping(int id) const {
        auto it = voices_.find(id);
        return it != voices_.end() && it->second.loop;
    }
    /// Every asset path asked for since start (played or preloaded), for asset checks.
    const std::set<std::string>& requested() const { return requested_; }
    void forgetRequests() { requested_.clear(); }
    std::vector<int> activeIds() const;

    /// The director calls this once a frame: delivers the natural ends.
    void deliverFinished(double dt);
    /// Forgets every sound and restarts the ids (tests).
    void reset();

private:
    struct Voice {
        std::string file;
        bool loop;
        std::function<void(int)> onFinish;
        Channel channel = Channel::Effects;
        bool silent = false;  ///< kept on the silent clock, not heard
    };
    AudioBackend& backendOf(const Voice& v) const;
    std::unique_ptr<AudioBackend> backend_;
    /// Times the sounds that are not heard, the way the headless backend times every sound.
    std::unique_ptr<AudioBackend> silent_;
    AudioMix mix_;
    AudioObserver* observer_ = nullptr;
    std::map<int, Voice> voices_;
    int nextId_ = 1;
    std::set<std::string> requested_;
    std::set<std::string> unplayable_;  // said once each
};

/// No device: knows each OGG file's length from the file and ends the sound on the frame its
/// length has passed, counted from the frame it started in (a looping sound never ends).
class HeadlessAudioBackend : public AudioBackend {
public:
    bool start(int id, const std::string& file, bool loop, float volume) override;
    void pause(int id) override;
    void resume(int id) override;
    void stop(int id) override;
    void setVolume(int, float) override {}
    double duration(const std::string& file) override;
    void uncache(const std::string& file) override { durations_.erase(file); }
    void collectFinished(double dt, std::vector<int>& out) override;
    int capacity() const override { return 64; }
    /// Ends `id` at the next call-back phase as though it had played out (tests).
    void finishNow(int id);

private:
    struct Voice {
        double remaining;
        bool loop, paused = false;
        unsigned long startFrame = 0;
    };
    std::map<int, Voice> voices_;
    std::map<std::string, double> durations_;
};

/// The length of an OGG Vorbis file in seconds, or −1 when it cannot be read.
double oggDurationSeconds(const std::string& file);

}  // namespace engine
