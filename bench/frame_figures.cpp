/*
 * Turns the timings and pixel differences of single frames into a Markdown table with closing
 * remarks. A frame's differences are filled in by compare, then printRow boils a scene's frames
 * down to one line and adds its counts to the shared Tally. The header has to be printed before
 * the rows, and the summary after the last of them, because it reads the finished Tally.
 */
#include "frame_figures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace bench {

// Both pictures are walked with one flat index, so the surface must hold at least as many 32-bit
// pixels as the game's frame, with no padding between rows. The frame must not be empty, as its
// size is the divisor.
void compare(const std::vector<uint32_t>& game, cairo_surface_t* s, FrameFigures& f) {
    const auto* c = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s));
    size_t off = 0;
    uint64_t sum = 0;
    for (size_t i = 0; i < game.size(); ++i) {
        const uint32_t a = game[i], b = c[i];
        if (a == b) continue;
        int worst = 0;
        for (int sh = 0; sh < 32; sh += 8) {
            const int d = std::abs(static_cast<int>((a >> sh) & 255) - static_cast<int>((b >> sh) & 255));
            sum += d, worst = std::max(worst, d);
        }
        // The pixel counts once, by its worst channel. Channel differences of 3, 0, 1 and 0 add 4
        // to the sum and count the pixel as off; 2 in all four adds 8 but does not.
        off += worst > 2;
    }
    f.off = static_cast<double>(off) / game.size();
    f.delta = static_cast<double>(sum) / (game.size() * 4.0);
}

void printHeader() {
    std::printf(
        "| scene | frames | game worst ms (at s) | cairo on it ms | cairo / game on it | frames ≥ 0.25 ms "
        "| of them below 1.5× cairo | least cairo / game (at s) | game median ms "
        "| window frame median ms (share redrawn) | pixels > 2 levels off: mean, worst frame "
        "| mean difference (levels) |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
}

namespace {

// Takes a copy, so sorting leaves the caller's order alone. An even count gives the upper of the
// middle two: 1, 2, 3, 4 gives 3.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

void printRow(const std::string& name, const SceneFigures& f, Tally& all) {
    long worst = -1, least = -1, costly = 0, slow = 0;
    std::vector<double> games, windows;
    double offMean = 0, offWorst = 0, delta = 0, redrawn = 0;
    // The floor on the divisor keeps a game time of zero from dividing by zero.
    auto ratio = [&](long i) { return f.frames[i].cairo / std::max(1e-9, f.frames[i].game); };
    for (long i = 0; i < static_cast<long>(f.frames.size()); ++i) {
        const FrameFigures& fr = f.frames[i];
        if (worst < 0 || fr.game > f.frames[worst].game) worst = i;
        if (fr.game >= kCostly) {
            ++costly, slow += ratio(i) < kAhead;
            // Only costly frames compete for the least ratio; with none, least stays -1 and the
            // cell shows a dash.
            if (least < 0 || ratio(i) < ratio(least)) least = i;
        }
        games.push_back(fr.game), windows.push_back(fr.window);
        offMean += fr.off, offWorst = std::max(offWorst, fr.off), delta += fr.delta, redrawn += fr.redrawn;
    }
    // A scene without frames leaves the Tally untouched.
    if (worst < 0) {
        std::printf("| %s | 0 | | | | | | | | | | |\n", name.c_str());
        return;
    }
    const double n = static_cast<double>(f.frames.size());
    const FrameFigures& w = f.frames[worst];
    char leastText[64] = "–";
    // Frame indices become seconds at 60 frames a second: frame 90 prints as 1.50.
    if (least >= 0) std::snprintf(leastText, sizeof leastText, "%.2f (%.2f)", ratio(least), least / 60.0);
    std::printf(
        "| %s | %zu | %.2f (%.2f) | %.2f | %.2f | %ld | %ld (%.1f %%) | %s | %.2f | %.2f (%.0f %%) "
        "| %.2f %%, %.2f %% | %.3f |\n",
        name.c_str(), f.frames.size(), w.game, worst / 60.0, w.cairo, ratio(worst), costly, slow,
        costly ? 100.0 * slow / costly : 0.0, leastText, median(games), median(windows), 100 * redrawn / n,
        100 * offMean / n, 100 * offWorst, delta / n);
    if (!f.left) std::printf("\n**%s: the journey did not leave the scene.**\n\n", name.c_str());
    if (f.partialMismatches)
        std::printf("\n**%s: %ld frames drawn tile by tile differ from the whole frame.**\n\n", name.c_str(),
                    f.partialMismatches);
    // Comparing neighbours is enough, since counts that all match their neighbour are all equal.
    if (std::adjacent_find(f.replayFrames.begin(), f.replayFrames.end(), std::not_equal_to<>()) !=
        f.replayFrames.end())
        std::printf("\n**%s: the replays counted different numbers of frames.**\n\n", name.c_str());
    all.costly += costly, all.slow += slow, ++all.rows;
    all.rowsAhead += ratio(worst) >= kAhead, all.rowsUnder2ms += w.game <= 2.0;
    if (w.game > all.worst) all.worst = w.game, all.worstRow = name;
}

void printSummary(const Tally& all, const FrameCopy& copy) {
    std::printf("\nOver every row: %ld of %ld frames that cost the game at least 0.25 ms (%.1f %%) are below "
                "1.5× cairo on the same frame; %d of %d rows have their worst frame at least 1.5× cairo, "
                "%d of %d at most 2 ms; the slowest worst frame is %.2f ms (%s).\n",
                all.slow, all.costly, all.costly ? 100.0 * all.slow / all.costly : 0.0, all.rowsAhead, all.rows,
                all.rowsUnder2ms, all.rows, all.worst, all.worstRow.c_str());
    std::printf("\nA frame copy (memcpy of 1136 x 640 pixels, the fastest of many): %.3f ms with both frames in "
                "the cache, %.3f ms through memory.\n",
                copy.inCache, copy.fromMemory);
}

}  // namespace bench
