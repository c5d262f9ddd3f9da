#pragma once
// Particle emitters in gravity mode, with the flower, fireworks and smoke presets. Particles
// live in world space once emitted; the emitter's own scale scales their size and speed.
// Emitters draw their randomness from a generator of their own, so the game's shared random
// sequence does not depend on how many particles were drawn.

#include <cstdint>
#include <random>
#include <vector>

#include "engine/node.h"
#include "engine/texture.h"

namespace engine {

struct Particle {
    Vec2 start;   ///< world point it was emitted from
    Vec2 offset;  ///< from start
    Vec2 velocity;
    float radialAccel = 0, tangentialAccel = 0;
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float life = 0;  ///< seconds left
    Vec2 world() const { return start + offset; }
};

struct EmitterConfig {
    int totalParticles = 100;
    double duration = -1;  ///< seconds of emission; −1 emits for ever
    Vec2 gravity;
    float speed = 0, speedVar = 0;
    float angle = 90, angleVar = 0;  ///< degrees counter-clockwise from +x
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    float life = 1, lifeVar = 0;
    float startSize = 10, startSizeVar = 0;
    float endSize = -1, endSizeVar = 0;  ///< −1: the same as the start size
    Color4F startColor, startColorVar{0, 0, 0, 0}, endColor, endColorVar{0, 0, 0, 0};
    Vec2 positionVar;
    bool additive = false;
};

enum class ParticlePreset { Flower, Fireworks, Smoke };

class ParticleEmitter : public Node {
public:
    static Ref<ParticleEmitter> create(const EmitterConfig& config);
    /// A preset's values; its emission rate is total / life.
    static Ref<ParticleEmitter> createPreset(ParticlePreset preset);
    static EmitterConfig presetConfig(ParticlePreset preset);

    EmitterConfig& config() { return config_; }
    const EmitterConfig& config() const { return config_; }
    /// Sets the live-particle capacity only; the emission rate stays as it is.
    void setTotalParticles(int n) { config_.totalParticles = n; }
    void setEmissionRate(float perSecond) { rate_ = perSecond; }
    float emissionRate() const { return rate_; }
    void setDuration(double seconds) { config_.duration = seconds; }
    void setTexture(Ref<Texture> t) { texture_ = std::move(t); }
    Texture* texture() const { return texture_.get(); }
    void setAutoRemoveOnFinish(bool r) { autoRemove_ = r; }
    void setSeed(uint32_t seed) { rng_.seed(seed); }
    /// Restarts the stream that seeds each new emitter (hosts call it with the run's seed).
    static void seedAll(uint32_t seed);

    /// Stops emitting; live particles play out.
    void stopSystem();
    bool isActive() const { return active_; }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Advances the simulation (called every frame while the emitter's scene runs).
    void simulate(double dt);

    /// The soft white dot used by the smoke preset: 32 × 32, premultiplied.
    static Ref<Texture> builtInDot();

protected:
    explicit ParticleEmitter(const EmitterConfig& c);
    ~ParticleEmitter() override;

private:
    void emitOne();
    float rand11();
    EmitterConfig config_;
    float rate_;
    double elapsed_ = 0, emitCounter_ = 0;
    bool active_ = true, autoRemove_ = false;
    Ref<Texture> texture_;
    std::vector<Particle> particles_;
    std::mt19937 rng_;
};

}  // namespace engine
