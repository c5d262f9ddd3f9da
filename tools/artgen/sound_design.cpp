/*
 * Synthesises named sound effects and short tunes into mono float samples. synthesize() looks the
 * name up in one of two tables: a "music:" name leads to a Tune, which tune() writes note by note
 * into a buffer that wraps round, and another name leads to a generator that fills the buffer
 * itself. Looping generators render a surplus tail and fold it into their start with makeLoop().
 * Effects then pass through fadeEdges(), and both kinds end in normalize(), so generators need not
 * settle the final level. Noise seeds are fixed, so a repeated request gives the same samples.
 */
#include "sound_design.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace artgen {
namespace {

constexpr double kTau = 2 * std::numbers::pi;

// Deterministic white noise.
struct Noise {
    unsigned s = 0x9e3779b9u;
    // The multiplier is odd, so exactly one 32-bit seed maps to state zero. Xorshift cannot leave
    // zero, and next() would then return -1 for good.
    explicit Noise(unsigned seed = 1) : s(seed * 747796405u + 2891336453u) {}
    double next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // The low 24 bits divided by 2^23 span 0 to just under 2, so the result lies in [-1, 1).
        return (s & 0xffffff) / double(0x800000) - 1.0;
    }
};

// A one-pole low-pass and its high-pass complement.
struct OnePole {
    double a, z = 0;
    // A higher cutoff gives a larger a: at 2000 Hz it is about 0.25, so z covers a quarter of the
    // distance to the input per sample.
    explicit OnePole(double cutoff) : a(1 - std::exp(-kTau * cutoff / kRate)) {}
    double low(double x) { return z += a * (x - z); }
    // Advances the same z as low(), so an instance takes one call, of either kind, per sample;
    // calling both would step the filter twice.
    double high(double x) { return x - low(x); }
};

// A resonant band-pass (state-variable filter).
struct BandPass {
    double low = 0, band = 0;
    double step(double x, double freq, double q) {
        // The cap at kRate / 6, 7350 Hz, keeps f at or below 2 * sin(pi / 6) = 1, as this filter
        // form turns unstable at high coefficients.
        const double f = 2 * std::sin(std::numbers::pi * std::min(freq, kRate / 6.0) / kRate);
        low += f * band;
        // Uses the low just updated and the band of the previous sample, so the order of the
        // updates matters. A larger q subtracts less band, which narrows the peak and lets it ring
        // longer.
        const double high = x - low - band / q;
        band += f * high;
        return band;
    }
};

// The 10 ms floor gives at least 441 frames, so a zero or negative length still yields a buffer
// with samples in it.
size_t frames(double s) {
    return static_cast<size_t>(std::max(0.01, s) * kRate);
}

// Linear rise times exponential decay. t must not be negative, or the first factor turns negative;
// hence guards such as t > 0.035 where a hit starts late.
double env(double t, double attack, double decay) {
    return std::min(1.0, t / attack) * std::exp(-t / decay);
}

// Crossfades the end into the start so that the sound loops without a click.
void makeLoop(std::vector<float>& s, double fadeSeconds) {
    // At most a third of the sound is folded. For pour() with sec = 1, 57330 frames come in, 13230
    // are folded and 44100 remain.
    const size_t fade = std::min(s.size() / 3, frames(fadeSeconds));
    const size_t n = s.size() - fade;
    for (size_t i = 0; i < fade; ++i) {
        const double t = static_cast<double>(i) / fade;
        // At i = 0 this is s[n], the sample that followed s[n - 1] in the original run, so the
        // wrap from last to first is continuous. Towards i = fade it returns to the plain start.
        s[i] = static_cast<float>(s[i] * t + s[n + i] * (1 - t));
    }
    s.resize(n);
}

// Every effect ends in a fade, so that it never stops on a step (a click), whether it ends by
// itself or a loop comes round. A loopable design fades in the same way, so that its end, silent,
// joins its start, silent too: the seam cannot click, at the cost of a dip of 2 x 40 ms once a
// loop. The fade is cubic, and the last 10 ms are silence: the encoder smears a loud part some
// milliseconds past its end, and so the last 5 ms of a decoded file stay 40 dB or more under
// full scale.
constexpr double kEdgeSilence = 0.010, kEdgeFade = 0.030;

void fadeEdges(std::vector<float>& s, bool alsoStart) {
    // These caps keep quiet + f within 3/8 of the sound, so the fades at the two ends do not
    // overlap even in a very short one.
    const size_t quiet = std::min(s.size() / 8, frames(kEdgeSilence));
    const size_t f = std::min(s.size() / 4, frames(kEdgeFade));
    for (size_t i = 0; i < quiet + f; ++i) {
        const double u = i < quiet ? 0 : static_cast<double>(i - quiet) / f;  // 0 at the edge
        const auto g = static_cast<float>(u * u * u);
        s[s.size() - 1 - i] *= g;
        if (alsoStart) s[i] *= g;
    }
}

using Design = std::function<void(double seconds, std::vector<float>& out)>;

void pop(double sec, std::vector<float>& o, double f0) {
    o.resize(frames(sec));
    double ph = 0;
    for (size_t i = 0; i < o.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The pitch starts at 2.5 times f0 and drops to it: 520 gives 1300 Hz falling to 520. The
        // phase is summed per sample because the frequency moves.
        ph += kTau * f0 * (1 + 1.5 * std::exp(-t / 0.012)) / kRate;
        o[i] = static_cast<float>(env(t, 0.001, 0.035) * std::sin(ph));
    }
}

void click(double sec, std::vector<float>& o) {
    o.resize(frames(sec));
    Noise n(7);
    OnePole hp(2000);
    for (size_t i = 0; i < o.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Both ticks shape the same noise stream; the 1800 Hz tone below sounds with the first one
        // only.
        const double second = t > 0.035 ? env(t - 0.035, 0.0005, 0.006) : 0;
        o[i] = static_cast<float>(hp.high(n.next()) * (env(t, 0.0005, 0.005) + 0.7 * second) +
                                  0.4 * std::sin(kTau * 1800 * t) * env(t, 0.0005, 0.01));
    }
}

void chop(double sec, std::vector<float>& o) {  // the knife's edge, then the board's knock
    o.resize(frames(sec));
    Noise n(11);
    OnePole hp(3000);
    double ph = 0;
    for (size_t i = 0; i < o.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        ph += kTau * (180 + 120 * std::exp(-t / 0.01)) / kRate;
        o[i] = static_cast<float>(0.6 * hp.high(n.next()) * env(t, 0.001, 0.012) +
                                  0.9 * std::sin(ph) * env(t, 0.001, 0.03));
    }
}

void plop(double sec, std::vector<float>& o) {  // something soft dropping in
    o.resize(frames(sec));
    double ph = 0;
    for (size_t i = 0; i < o.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The pitch climbs from 260 to 760 Hz over the first 50 ms, then holds.
        ph += kTau * (260 + 500 * std::min(1.0, t / 0.05)) / kRate;
        o[i] = static_cast<float>(std::sin(ph) * env(t, 0.002, 0.045));
    }
}

void pour(double sec, std::vector<float>& o, double body, unsigned seed) {  // a running liquid, looping
    // The extra 0.3 s is what makeLoop() folds away below, which brings the length back to about
    // sec. The two figures must change together.
    o.resize(frames(sec + 0.3));
    Noise n(seed), g(seed + 5);
    BandPass bp, bubble;
    OnePole lp(body * 3);
    double wob = 0, bf = 0, be = 0;
    for (size_t i = 0; i < o.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The product of sines stays within -1 and 1, so wob runs between 0.2 and 1. With body 900
        // the filter centre then moves between 954 and 1170 Hz.
        wob = 0.6 + 0.4 * std::sin(kTau * 3.1 * t) * std::sin(kTau * 0.7 * t);
        double x = bp.step(n.next(), body * (1 + 0.3 * wob), 1.2) * 0.8 + lp.low(n.next()) * 0.5;
        // Noise exceeds 0.9992 in about 0.04 % of samples, which makes some 18 gurgles a second on
        // average.
        if (g.next() > 0.9992) {  // a gurgle now and then
            bf = 300 + 500 * std::abs(g.next());
            be = 1;
        }
        // The gurgle dies with a time constant of about 32 ms while its pitch creeps up. Before
        // the first one be and bf are both zero, so the bubble filter stays silent.
        be *= 0.9993;
        bf *= 1.00004;
        x += bubble.step(be * g.next() * 0.2 + be * std::sin(kTau * bf * t) * 0.05, bf, 8) * 0.6;
        o[i] = static_cast<float>(x * (0.7 + 0.3 * wob));
    }
    makeLoop(o, 0.3);
}

void motor(double sec, std::vector<float>& o) {  // the blender's motor, looping
    o.resize(frames(sec + 0.2));
    Noise n(21);
    BandPass bp;
    double ph = 0;
    for (size_t i = 0; i < o.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = 110 + 4 * std::sin(kTau * 5 * t);
        ph += kTau * f / kRate;
        double saw = 0;
        // The first eight harmonics of a sawtooth. The highest reaches 8 * 114 = 912 Hz, far below
        // half the sample rate, so nothing aliases.
        for (int k = 1; k <= 8; ++k) saw += std::sin(ph * k) / k;
        o[i] = static_cast<float>(0.45 * saw * (0.85 + 0.15 * std::sin(kTau * 9 * t)) +
                                  0.5 * bp.step(n.next(), 2200, 2));
    }
    makeLoop(o, 0.2);
}

void sizzle(double sec, std::vector<float>& o) {  // frying: crackles over a hiss, looping
    o.resize(frames(sec + 0.3));
    Noise n(31), c(32);
    OnePole hp(4000);
    double crack = 0;
    for (size_t i = 0; i < o.size(); ++i) {
        // About 33 crackles a second on average; each then fades with a time constant of roughly 3
        // ms.
        if (c.next() > 0.9985) crack = 1;
        crack *= 0.993;
        o[i] = static_cast<float>(hp.high(n.next()) * (0.35 + crack));
    }
    makeLoop(o, 0.3);
}

void bubbles(double sec, std::vector<float>& o) {  // boiling: rising blips, looping
    o.resize(frames(sec + 0.3));
    Noise c(41);
    struct Blip {
        double start, f;
    };
    std::vector<Blip> blips;
    // One noise source sets both the gaps, 40 to 120 ms, and the pitches, so an extra draw would
    // change the whole pattern after it.
    for (double t = 0; t < sec + 0.3; t += 0.04 + 0.08 * std::abs(c.next()))
        blips.push_back({t, 300 + 600 * std::abs(c.next())});
    for (const auto& b : blips) {
        const size_t i0 = frames(b.start);
        for (size_t i = i0; i < std::min(o.size(), i0 + frames(0.06)); ++i) {
            const double t = static_cast<double>(i - i0) / kRate;
            // The factor 1 + 8t in the phase makes the momentary frequency f * (1 + 16t): a 500 Hz
            // blip ends its 60 ms at 980 Hz. Blips can overlap, so they are added, which needs a
            // buffer that was empty before the resize.
            o[i] += static_cast<float>(0.5 * std::sin(kTau * b.f * t * (1 + 8 * t)) * env(t, 0.002, 0.015));
        }
    }
    makeLoop(o, 0.3);
}

void bell(double sec, std::vector<float>& o, double f0) {  // a struck bell: inharmonic partials
    o.resize(frames(sec));
    // Columns are frequency ratio, level and share of the decay time. With sec = 1 the fundamental
    // decays over 0.35 s and the 8.9 partial over 0.07 s, so the high ones die first.
    static const double kPartials[][3] = {
        {1, 1, 1}, {2.0, 0.6, 0.7}, {2.76, 0.45, 0.5}, {5.4, 0.25, 0.3}, {8.9, 0.12, 0.2}};
    for (size_t i = 0; i < o.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0;
        for (const auto& q : kPartials)
            v += q[1] * std::sin(kTau * f0 * q[0] * t) * env(t, 0.001, sec * 0.35 * q[2]);
        o[i] = static_cast<float>(v);
    }
}

void door(double sec, std::vector<float>& o) {  // a sliding door: the glide, then a soft bump
    o.resize(frames(sec));
    Noise n(51);
    BandPass bp;
    double ph = 0;
    for (size_t i = 0; i < o.size(); ++i) {
        const double t = static_cast<double>(i) / kRate, u = t / sec;
        // The min holds the glide at sin(pi), practically zero, after 80 % of the length, so the
        // hiss is gone when the bump starts.
        const double glide = std::sin(std::numbers::pi * std::min(1.0, u / 0.8));
        double v = bp.step(n.next(), 500 + 700 * u, 3) * glide * 0.8;
        if (u > 0.8) {
            const double tb = t - 0.8 * sec;
            ph += kTau * 90 / kRate;
            v += std::sin(ph) * env(tb, 0.002, 0.05);
        }
        o[i] = static_cast<float>(v);
    }
}

void whoosh(double sec, std::vector<float>& o) {  // air swept past
    o.resize(frames(sec));
    Noise n(61);
    BandPass bp;
    for (size_t i = 0; i < o.size(); ++i) {
        const double u = static_cast<double>(i) / o.size();
        // Drives loudness and filter centre together: 400 Hz and silent at the ends, 3000 Hz and
        // loudest in the middle.
        const double shape = std::sin(std::numbers::pi * u) * std::sin(std::numbers::pi * u);
        o[i] = static_cast<float>(bp.step(n.next(), 400 + 2600 * shape, 1.5) * shape);
    }
}

void sparkle(double sec, std::vector<float>& o) {  // glittering high chimes going up
    o.resize(frames(sec));
    static const double kNotes[] = {1568, 2093, 2637, 3136, 3520, 4186};
    // Six notes start an eighth of the length apart, the last at 5/8, which leaves 3/8 for it to
    // ring out.
    const double step = sec / 8;
    for (int k = 0; k < 6; ++k) {
        const size_t i0 = frames(k * step);
        for (size_t i = i0; i < o.size(); ++i) {
            const double t = static_cast<double>(i - i0) / kRate;
            o[i] += static_cast<float>(0.4 * std::sin(kTau * kNotes[k] * t) * env(t, 0.002, 0.12) +
                                       0.15 * std::sin(kTau * kNotes[k] * 2.01 * t) * env(t, 0.002, 0.05));
        }
    }
}

void cheer(double sec, std::vector<float>& o) {  // many hands clapping and a crowd's "yay"
    o.resize(frames(sec));
    Noise n(71), c(72);
    BandPass vowel1, vowel2;
    OnePole hp(900);
    // Claps start 12 to 42 ms apart and last up to 30 ms, so they may overlap and are added. They
    // must be in place before the next loop, whose closing ramp over the last 0.3 s scales claps
    // and crowd together.
    for (double t0 = 0; t0 < sec - 0.05; t0 += 0.012 + 0.03 * std::abs(c.next())) {
        const size_t i0 = frames(t0);
        const double loud = 0.4 + 0.6 * std::abs(c.next());
        for (size_t i = i0; i < std::min(o.size(), i0 + frames(0.03)); ++i) {
            const double t = static_cast<double>(i - i0) / kRate;
            o[i] += static_cast<float>(loud * hp.high(n.next()) * env(t, 0.0005, 0.006));
        }
    }
    for (size_t i = 0; i < o.size(); ++i) {
        const double t = static_cast<double>(i) / kRate, u = t / sec;
        // The crowd swells and is back near zero at u = 1 / 1.3, about 77 % of the length; after
        // that the claps carry the end.
        const double crowd = std::sin(std::numbers::pi * std::min(1.0, u * 1.3)) * 0.5;
        const double buzz = n.next() * 0.5 + std::sin(kTau * (260 + 30 * std::sin(kTau * 4 * t)) * t);
        o[i] += static_cast<float>(crowd * (vowel1.step(buzz, 800, 5) + vowel2.step(buzz, 1200, 5)) * 0.5);
        o[i] *= static_cast<float>(std::min(1.0, (sec - t) / 0.3));
    }
}

void shutter(double sec, std::vector<float>& o) {  // a camera: click, a short whirr, clack
    o.resize(frames(sec));
    Noise n(81);
    OnePole hp(2500);
    for (size_t i = 0; i < o.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double a = env(t, 0.0005, 0.008), b = t > 0.09 ? env(t - 0.09, 0.0005, 0.015) : 0;
        // At 900 Hz, 10 ms is 9 whole cycles and 90 ms is 81, so the tone starts and stops at a
        // zero crossing. Other limits or another pitch could add a click.
        const double whirr = t > 0.01 && t < 0.09 ? 0.15 * std::sin(kTau * 900 * t) : 0;
        o[i] = static_cast<float>(hp.high(n.next()) * (a + 0.9 * b) + whirr);
    }
}

void boing(double sec, std::vector<float>& o) {  // a bouncy spring
    o.resize(frames(sec));
    double ph = 0;
    for (size_t i = 0; i < o.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Three parts: a 220 Hz base, a 14 Hz wobble of up to 160 Hz that dies away, and a steady
        // climb of 200 Hz per second.
        ph += kTau * (220 + 160 * std::sin(kTau * 14 * t) * std::exp(-t / 0.15) + 200 * t) / kRate;
        o[i] = static_cast<float>(std::sin(ph) * env(t, 0.002, sec * 0.4));
    }
}

// ---- Tunes ----

struct Tune {
    double bpm;
    int bars;
    // Reused in turn if there are fewer chords than bars. The list must not be empty, and each
    // chord needs a first note, which the bass takes as its root.
    std::vector<std::vector<int>> chords;        // per bar: MIDI notes
    // Repeated until the bars are full, so its total length must be above zero or tune() would not
    // end.
    std::vector<std::pair<int, double>> melody;  // MIDI note (0 = rest), length in beats
    double swing = 0;
};

double midi(int n) {
    return 440.0 * std::pow(2.0, (n - 69) / 12.0);
}

// Adds a note into a looping buffer: everything past the end wraps round to the start, so the
// tune's last bar runs seamlessly into its first.
void note(std::vector<float>& o, double start, double len, double f, double gain, int timbre) {
    // The quarter second past len holds the release: exp(-0.25 / 0.05) is about 0.007, so under 1
    // % of the level is left where the note is cut.
    const size_t n = o.size(), i0 = frames(start), count = frames(len + 0.25);
    for (size_t k = 0; k < count; ++k) {
        const double t = static_cast<double>(k) / kRate;
        const double release = t < len ? 1 : std::exp(-(t - len) / 0.05);
        double v;
        if (timbre == 0) {  // melody: a soft square-ish lead with a pluck
            v = (std::sin(kTau * f * t) + 0.3 * std::sin(kTau * 3 * f * t) +
                 0.15 * std::sin(kTau * 2 * f * t)) *
                env(t, 0.005, 0.6);
        } else if (timbre == 1) {  // bass: round, plucked
            v = (std::sin(kTau * f * t) + 0.25 * std::sin(kTau * 2 * f * t)) * env(t, 0.004, 0.35);
        } else {  // chords: a mellow pad
            v = (std::sin(kTau * f * t) + 0.2 * std::sin(kTau * 2.003 * f * t)) * std::min(1.0, t / 0.03) *
                (0.6 + 0.4 * std::exp(-t / 0.4));
        }
        // The buffer must already have its final size, as n decides where the tail wraps to.
        o[(i0 + k) % n] += static_cast<float>(gain * release * v);
    }
}

void tune(const Tune& tn, std::vector<float>& o) {
    const double beat = 60.0 / tn.bpm, bar = 4 * beat;
    o.assign(frames(tn.bars * bar), 0.f);
    for (int b = 0; b < tn.bars; ++b) {
        const auto& ch = tn.chords[static_cast<size_t>(b) % tn.chords.size()];
        const double t0 = b * bar;
        for (int k = 0; k < 4; ++k) {  // bass on every beat: root, fifth
            const int root = ch[0] - 12;
            // A chord on 60 gives the bass notes 48, 55, 48, 55.
            note(o, t0 + k * beat, beat * 0.8, midi(k % 2 ? root + 7 : root), 0.35, 1);
        }
        // The half beat added to the start puts the chords 0.5 and 2.5 beats into the bar, between
        // bass notes, and an octave above the written pitch.
        for (int k = 0; k < 2; ++k)  // chords on beats 1 and 3
            for (size_t v = 0; v < ch.size(); ++v)
                note(o, t0 + (k * 2 + 0.5) * beat, beat * 1.2, midi(ch[v] + 12), 0.09, 2);
    }
    double t = 0;
    // The "title" melody is 32 beats and fills its 8 bars once; "gameplay" and "party" have 16 and
    // play twice. The 1e-6 absorbs rounding in the summed lengths, so no extra note starts at the
    // very end and wraps onto the opening.
    for (int rep = 0; t < tn.bars * bar - 1e-6; ++rep)
        for (const auto& [n, len] : tn.melody) {
            if (t >= tn.bars * bar - 1e-6) break;
            // A rest skips the note but still advances t. The factor 0.9 releases a note just
            // before the next one starts.
            if (n) note(o, t, len * beat * 0.9, midi(n), 0.22, 0);
            t += len * beat;
        }
}

const std::map<std::string, Tune>& tunes() {
    // C major: C F G Am chords; melodies in the fifth octave.
    static const std::vector<int> C{60, 64, 67}, F{65, 69, 72}, G{67, 71, 74}, Am{57, 60, 64}, Dm{62, 65, 69},
        Em{64, 67, 71};
    static const std::map<std::string, Tune> all{
        {"title",
         {112, 8, {C, Am, F, G, C, Am, Dm, G}, {{72, 1}, {76, 1}, {79, 1.5}, {76, 0.5}, {72, 1},   {74, 1},
                                                {76, 2}, {77, 1}, {76, 1},   {74, 1},   {72, 1},   {74, 3},
                                                {0, 1},  {72, 1}, {76, 1},   {79, 1.5}, {81, 0.5}, {79, 1},
                                                {77, 1}, {76, 2}, {74, 1},   {72, 1},   {71, 1},   {74, 1},
                                                {72, 3}, {0, 1}}}},
        {"gameplay",
         {126, 8, {F, C, Dm, G, F, C, G, C}, {{77, 0.5}, {76, 0.5}, {74, 0.5}, {72, 0.5}, {74, 1},
                                              {72, 1},   {76, 0.5}, {74, 0.5}, {72, 0.5}, {71, 0.5},
                                              {72, 2},   {69, 0.5}, {71, 0.5}, {72, 0.5}, {74, 0.5},
                                              {76, 1},   {74, 1},   {79, 1},   {77, 1},   {76, 2}}}},
        {"party", {138, 8, {C, G, Am, F, C, G, F, C}, {{72, 0.5}, {72, 0.5}, {79, 1},   {79, 0.5}, {81, 0.5},
                                                       {79, 1},   {77, 0.5}, {76, 0.5}, {74, 0.5}, {76, 0.5},
                                                       {72, 2},   {74, 0.5}, {76, 0.5}, {77, 1},   {81, 1},
                                                       {79, 1},   {76, 0.5}, {74, 0.5}, {72, 2},   {0, 1}}}},
    };
    (void)Em;
    return all;
}

const std::map<std::string, Design>& designs() {
    // Generators with extra parameters are wrapped in a lambda. A new one that calls makeLoop()
    // must also be named in the loops test of synthesize().
    static const std::map<std::string, Design> all{
        {"pop", [](double s, auto& o) { pop(s, o, 520); }},
        {"pop-high", [](double s, auto& o) { pop(s, o, 780); }},
        {"pop-low", [](double s, auto& o) { pop(s, o, 360); }},
        {"click", click},
        {"chop", chop},
        {"plop", plop},
        {"pour", [](double s, auto& o) { pour(s, o, 900, 3); }},
        {"pour-thick", [](double s, auto& o) { pour(s, o, 450, 4); }},
        {"motor", motor},
        {"sizzle", sizzle},
        {"bubbles", bubbles},
        {"bell", [](double s, auto& o) { bell(s, o, 880); }},
        {"bell-low", [](double s, auto& o) { bell(s, o, 587); }},
        {"door", door},
        {"whoosh", whoosh},
        {"sparkle", sparkle},
        {"cheer", cheer},
        {"shutter", shutter},
        {"boing", boing},
    };
    return all;
}

}  // namespace

void normalize(Pcm& p, double peak) {
    float m = 0;
    for (float s : p.samples) m = std::max(m, std::abs(s));
    // A silent or empty sound has no peak to scale by, and dividing by it would fill the samples
    // with NaN or infinity.
    if (m <= 0) return;
    const float k = static_cast<float>(peak / m);
    for (float& s : p.samples) s *= k;
}

std::string designNames() {
    std::string s;
    for (const auto& [name, d] : designs()) s += (s.empty() ? "" : ", ") + name;
    for (const auto& [name, t] : tunes()) s += ", music:" + name;
    return s;
}

bool synthesize(const std::string& design, double seconds, Pcm& out, std::string& error) {
    out.rate = kRate;
    // Cleared before the lookup, so an unknown name leaves no samples, and generators that add
    // into the buffer start from zeros.
    out.samples.clear();
    if (design.rfind("music:", 0) == 0) {
        const auto it = tunes().find(design.substr(6));
        if (it == tunes().end()) {
            error = "no tune called '" + design.substr(6) + "' (known: " + designNames() + ")";
            return false;
        }
        // Tunes ignore seconds and skip fadeEdges(): their wrapped notes already join the end to
        // the start, and a fade would put a dip there.
        tune(it->second, out.samples);
        normalize(out, 0.3);  // about 6 dB under the voices (the game plays music at full volume)
        return true;
    }
    const auto it = designs().find(design);
    if (it == designs().end()) {
        error = "no sound design called '" + design + "' (known: " + designNames() + ")";
        return false;
    }
    it->second(seconds, out.samples);
    const bool loops = design == "pour" || design == "pour-thick" || design == "motor" ||
                       design == "sizzle" || design == "bubbles";
    // Fading comes before normalising, so the peak is measured on what remains audible and a loud
    // sample at the faded edge cannot hold the rest down.
    fadeEdges(out.samples, loops);
    normalize(out, loops ? 0.5 : 0.7);
    return true;
}

}  // namespace artgen
