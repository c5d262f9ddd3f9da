#pragma once
// The pack's sounds, synthesised at 44.1 kHz: effects designed for what they stand for, and short
// tunes (melody, bass and chords) that loop without a click.

#include <string>
#include <vector>

namespace artgen {

constexpr int kRate = 44100;

struct Pcm {
    int rate = kRate;
    std::vector<float> samples;  // mono, -1..1
};

/// Makes the effect or tune named by `design` ("chop", "pour", "music:title", ...), about `seconds`
/// long (tunes take their own length). False with the reason in `error` for an unknown design.
bool synthesize(const std::string& design, double seconds, Pcm& out, std::string& error);

/// Scales the sound so that its loudest sample is `peak`.
void normalize(Pcm& p, double peak);

/// The names of the effect designs, for the README and error messages.
std::string designNames();

}  // namespace artgen
