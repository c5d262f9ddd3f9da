/*
 * Keeps a table of playing sounds by id and passes each request on to the backend that holds the
 * sound. Two backends work side by side: the installed one, and a headless one that only counts
 * time for sounds whose channel gain was zero when they started, so those still end and call back.
 * Once per frame the director calls deliverFinished, before actions and timers; it gathers the
 * ended ids from both and then runs their call-backs. Until setBackend installs a backend, play
 * yields -1.
 */
#include "engine/audio.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/files.h"

namespace engine {

// Settings run 0 to 100 and are clamped, so 150 gives 1.0 and -5 gives 0. Voices switched off
// count as 0, which sends them to the headless backend.
float AudioMix::gain(Channel c) const {
    const int level = c == Channel::Music ? music : c == Channel::Voices ? (voicesOn ? voices : 0) : effects;
    return static_cast<float>(std::clamp(level, 0, 100)) / 100.0f;
}

AudioPlayer& AudioPlayer::instance() {
    static AudioPlayer p;
    return p;
}

// Sounds still in the table are dropped without a call-back or an observer call. The headless
// backend is replaced too, so its sounds go with them.
void AudioPlayer::setBackend(std::unique_ptr<AudioBackend> b) {
    if (backend_) backend_->shutdown();
    voices_.clear();
    backend_ = std::move(b);
    silent_ = std::make_unique<HeadlessAudioBackend>();
}

AudioBackend& AudioPlayer::backendOf(const Voice& v) const {
    return v.silent ? *silent_ : *backend_;
}

// Yields -1 when there is no backend, when the capacity is used up or when the start fails. The
// observer is told in all three cases, with that same -1.
int AudioPlayer::play(const std::string& file, bool loop, float volume, Channel channel) {
    requested_.insert(file);
    int id = -1;
    // Silent voices count towards the capacity too, so muting a channel does not change which
    // plays get an id.
    if (backend_ && static_cast<int>(voices_.size()) < backend_->capacity()) {
        const int candidate = nextId_++;  // ids are never reused, even for failed plays
        const float gain = mix_.gain(channel);
        // The choice of backend is made once, here. A sound started at zero gain stays silent to
        // its end, even if the mix is turned up meanwhile.
        Voice v{file, loop, nullptr, channel, gain <= 0.0f};
        if (backendOf(v).start(candidate, Assets::resolve(file), loop, volume * gain)) {
            id = candidate;
            voices_[id] = std::move(v);
        } else if (unplayable_.insert(file).second) {
            std::fprintf(stderr, "velmira: cannot play sound \"%s\"; it stays silent\n", file.c_str());
        }
    }
    if (observer_) observer_->onPlay(id, file, loop);
    return id;
}

void AudioPlayer::pause(int id) {
    if (observer_) observer_->onPause(id);
    if (auto it = voices_.find(id); it != voices_.end()) backendOf(it->second).pause(id);
}

void AudioPlayer::resume(int id) {
    if (observer_) observer_->onResume(id);
    if (auto it = voices_.find(id); it != voices_.end()) backendOf(it->second).resume(id);
}

// The finish call-back is dropped with the entry and does not run; only sounds that end by
// themselves reach it.
void AudioPlayer::stop(int id) {
    if (observer_) observer_->onStop(id);
    if (auto it = voices_.find(id); it != voices_.end()) {
        backendOf(it->second).stop(id);
        voices_.erase(it);
    }
}

void AudioPlayer::stopAll() {
    // Walks a copy of the ids, because stop erases from voices_ and would break a loop over the
    // map itself.
    for (int id : activeIds()) stop(id);
}

void AudioPlayer::setVolume(int id, float volume) {
    auto it = voices_.find(id);
    // A voice in the table implies a backend, since play adds none without one and setBackend
    // empties the table. The gain is read afresh, so a changed mix takes effect here.
    if (it != voices_.end() && !it->second.silent)
        backend_->setVolume(id, volume * mix_.gain(it->second.channel));
}

void AudioPlayer::setFinishCallback(int id, std::function<void(int)> fn) {
    if (auto it = voices_.find(id); it != voices_.end()) it->second.onFinish = std::move(fn);
}

double AudioPlayer::duration(int id) const {
    auto it = voices_.find(id);
    return it == voices_.end() || !backend_
               ? -1
               : backendOf(it->second).duration(Assets::resolve(it->second.file));
}

void AudioPlayer::preload(const std::string& file) {
    requested_.insert(file);
    if (backend_) backend_->preload(Assets::resolve(file));
}

void AudioPlayer::uncache(const std::string& file) {
    if (backend_) backend_->uncache(Assets::resolve(file));
}

void AudioPlayer::end() {
    for (auto& [id, v] : voices_) backendOf(v).stop(id);
    voices_.clear();
    if (backend_) backend_->shutdown();
}

std::vector<int> AudioPlayer::activeIds() const {
    std::vector<int> ids;
    for (auto& [id, v] : voices_) ids.push_back(id);
    return ids;
}

void AudioPlayer::deliverFinished(double dt) {
    if (!backend_) return;
    std::vector<int> finished;
    backend_->collectFinished(dt, finished);
    const size_t heard = finished.size();
    // Silent endings are appended after the heard ones. With 7 heard and 5 silent the list is 7,
    // 5, and sorting by id, which grows with each start, gives 5, 7.
    silent_->collectFinished(dt, finished);
    // Sounds that end on the same frame end in the order they were started, heard or not.
    if (finished.size() > heard) std::sort(finished.begin(), finished.end());
    for (int id : finished) {
        auto it = voices_.find(id);
        if (it == voices_.end()) continue;  // stopped meanwhile: no call-back
        // The call-back is moved out and the entry erased before either call, so the call-back may
        // play or stop sounds freely and the ended sound no longer takes up capacity.
        auto fn = std::move(it->second.onFinish);
        voices_.erase(it);
        if (observer_) observer_->onEnd(id);
        if (fn) fn(id);
    }
}

void AudioPlayer::reset() {
    for (auto& [id, v] : voices_) backendOf(v).stop(id);
    voices_.clear();
    // Numbering begins again, so an id kept from before a reset may later name another sound. The
    // backend stays installed.
    nextId_ = 1;
}

// ---- Headless ----

namespace {
// An Ogg file held in memory, read through vorbisfile's call-backs.
struct OggBytes {
    std::vector<uint8_t> bytes;
    size_t at = 0;
};
// Works as fread does: it copies whole items and returns their number. With 100 bytes left, a
// request for 4096 items of size 1 gives 100, and the next gives 0, the end of the data.
size_t oggRead(void* to, size_t size, size_t count, void* source) {
    auto* o = static_cast<OggBytes*>(source);
    const size_t n = size == 0 ? 0 : std::min(count, (o->bytes.size() - o->at) / size);
    std::memcpy(to, o->bytes.data() + o->at, n * size);
    o->at += n * size;
    return n;
}
int oggSeek(void* source, ogg_int64_t offset, int whence) {
    auto* o = static_cast<OggBytes*>(source);
    const ogg_int64_t base = whence == SEEK_SET   ? 0
                             : whence == SEEK_CUR ? static_cast<ogg_int64_t>(o->at)
                                                  : static_cast<ogg_int64_t>(o->bytes.size());
    const ogg_int64_t to = base + offset;
    // Refusing targets outside the data keeps `at` within the size, so the subtraction in oggRead
    // cannot wrap round.
    if (to < 0 || to > static_cast<ogg_int64_t>(o->bytes.size())) return -1;
    o->at = static_cast<size_t>(to);
    return 0;
}
long oggTell(void* source) {
    return static_cast<long>(static_cast<OggBytes*>(source)->at);
}
}  // namespace

double oggDurationSeconds(const std::string& file) {
    OggBytes source;
    std::string error;
    if (!readFile(file, FileKind::Sound, source.bytes, error)) return -1;
    OggVorbis_File vf;
    // No close call-back is given, because the bytes belong to `source`, which must outlive `vf`.
    if (ov_open_callbacks(&source, &vf, nullptr, 0, {oggRead, oggSeek, nullptr, oggTell}) != 0) return -1;
    const double seconds = ov_seekable(&vf) ? ov_time_total(&vf, -1) : -1;
    ov_clear(&vf);
    return seconds >= 0 ? seconds : -1;
}

double HeadlessAudioBackend::duration(const std::string& file) {
    auto it = durations_.find(file);
    if (it != durations_.end()) return it->second;
    const double d = oggDurationSeconds(file);
    // Failures are remembered as -1 too, so a file that cannot be read is not tried again on each
    // play.
    durations_[file] = d;
    return d;
}

// The volume is ignored. As an example of the rounding below, at 60 frames a second a sound of
// 1.01 s is 60.6 frames and lasts 61.
bool HeadlessAudioBackend::start(int id, const std::string& file, bool loop, float) {
    const double d = duration(file);
    if (d < 0) return false;
    // The sound ends on the frame its length has passed, and lasts at least one frame.
    voices_[id] = {std::max(1.0 / kFrameRate, std::round(d * kFrameRate) / kFrameRate), loop, false,
                   Director::instance().currentFrame()};
    return true;
}

void HeadlessAudioBackend::pause(int id) {
    if (auto it = voices_.find(id); it != voices_.end()) it->second.paused = true;
}

void HeadlessAudioBackend::resume(int id) {
    if (auto it = voices_.find(id); it != voices_.end()) it->second.paused = false;
}

void HeadlessAudioBackend::stop(int id) {
    voices_.erase(id);
}

// Makes the sound end at the next collectFinished, even if it loops or is paused: a pause holds
// back only the countdown, not the test for the end.
void HeadlessAudioBackend::finishNow(int id) {
    if (auto it = voices_.find(id); it != voices_.end()) {
        it->second.loop = false;
        it->second.startFrame = ~0UL;
        it->second.remaining = 0;
    }
}

void HeadlessAudioBackend::collectFinished(double dt, std::vector<int>& out) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        // A sound started during this frame has not played yet.
        const bool startedNow = v.startFrame == Director::instance().frameCount();
        if (!startedNow && !v.paused && !v.loop) v.remaining -= dt;
        // The tolerance absorbs the rounding error of many small subtractions, which could
        // otherwise hold the end back by a frame.
        if (!v.loop && v.remaining <= kTimeEpsilon) {
            out.push_back(it->first);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
