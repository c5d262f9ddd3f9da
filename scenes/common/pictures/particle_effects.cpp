/*
 * Each effect starts from an engine preset, overrides a few values and hands the emitter to its
 * parent. The two one-shot effects remove themselves when finished, while the mist stays attached
 * and is switched on and off through its emission rate.
 */
#include "scenes/common/pictures/particle_effects.h"

#include "engine/texture.h"

using namespace engine;

namespace {

Ref<ParticleEmitter> fromPreset(ParticlePreset preset, const std::string& picture) {
    auto e = ParticleEmitter::createPreset(preset);
    // When the cache gives no texture, the emitter keeps what the preset set up.
    if (auto t = TextureCache::instance().get(picture)) e->setTexture(t);
    e->config().additive = true;
    return e;
}

}  // namespace

// The returned pointer is good only until the burst ends, because the emitter then removes itself
// from the parent.
ParticleEmitter* addPowderBurst(Node& parent, const std::string& picture, Vec2 at) {
    auto e = fromPreset(ParticlePreset::Fireworks, picture);
    e->setDuration(0.1);
    e->config().speed = 250;
    e->config().angle = 180;
    e->config().life = 0.05f;
    e->setScale(0.75f);
    e->setTotalParticles(50);  // the capacity; the preset's emission rate stays
    e->setAutoRemoveOnFinish(true);
    e->setPosition(at);
    return parent.addChild(e);
}

ParticleEmitter* addSmokePuff(Node& parent, const std::string& picture, Vec2 at) {
    auto e = fromPreset(ParticlePreset::Smoke, picture);
    e->setDuration(1);
    e->config().speed = 100;
    e->setTotalParticles(5);
    e->config().life = 1;
    e->config().startColor = {1, 1, 1, 1};
    e->setAutoRemoveOnFinish(true);
    e->setPosition(at);
    return parent.addChild(e);
}

void SprayMist::attach(Node& parent, const std::string& picture, Vec2 at) {
    auto e = fromPreset(ParticlePreset::Fireworks, picture);
    // A duration of -1 never runs out, so auto-removal does not take the emitter away while its
    // rate is 0.
    e->setDuration(-1);
    e->config().speed = 200;
    e->config().angle = 250;
    e->config().life = 1;
    e->setAutoRemoveOnFinish(true);
    e->setEmissionRate(0);
    e->setPosition(at);
    emitter_ = parent.addChild(e);
}

void SprayMist::spray(bool on) {
    // Before attach() there is no emitter, and the call does nothing.
    if (!emitter_) return;
    const auto& c = emitter_->config();
    // Total over life refills the whole count within one lifetime: 1500 particles living 1 s give
    // 1500 a second.
    emitter_->setEmissionRate(on ? static_cast<float>(c.totalParticles) / c.life : 0);
}

float SprayMist::rate() const {
    return emitter_ ? emitter_->emissionRate() : 0;
}
