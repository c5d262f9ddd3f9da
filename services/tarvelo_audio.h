#pragma once
// The one way the game plays sound: one background track at a time and any number of effects,
// whose ids are kept so they can be paused, resumed or stopped together. Sound names come
// without extension ("sfx/touch"); ".ogg" is added here. The music switch is kept in the store.
// The background track plays on the music channel; an effect that the pack lists as a spoken
// line (its "sfx/voices.txt") plays on the voice channel, in the child's language where the
// pack has that line recorded (Languages), every other on the effects channel.

#include <string>
#include <vector>

class TarveloAudio {
public:
    TarveloAudio() = delete;

    static int BGMID;                   ///< the background track's id; −1: none held
    static std::vector<int> EffectsID;  ///< effects started and not yet ended or stopped

    static int playEffect(const std::string& name);
    static int playEffect(const std::string& name, bool loop);
    static void stopEffect(int id);
    static void stop(int id);
    static void removeEffect(int id);
    static void stopAllEffects();
    /// The app in the background and back: every effect pauses, then resumes (but the loops
    /// held for the leave question, which wait for its answer).
    static void pauseAllEffects();
    static void resumeAllEffects();
    /// The leave question opens: every one-shot effect stops and every looping one pauses, its
    /// id still valid. resumeHeldEffects (No) plays the loops on; stopAllEffects ends them.
    static void holdEffects();
    static void resumeHeldEffects();

    static void playBackgroundMusic(const std::string& name, bool loop);
    static void stopBackgroundMusic();
    static void pauseBackgroundMusic();
    static void resumeBackgroundMusic();
    static bool isBackgroundMusicPlaying();

    static bool isMusicEnabled();
    static void setMusicEnabled(bool on);
    static void playMainTheme();
    static void playGameTheme();
    static void playGameTheme(int n);
    static void playGameTheme(int from, int to);

    static void playVoice(const std::string& name);
    static bool isEffectsEnabled();
    static void setEffectsEnabled(bool on);
    static void preloadEffect(const std::string& name);
    static void unloadEffect(const std::string& name);
    static void pause(int id);
    static void resume(int id);
    static void setVolume(int id, float volume);
    static void setMusicVolume(float volume);
    static float getDuration(int id);

    /// The pack's list of spoken lines, one sound path a line, read from the asset root.
    static constexpr const char* kVoiceList = "sfx/voices.txt";
    /// Whether `file` ("sfx/title.ogg") is one of the pack's spoken lines.
    static bool isVoiceLine(const std::string& file);

    /// Back to the launch state (tests start each case from it).
    static void resetForLaunch();

private:
    static std::vector<int> heldLoops_;
};
