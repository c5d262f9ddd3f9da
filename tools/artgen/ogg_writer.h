#pragma once
// Writes an OGG Vorbis file from samples given by a function (the pack's sounds, test fixtures).

#include <functional>
#include <string>

namespace assets {

/// `sample(channel, frame)` gives each sample in −1..1. Returns false when the file cannot be written.
bool writeOgg(const std::string& path, int rate, int channels, long frames,
              const std::function<float(int channel, long frame)>& sample, float quality = 0.3f);

}  // namespace assets
