#pragma once
// The worst-frame table: each frame's figures, a scene's row and the summary over every row.

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frame_copy.h"

namespace bench {

struct FrameFigures {
    double game = 1e9, cairo = 1e9;  // ms: the fastest of the replays
    double window = 0;               // ms: the window host's frame, only the tiles that changed drawn
    double redrawn = 0;              // share of the frame those tiles cover
    double off = 0;                  // share of pixels more than 2 levels off in a channel
    double delta = 0;                // mean absolute difference per channel, in levels
};

struct SceneFigures {
    std::vector<FrameFigures> frames;  // from the scene's entry, in order
    std::vector<long> replayFrames;    // the frames each replay counted: all the same when it is replayed alike
    long partialMismatches = 0;        // frames whose tile-by-tile picture differs from the whole one
    bool left = false;                 // the journey reached the scene's way out
};

/// Over every row printed.
struct Tally {
    long costly = 0, slow = 0;  // frames costing at least kCostly ms; of them, below kAhead × cairo
    int rows = 0, rowsAhead = 0, rowsUnder2ms = 0;
    double worst = 0;
    std::string worstRow;
};

inline constexpr double kCostly = 0.25, kAhead = 1.5;

/// The pixel differences of the game's frame from cairo's picture, into `f`.
void compare(const std::vector<uint32_t>& game, cairo_surface_t* s, FrameFigures& f);
void printHeader();
void printRow(const std::string& name, const SceneFigures& f, Tally& all);
void printSummary(const Tally& all, const FrameCopy& copy);

}  // namespace bench
