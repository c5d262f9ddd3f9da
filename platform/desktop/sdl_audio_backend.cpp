/*
 * Plays sound files on SDL_mixer channels and tells the caller which ids have ended. A started
 * sound takes a cached chunk and a free channel, and channelOf_ and idOn_ then lead from id to
 * channel and back. Endings are queued under a mutex, and collectFinished() empties that queue,
 * frees the channels and hands out the ids. So collectFinished() has to run regularly: until it
 * does, an ended or stopped sound still occupies its channel.
 */
#include "platform/desktop/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <vector>

#include "engine/files.h"

// Static because Mix_ChannelFinished takes a plain function pointer, which carries no object.
std::mutex SdlAudioBackend::queueLock_;
std::vector<int> SdlAudioBackend::finishedChannels_;

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend);
    b->open_ = true;
    Mix_ChannelFinished(&SdlAudioBackend::channelFinished);
    return b;
}

SdlAudioBackend::~SdlAudioBackend() {
    shutdown();
}

void SdlAudioBackend::channelFinished(int channel) {
    std::lock_guard<std::mutex> lock(queueLock_);
    finishedChannels_.push_back(channel);
}

Mix_Chunk* SdlAudioBackend::chunk(const std::string& file) {
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    std::vector<uint8_t> bytes;
    std::string error;
    // Mix_LoadWAV_RW decodes the whole sound and, given the 1, closes the reader, so `bytes` may
    // go out of scope although SDL_RWFromConstMem only points into it.
    if (open_ && engine::readFile(file, engine::FileKind::Sound, bytes, error))
        c = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    chunks_[file] = c;  // a file that cannot be read is not tried again
    return c;
}

bool SdlAudioBackend::start(int id, const std::string& file, bool loop, float volume) {
    Mix_Chunk* c = chunk(file);
    if (!c) return false;
    int channel = -1;
    for (int i = 0; i < kChannels; ++i)
        if (idOn_[i] == 0) {
            channel = i;
            break;
        }
    if (channel < 0) return false;
    // Set before playing, so that the first samples already have the right loudness; 0.5 gives 64
    // of the mixer's 128.
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    if (Mix_PlayChannel(channel, c, loop ? -1 : 0) < 0) return false;
    idOn_[channel] = id;
    channelOf_[id] = channel;
    return true;
}

void SdlAudioBackend::pause(int id) {
    if (auto it = channelOf_.find(id); it != channelOf_.end()) Mix_Pause(it->second);
}

void SdlAudioBackend::resume(int id) {
    if (auto it = channelOf_.find(id); it != channelOf_.end()) Mix_Resume(it->second);
}

void SdlAudioBackend::stop(int id) {
    auto it = channelOf_.find(id);
    if (it == channelOf_.end()) return;
    const int channel = it->second;
    channelOf_.erase(it);
    // The mark must be set before halting, because Mix_HaltChannel calls channelFinished during
    // the call. It also keeps start() off the channel until the report is collected.
    idOn_[channel] = -1;  // whatever ending is reported for it now is a stop, not a finish
    if (Mix_Playing(channel))
        Mix_HaltChannel(channel);
    else
        channelFinished(channel);  // already ended: its report may be queued; free it either way
}

void SdlAudioBackend::setVolume(int id, float volume) {
    if (auto it = channelOf_.find(id); it != channelOf_.end())
        Mix_Volume(it->second, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

double SdlAudioBackend::duration(const std::string& file) {
    if (auto it = durations_.find(file); it != durations_.end()) return it->second;
    return durations_[file] = engine::oggDurationSeconds(file);
}

void SdlAudioBackend::uncache(const std::string& file) {
    auto it = chunks_.find(file);
    if (it == chunks_.end()) return;
    // A stopped but uncollected channel (−1) counts as in use too; the chunk then simply stays
    // cached.
    for (int i = 0; i < kChannels; ++i)  // never free a chunk that is still playing
        if (idOn_[i] != 0 && Mix_GetChunk(i) == it->second) return;
    if (it->second) Mix_FreeChunk(it->second);
    chunks_.erase(it);
}

void SdlAudioBackend::collectFinished(double, std::vector<int>& out) {
    std::vector<int> channels;
    {
        std::lock_guard<std::mutex> lock(queueLock_);
        // Swapping keeps the lock short, so the audio thread hardly waits.
        channels.swap(finishedChannels_);
    }
    for (int c : channels) {
        // A channel may be queued twice, by its own ending and by stop(); the first report frees
        // it and the second is skipped here. With id 7 on channel 3, a natural ending puts 7 in
        // `out` and sets idOn_[3] to 0, while a stopped one only frees the channel.
        if (c < 0 || c >= kChannels || idOn_[c] == 0) continue;
        if (idOn_[c] > 0 && !Mix_Playing(c)) {
            out.push_back(idOn_[c]);
            channelOf_.erase(idOn_[c]);
        } else if (idOn_[c] > 0) {
            continue;  // a stale report for a channel that plays again
        }
        idOn_[c] = 0;
    }
}

void SdlAudioBackend::shutdown() {
    // Makes a second call harmless, as when the destructor follows an explicit shutdown.
    if (!open_) return;
    open_ = false;
    Mix_ChannelFinished(nullptr);  // closing fires the call-backs otherwise
    // Channels must be silent before the chunks they read from are freed.
    Mix_HaltChannel(-1);
    for (auto& [file, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    chunks_.clear();
    channelOf_.clear();
    std::fill(std::begin(idOn_), std::end(idOn_), 0);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
