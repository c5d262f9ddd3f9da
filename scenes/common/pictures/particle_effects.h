#pragma once
// The particle effects the steps share, each with its fixed values: the powder burst of a box
// tipped over a bowl, the smoke puff of a shaker or a grill, the mist of a spray can. Each is
// made from one of the engine's presets and textured with a picture of the step.

#include <string>

#include "engine/particles.h"

/// A short burst of powder from a box being tipped (baking powder, jelly powder): fireworks,
/// 0.1 s, speed 250 towards the left, life 0.05 s, scale 0.75, at most 50 live, additive,
/// removed when done. Added to `parent` at `at` (parent coordinates).
engine::ParticleEmitter* addPowderBurst(engine::Node& parent, const std::string& picture, engine::Vec2 at);

/// A small white cloud (salt shaken, a grill's smoke): smoke, 1 s, speed 100, five particles
/// living 1 s each, additive, removed when done.
engine::ParticleEmitter* addSmokePuff(engine::Node& parent, const std::string& picture, engine::Vec2 at);

/// The mist of a spray can: fireworks at angle 250, speed 200, life 1 s, endless, additive,
/// silent until `spray(true)`. Made once and held by its parent.
class SprayMist {
public:
    void attach(engine::Node& parent, const std::string& picture, engine::Vec2 at);
    /// Spraying: the preset's whole count each second of life (1500 a second); or nothing.
    void spray(bool on);
    float rate() const;
    engine::ParticleEmitter* emitter() const { return emitter_; }

private:
    engine::ParticleEmitter* emitter_ = nullptr;
};
