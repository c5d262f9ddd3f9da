/*
 * Plays effects, spoken lines and a single music track through the audio player and keeps the ids
 * needed to control them later. An effect's id joins EffectsID when it starts and leaves when it
 * ends or is stopped. holdEffects() parks the running loops in heldLoops_ as well, and they stay
 * silent until resumeHeldEffects(). BGMID is -1 when no track is held, and starting a track
 * requires that, so the game themes stop the old one first. The music and effects switches live in
 * the key-value store and count as on until set.
 */
#include "services/tarvelo_audio.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "engine/audio.h"
#include "engine/files.h"
#include "engine/store.h"
#include "services/global_var.h"
#include "services/languages.h"

using engine::AudioPlayer;
using engine::KeyValueStore;

int TarveloAudio::BGMID = -1;
std::vector<int> TarveloAudio::EffectsID;
std::vector<int> TarveloAudio::heldLoops_;

namespace {
std::string file(const std::string& name) {
    return name + ".ogg";
}

// The spoken lines of the pack at the asset root; a pack without the list has none.
std::set<std::string> readVoiceList() {
    std::set<std::string> lines;
    std::vector<uint8_t> bytes;
    std::string error;
    if (!engine::readFile(engine::Assets::resolve(TarveloAudio::kVoiceList), engine::FileKind::Text, bytes,
                          error))
        return lines;
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] != '#') lines.insert(line);
    }
    return lines;
}
}  // namespace

bool TarveloAudio::isVoiceLine(const std::string& path) {
    // Read once for each asset root (tests switch packs).
    static std::string root;
    static std::set<std::string> lines;
    // The flag forces the first read even if the asset root is an empty string, which would equal
    // the initial value of root.
    static bool read = false;
    if (!read || root != engine::Assets::root()) {
        root = engine::Assets::root();
        lines = readVoiceList();
        read = true;
    }
    return lines.count(path) != 0;
}

int TarveloAudio::playEffect(const std::string& name) {
    return playEffect(name, false);
}

int TarveloAudio::playEffect(const std::string& name, bool loop) {
    const std::string f = file(name);
    // A spoken line is heard in the child's language where the pack has it recorded.
    const bool voice = isVoiceLine(f);
    // The list is checked with the English path, extension included, before any translation:
    // "sfx/x" is looked up as "sfx/x.ogg". The same answer picks the channel, so speech and
    // effects stay apart.
    const int id = AudioPlayer::instance().play(voice ? Languages::voiceFile(f) : f, loop, 1.0f,
                                                voice ? engine::Channel::Voices : engine::Channel::Effects);
    // A sound that ends by itself drops its own id, so later pause, resume and stop calls do not
    // reach for finished sounds.
    AudioPlayer::instance().setFinishCallback(id, [](int ended) { removeEffect(ended); });
    EffectsID.push_back(id);
    return id;
}

void TarveloAudio::stopEffect(int id) {
    stop(id);
}

void TarveloAudio::stop(int id) {
    AudioPlayer::instance().stop(id);
    removeEffect(id);
}

// Erases by value from both lists, so an id that is already gone is no error.
void TarveloAudio::removeEffect(int id) {
    std::erase(EffectsID, id);
    std::erase(heldLoops_, id);
}

void TarveloAudio::stopAllEffects() {
    for (int id : EffectsID)
        if (id != BGMID) AudioPlayer::instance().stop(id);
    EffectsID.clear();
    heldLoops_.clear();
}

void TarveloAudio::pauseAllEffects() {
    for (int id : EffectsID) AudioPlayer::instance().pause(id);
}

// Skips loops parked by holdEffects(), so a general resume does not start them early.
void TarveloAudio::resumeAllEffects() {
    for (int id : EffectsID)
        if (std::find(heldLoops_.begin(), heldLoops_.end(), id) == heldLoops_.end())
            AudioPlayer::instance().resume(id);
}

// One-shot sounds are stopped for good, while loops are paused and kept. With loops 4 and 6 and
// one-shot 5 playing, both lists end up as {4, 6}.
void TarveloAudio::holdEffects() {
    std::vector<int> loops;
    for (int id : EffectsID) {
        if (id == BGMID) continue;
        if (AudioPlayer::instance().isLooping(id)) {
            loops.push_back(id);
            AudioPlayer::instance().pause(id);
        } else {
            AudioPlayer::instance().stop(id);
        }
    }
    // Copied first, because the next line moves the vector away.
    heldLoops_ = loops;
    EffectsID = std::move(loops);
}

void TarveloAudio::resumeHeldEffects() {
    for (int id : heldLoops_) AudioPlayer::instance().resume(id);
    // From here on the loops are ordinary effects again and follow resumeAllEffects().
    heldLoops_.clear();
}

void TarveloAudio::playBackgroundMusic(const std::string& name, bool loop) {
    // A track already held, even a paused one, makes the call do nothing; switching tracks needs
    // stopBackgroundMusic() first.
    if (BGMID != -1) return;
    BGMID = AudioPlayer::instance().play(file(name), loop, 1.0f, engine::Channel::Music);
}

void TarveloAudio::stopBackgroundMusic() {
    if (BGMID == -1) return;  // no track held: nothing to stop
    AudioPlayer::instance().stop(BGMID);
    BGMID = -1;
}

void TarveloAudio::pauseBackgroundMusic() {
    AudioPlayer::instance().pause(BGMID);
}
void TarveloAudio::resumeBackgroundMusic() {
    AudioPlayer::instance().resume(BGMID);
}
bool TarveloAudio::isBackgroundMusicPlaying() {
    // True while a track is held, including a paused one, since pausing leaves BGMID as it is.
    return BGMID != -1;
}

bool TarveloAudio::isMusicEnabled() {
    return KeyValueStore::shared().getBool("MUSIC", true);
}

void TarveloAudio::setMusicEnabled(bool on) {
    // An unchanged setting returns early so that the current track is not cut off. Switching music
    // on starts nothing by itself; the next theme call does.
    if (isMusicEnabled() == on) return;
    stopBackgroundMusic();
    KeyValueStore::shared().setBool("MUSIC", on);
}

void TarveloAudio::playMainTheme() {
    // Leaves whatever track is held in place, unlike the game themes, which replace it and so
    // restart even the same tune.
    if (BGMID == -1 && isMusicEnabled()) playBackgroundMusic("sfx/theme", true);
}

void TarveloAudio::playGameTheme() {
    if (!isMusicEnabled()) return;
    stopBackgroundMusic();
    playBackgroundMusic("sfx/gameplay", true);
}

void TarveloAudio::playGameTheme(int n) {
    if (!isMusicEnabled()) return;
    stopBackgroundMusic();
    playBackgroundMusic("sfx/gameplay" + std::to_string(n), true);
}

void TarveloAudio::playGameTheme(int from, int to) {
    // Both ends are included: (1, 3) picks among "sfx/gameplay1", "sfx/gameplay2" and
    // "sfx/gameplay3".
    playGameTheme(GlobalVar::getRandom(from, to));
}

void TarveloAudio::playVoice(const std::string& name) {
    const std::string folder = GlobalVar::language == 0   ? "sfx/voices_id"
                               : GlobalVar::language == 1 ? "sfx/voices_en"
                                                          : "";
    // Swaps the first three characters for the voice folder: in language 1, "sfx/hello" becomes
    // "sfx/voices_en/hello". The length check keeps substr() from throwing on a shorter name.
    playEffect(folder + (name.size() > 3 ? name.substr(3) : std::string()), false);
}

bool TarveloAudio::isEffectsEnabled() {
    return KeyValueStore::shared().getBool("EFFECTS", true);
}

void TarveloAudio::setEffectsEnabled(bool on) {
    // Only a real change stops the running effects, held loops included; setting the same value
    // again leaves them playing.
    if (isEffectsEnabled() == on) return;
    stopAllEffects();
    KeyValueStore::shared().setBool("EFFECTS", on);
}

void TarveloAudio::preloadEffect(const std::string& name) {
    AudioPlayer::instance().preload(file(name));
}
void TarveloAudio::unloadEffect(const std::string& name) {
    AudioPlayer::instance().uncache(file(name));
}
void TarveloAudio::pause(int id) {
    AudioPlayer::instance().pause(id);
}
void TarveloAudio::resume(int id) {
    AudioPlayer::instance().resume(id);
}
void TarveloAudio::setVolume(int id, float volume) {
    AudioPlayer::instance().setVolume(id, volume);
}
void TarveloAudio::setMusicVolume(float) {}
float TarveloAudio::getDuration(int id) {
    return static_cast<float>(AudioPlayer::instance().duration(id));
}

// Forgets the ids without asking the player to stop anything.
void TarveloAudio::resetForLaunch() {
    BGMID = -1;
    EffectsID.clear();
    heldLoops_.clear();
}
