/*
 * Emits and moves particles on a timer that each emitter registers for itself. Every step first
 * adds new particles at a steady rate, then ages and moves the live ones, and lastly drops the
 * dead. A particle gets its random values and its per-second changes at birth, so later steps only
 * add them up. Each emitter has its own generator, seeded from one shared stream, which makes a
 * run repeatable for the same seed and order of creation.
 */
#include "engine/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action.h"
#include "engine/director.h"

namespace engine {

namespace {
std::mt19937& seedStream() {
    static std::mt19937 s(0x5eed);
    return s;
}
}  // namespace

// Affects emitters created afterwards; existing ones keep their own generators.
void ParticleEmitter::seedAll(uint32_t seed) {
    seedStream().seed(seed);
}

EmitterConfig ParticleEmitter::presetConfig(ParticlePreset preset) {
    // Fields a preset does not set keep the defaults of EmitterConfig.
    EmitterConfig c;
    switch (preset) {
        case ParticlePreset::Flower:
            c.totalParticles = 250;
            c.speed = 80, c.speedVar = 10;
            c.angle = 90, c.angleVar = 360;
            c.radialAccel = -60, c.tangentialAccel = 15;
            c.life = 4, c.lifeVar = 1;
            c.startSize = 30, c.startSizeVar = 10;
            c.startColor = {0.5f, 0.5f, 0.5f, 1}, c.startColorVar = {0.5f, 0.5f, 0.5f, 0.5f};
            c.endColor = {0, 0, 0, 1};
            c.additive = true;
            break;
        case ParticlePreset::Fireworks:
            c.totalParticles = 1500;
            c.gravity = {0, -90};
            c.speed = 180, c.speedVar = 50;
            c.angle = 90, c.angleVar = 20;
            c.life = 3.5f, c.lifeVar = 1;
            c.startSize = 8, c.startSizeVar = 2;
            c.startColor = {0.5f, 0.5f, 0.5f, 1}, c.startColorVar = {0.5f, 0.5f, 0.5f, 0.1f};
            c.endColor = {0.1f, 0.1f, 0.1f, 0.2f}, c.endColorVar = {0.1f, 0.1f, 0.1f, 0.2f};
            break;
        case ParticlePreset::Smoke:
            c.totalParticles = 200;
            c.speed = 25, c.speedVar = 10;
            c.angle = 90, c.angleVar = 5;
            c.life = 4, c.lifeVar = 1;
            c.startSize = 60, c.startSizeVar = 10;
            c.startColor = {0.8f, 0.8f, 0.8f, 1}, c.startColorVar = {0.02f, 0.02f, 0.02f, 0};
            c.endColor = {0, 0, 0, 1};
            c.positionVar = {20, 0};
            break;
    }
    return c;
}

Ref<ParticleEmitter> ParticleEmitter::create(const EmitterConfig& config) {
    return Ref<ParticleEmitter>(new ParticleEmitter(config));
}

Ref<ParticleEmitter> ParticleEmitter::createPreset(ParticlePreset preset) {
    auto e = create(presetConfig(preset));
    if (preset == ParticlePreset::Smoke) e->setTexture(builtInDot());
    return e;
}

// The rate fills the pool in one average lifetime: 250 particles living 4 seconds give 62.5 a
// second. A life of 0 or less gives rate 0, and nothing is emitted.
ParticleEmitter::ParticleEmitter(const EmitterConfig& c)
    : config_(c),
      rate_(c.life > 0 ? static_cast<float>(c.totalParticles) / c.life : 0),
      rng_(seedStream()()) {
    setAnchorPoint({0.5f, 0.5f});
    // The callback holds a plain this; the Node destructor unschedules it.
    Director::instance().scheduler().schedule(
        this, "particles", [this](float dt) { simulate(dt); }, 0, true);
}

ParticleEmitter::~ParticleEmitter() = default;

Ref<Texture> ParticleEmitter::builtInDot() {
    // Drawn once and shared by the emitters that use it.
    static Ref<Texture> dot = [] {
        constexpr int n = 32;
        std::vector<uint32_t> px(n * n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Distances run from pixel centres, with 1 at the edge. Pixel (15, 15) has r of
                // about 0.044 and alpha 244; the corners lie beyond 1 and are clamped to 0.
                const double dx = (x + 0.5 - n / 2.0) / (n / 2.0), dy = (y + 0.5 - n / 2.0) / (n / 2.0);
                const double r = std::sqrt(dx * dx + dy * dy);
                const auto a = static_cast<uint32_t>(std::lround(255 * std::clamp(1.0 - r, 0.0, 1.0)));
                px[y * n + x] = (a << 24) | (a << 16) | (a << 8) | a;  // premultiplied white
            }
        return Texture::create(n, n, std::move(px));
    }();
    return dot;
}

// Scales each variance, so a speed of 80 with variance 10 falls between 70 and 90.
float ParticleEmitter::rand11() {
    return std::uniform_real_distribution<float>(-1.0f, 1.0f)(rng_);
}

// Ends emission only; particles already alive go on until their life runs out.
void ParticleEmitter::stopSystem() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

// The order of the random draws is part of the result: adding, removing or reordering one changes
// what a given seed produces.
void ParticleEmitter::emitOne() {
    const EmitterConfig& c = config_;
    const Affine world = nodeToWorldTransform();
    const Size s = contentSize();
    const float sc = std::abs(scaleX());
    Particle p;
    // The birth point is stored in world coordinates, so moving the node later does not drag along
    // particles already emitted.
    p.start = world.apply({s.width * anchorPoint().x, s.height * anchorPoint().y});
    p.offset = {c.positionVar.x * rand11() * sc, c.positionVar.y * rand11() * sc};
    const double a = (c.angle + c.angleVar * rand11()) * std::numbers::pi / 180.0;
    const float speed = (c.speed + c.speedVar * rand11()) * sc;
    p.velocity = {static_cast<float>(std::cos(a) * speed), static_cast<float>(std::sin(a) * speed)};
    p.radialAccel = (c.radialAccel + c.radialAccelVar * rand11()) * sc;
    p.tangentialAccel = (c.tangentialAccel + c.tangentialAccelVar * rand11()) * sc;
    p.life = std::max(0.0f, c.life + c.lifeVar * rand11());
    auto channel = [&](float base, float var) { return std::clamp(base + var * rand11(), 0.0f, 1.0f); };
    p.color = {channel(c.startColor.r, c.startColorVar.r), channel(c.startColor.g, c.startColorVar.g),
               channel(c.startColor.b, c.startColorVar.b), channel(c.startColor.a, c.startColorVar.a)};
    const Color4F end{channel(c.endColor.r, c.endColorVar.r), channel(c.endColor.g, c.endColorVar.g),
                      channel(c.endColor.b, c.endColorVar.b), channel(c.endColor.a, c.endColorVar.a)};
    // Keeps the divisions below finite when life is 0; such a particle is dropped in the same
    // step.
    const float life = std::max(p.life, 1e-6f);
    p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                    (end.a - p.color.a) / life};
    p.size = std::max(0.0f, c.startSize + c.startSizeVar * rand11()) * sc;
    // A negative endSize means the particle keeps its starting size, which makes deltaSize 0.
    const float endSize = c.endSize < 0 ? p.size : std::max(0.0f, c.endSize + c.endSizeVar * rand11()) * sc;
    p.deltaSize = (endSize - p.size) / life;
    particles_.push_back(p);
}

void ParticleEmitter::simulate(double dt) {
    const auto fdt = static_cast<float>(dt);
    if (active_ && rate_ > 0) {
        // The fraction carries over: 62.5 a second over 1/60 second adds about 1.04, so one
        // particle is emitted and 0.04 is kept.
        emitCounter_ += dt * rate_;
        while (emitCounter_ >= 1.0 && static_cast<int>(particles_.size()) < config_.totalParticles) {
            emitOne();
            emitCounter_ -= 1.0;
        }
        // While the pool is full, at most one particle's worth is saved up; otherwise a long wait
        // would end in a burst.
        if (static_cast<int>(particles_.size()) >= config_.totalParticles)
            emitCounter_ = std::min(emitCounter_, 1.0);
    }
    if (active_) {
        elapsed_ += dt;
        // A negative duration emits without end. The small tolerance absorbs rounding in the
        // summed time.
        if (config_.duration >= 0 && elapsed_ >= config_.duration - kTimeEpsilon) stopSystem();
    }
    for (Particle& p : particles_) {
        p.life -= fdt;
        if (p.life <= 0) continue;
        const Vec2 off = p.offset;
        const float len = std::sqrt(off.x * off.x + off.y * off.y);
        // A particle still at its birth point has no outward direction, and the test avoids
        // dividing by zero.
        const Vec2 radial = len > 0 ? Vec2{off.x / len, off.y / len} : Vec2{};
        // The outward direction turned a quarter counterclockwise with y up: (1, 0) becomes (0,
        // 1).
        const Vec2 tangential{-radial.y, radial.x};
        const Vec2 accel = config_.gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
        // Velocity changes first and the new value moves the particle; swapping the two lines
        // would alter every path.
        p.velocity += accel * fdt;
        p.offset += p.velocity * fdt;
        p.color = {p.color.r + p.deltaColor.r * fdt, p.color.g + p.deltaColor.g * fdt,
                   p.color.b + p.deltaColor.b * fdt, p.color.a + p.deltaColor.a * fdt};
        p.size = std::max(0.0f, p.size + p.deltaSize * fdt);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.life <= 0; });
    // Must stay last: the parent may hold the only Ref, and then this call destroys the emitter.
    if (!active_ && particles_.empty() && autoRemove_ && parent()) removeFromParent();
}

}  // namespace engine
